#include "bench/decoding.h"

#include "support/file_server.h"

#include <sys/resource.h>

namespace qb::bench {
namespace {

/// `who` is `RUSAGE_SELF` or `RUSAGE_CHILDREN`.
double processorSeconds(int who, const std::function<void()>& work) {
    const auto used = [who] {
        rusage usage{};
        getrusage(who, &usage);
        return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
               double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    };
    const double before = used();
    work();
    return used() - before;
}

} // namespace

double overDecoding(int viewWidth, int viewHeight, const std::function<void(const std::string& url)>& play) {
    const test::FileServer server;
    const std::string clip = test::makeClip(server.path("clip.mp4"), FULL_HD);
    const std::string scaling =
        "scale=" + std::to_string(viewWidth) + ":" + std::to_string(viewHeight) + ",format=bgra";
    return processorSeconds(RUSAGE_SELF, [&] { play(server.url("clip.mp4")); }) /
           processorSeconds(RUSAGE_CHILDREN, [&] {
               test::runFFmpeg({"-i", clip, "-vf", scaling, "-f", "null", "-"});
           });
}

} // namespace qb::bench
