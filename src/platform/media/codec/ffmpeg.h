// FFmpeg's headers, and owning pointers for its objects.
#pragma once

#include <memory>
#include <string>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/frame.h>
}

namespace qb {

template <auto Free> struct FreedBy {
    template <class T> void operator()(T* object) const { Free(&object); }
};

using FramePtr = std::unique_ptr<AVFrame, FreedBy<av_frame_free>>;
using PacketPtr = std::unique_ptr<AVPacket, FreedBy<av_packet_free>>;
using CodecPtr = std::unique_ptr<AVCodecContext, FreedBy<avcodec_free_context>>;

/// A context that is still to be opened; empty when this FFmpeg lacks the codec.
CodecPtr makeCodec(const AVCodec* codec);

/// A picture with pixels of its own; empty when there is no memory for them.
FramePtr makePicture(AVPixelFormat format, int width, int height);

/// What failed, followed by FFmpeg's words for the error code unless the code is 0.
std::string failureText(const std::string& what, int code);

/// Keeps FFmpeg's remarks on damaged input off the terminal: failures are reported as statuses.
void silenceFFmpeg();

} // namespace qb
