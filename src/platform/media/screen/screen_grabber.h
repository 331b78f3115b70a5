// Takes pictures of the X display that the program runs on, at a steady rate, with or without the pointer.
#pragma once

#include "platform/media/codec/ffmpeg.h"

#include <string>

struct AVFormatContext;

namespace qb {

class ScreenGrabber {
public:
    ~ScreenGrabber();

    /// False, with the reason in `error()`, when there is no display to grab or it refuses.
    bool open(double fps, bool cursor);
    /// Waits for the next picture. Empty, with the reason in `error()`, when the display is gone.
    FramePtr grab();

    int width() const;
    int height() const;
    const std::string& error() const { return _error; }

private:
    bool fail(const std::string& what, int code = 0);
    FramePtr lost(const std::string& what, int code);

    AVFormatContext* _input = nullptr;
    CodecPtr _decoder;
    std::string _error;
};

} // namespace qb
