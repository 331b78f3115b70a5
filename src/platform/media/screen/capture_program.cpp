#include "platform/media/screen/capture_program.h"

#include "platform/media/codec/ffmpeg.h"
#include "platform/media/screen/capture_mark.h"
#include "platform/media/screen/screen_broadcast.h"

#include <atomic>
#include <csignal>
#include <istream>
#include <ostream>
#include <unistd.h>

namespace qb {
namespace {

constexpr int REFUSED = 2;
constexpr int BROKEN = 1;

std::atomic<bool> stopping = false;

void onStopSignal(int) {
    stopping = true;
}

int publish(const CaptureOptions& options, std::istream& input, std::ostream& report) {
    std::string server;
    std::string token;
    if (!std::getline(input, server) || server.empty() || !std::getline(input, token)) {
        report << "No streaming server given on the standard input" << std::endl;
        return REFUSED;
    }
    const CaptureMark mark(getppid());
    mark.claim();
    std::signal(SIGTERM, onStopSignal);
    std::signal(SIGINT, onStopSignal);
    silenceFFmpeg();
    ScreenBroadcast broadcast(options);
    report << "Sharing the screen as " << options.stream << std::endl;
    const bool ended = broadcast.run(server + "/" + options.stream + "?token=" + token, stopping);
    mark.release();
    if (ended)
        return 0;
    report << broadcast.error() << std::endl;
    return BROKEN;
}

} // namespace

int runCapture(const std::vector<std::string>& arguments, std::istream& input, std::ostream& report) {
    std::string error;
    const std::optional<CaptureOptions> options = CaptureOptions::parse(arguments, error);
    if (!options) {
        report << error << std::endl;
        return REFUSED;
    }
    if (options->stop) {
        CaptureMark(getppid()).endMarked();
        return 0;
    }
    return publish(*options, input, report);
}

} // namespace qb
