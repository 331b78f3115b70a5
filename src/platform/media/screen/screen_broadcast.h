// Publishes what a grabber sees as a live H.264 stream, until it is told to stop or the display or the server is lost.
#pragma once

#include "platform/media/screen/capture_options.h"

#include <atomic>
#include <string>

struct AVFormatContext;
struct AVStream;

namespace qb {

class ScreenGrabber;
class VideoEncoder;

class ScreenBroadcast {
public:
    explicit ScreenBroadcast(const CaptureOptions& options) : _options(options) {}
    ~ScreenBroadcast();

    /// Runs until `stopping` is set: true then, false with the reason in `error()` when it could not go on.
    bool run(const std::string& address, const std::atomic<bool>& stopping);
    const std::string& error() const { return _error; }

private:
    bool fail(const std::string& what, int code = 0);
    bool openOutput(const std::string& address, const VideoEncoder& encoder);

    const CaptureOptions _options;
    AVFormatContext* _output = nullptr;
    AVStream* _stream = nullptr;
    bool _headerWritten = false;
    std::string _error;
};

} // namespace qb
