#include "bench/decoding.h"

#include "bench/figure.h"

#include "platform/media/codec/decoder.h"
#include "support/environment.h"

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

namespace qb::bench {
namespace {

double secondsOf(const rusage& usage) {
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double ownSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return secondsOf(usage);
}

struct Spent {
    double own = 0;
    double program = 0;
};

// The processor time of this process while `work` runs, and that of `ffmpeg` run with `arguments` at the same time,
// so that both meet the same load of the machine.
Spent alongside(const std::vector<std::string>& arguments, const std::function<void()>& work) {
    std::vector<std::string> command{"ffmpeg", "-nostdin", "-v", "error"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    std::vector<char*> pointers;
    for (std::string& word : command)
        pointers.push_back(word.data());
    pointers.push_back(nullptr);
    const double before = ownSeconds();
    pid_t id = 0;
    if (posix_spawnp(&id, "ffmpeg", nullptr, nullptr, pointers.data(), environ) != 0)
        throw std::runtime_error("Cannot start ffmpeg");
    Spent spent;
    try {
        work();
    } catch (...) {
        kill(id, SIGKILL);
        waitpid(id, nullptr, 0);
        throw;
    }
    spent.own = ownSeconds() - before;
    int status = 0;
    rusage usage{};
    if (TEMP_FAILURE_RETRY(wait4(id, &status, 0, &usage)) != id || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("ffmpeg failed");
    spent.program = secondsOf(usage);
    return spent;
}

// Each run plays while `ffmpeg`, at the clip's own pace as the player, works on the same clip with `reading` for its
// input and `writing` for what it makes of it; the median of the runs is the figure.
double over(const std::function<void(const std::string& url)>& play, std::vector<std::string> reading,
            const std::vector<std::string>& writing, int runs = 1) {
    const ServedClip clip;
    std::vector<std::string> arguments = std::move(reading);
    arguments.insert(arguments.end(), {"-re", "-i", clip.path()});
    arguments.insert(arguments.end(), writing.begin(), writing.end());
    arguments.insert(arguments.end(), {"-f", "null", "-"});
    std::vector<double> ratios;
    for (int run = 0; run < runs; ++run) {
        const Spent spent = alongside(arguments, [&] { play(clip.url()); });
        ratios.push_back(spent.own / spent.program);
    }
    return median(std::move(ratios));
}

} // namespace

ServedClip::ServedClip()
    : _server({test::programPath("bench-file-server")}, {}, _folder / "server.log"),
      _served(_server.readLine(SERVER_START_SECONDS).value_or("")),
      _address(_server.readLine(SERVER_START_SECONDS).value_or("")) {
    if (_address.empty())
        throw std::runtime_error("The file server did not start");
    test::makeClip(path(), FULL_HD);
}

double overDecoding(int viewWidth, int viewHeight, const std::function<void(const std::string& url)>& play) {
    return over(play, {},
                {"-vf", "scale=" + std::to_string(viewWidth) + ":" + std::to_string(viewHeight) + ",format=bgra"});
}

double overBareDecoding(const std::function<void(const std::string& url)>& play) {
    constexpr int RUNS = 3;
    return over(play, {"-threads", std::to_string(Decoder::threadsFor(Decoder::Aim::THROUGHPUT))}, {}, RUNS);
}

} // namespace qb::bench
