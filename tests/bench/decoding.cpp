#include "bench/decoding.h"

#include "bench/figure.h"

#include "platform/media/codec/decoder.h"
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

// `ffmpeg` takes `reading` for its input, and `writing` for what it makes of it. Each run plays and then decodes, so
// that the two meet the same load of the machine; the median of the runs is the figure.
double over(const std::function<void(const std::string& url)>& play, std::vector<std::string> reading,
            const std::vector<std::string>& writing, int runs = 1) {
    const test::FileServer server;
    const std::string clip = test::makeClip(server.path("clip.mp4"), FULL_HD);
    std::vector<std::string> arguments = std::move(reading);
    arguments.insert(arguments.end(), {"-i", clip});
    arguments.insert(arguments.end(), writing.begin(), writing.end());
    arguments.insert(arguments.end(), {"-f", "null", "-"});
    std::vector<double> ratios;
    for (int run = 0; run < runs; ++run)
        ratios.push_back(processorSeconds(RUSAGE_SELF, [&] { play(server.url("clip.mp4")); }) /
                         processorSeconds(RUSAGE_CHILDREN, [&] { test::runFFmpeg(arguments); }));
    return median(std::move(ratios));
}

} // namespace

double overDecoding(int viewWidth, int viewHeight, const std::function<void(const std::string& url)>& play) {
    return over(play, {},
                {"-vf", "scale=" + std::to_string(viewWidth) + ":" + std::to_string(viewHeight) + ",format=bgra"});
}

double overBareDecoding(const std::function<void(const std::string& url)>& play) {
    // On a busy machine one run may stray by a tenth either way.
    constexpr int RUNS = 3;
    return over(play, {"-threads", std::to_string(Decoder::threadsFor(Decoder::Aim::THROUGHPUT))}, {}, RUNS);
}

} // namespace qb::bench
