// What a camera and a microphone deliver, each with the way in which it is to be encoded.
#pragma once

#include "platform/media/capture/capture.h"
#include "platform/media/microphone_settings.h"
#include "platform/media/video_encoding.h"

#include <memory>
#include <span>

struct AVFrame;

namespace qb {

struct CameraPicture {
    std::shared_ptr<const AVFrame> pixels;
    double fps;
    const VideoEncoding& encoding;
};

struct MicrophoneBlock {
    std::span<const float> samples;
    const SoundEncoding& encoding;
};

} // namespace qb
