/*
 * Creates FFmpeg's objects under owning pointers, so that a failure part way frees what was made
 * and yields an empty pointer.
 */
#include "platform/media/codec/ffmpeg.h"

#include <mutex>

namespace qb {

CodecPtr makeCodec(const AVCodec* codec) {
    silenceFFmpeg();
    // Without a codec FFmpeg would still allocate a context, so a missing one is caught here.
    return CodecPtr(codec ? avcodec_alloc_context3(codec) : nullptr);
}

FramePtr makePicture(AVPixelFormat format, int width, int height) {
    FramePtr picture(av_frame_alloc());
    picture->format = format;
    picture->width = width;
    picture->height = height;
    return av_frame_get_buffer(picture.get(), 0) < 0 ? nullptr : std::move(picture);
}

std::string failureText(const std::string& what, int code) {
    if (!code)
        return what;
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return what + ": " + text;
}

void silenceFFmpeg() {
    static std::once_flag once;
    std::call_once(once, av_log_set_level, AV_LOG_QUIET);
}

} // namespace qb
