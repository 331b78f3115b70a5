/*
 * Adapts a video controller to the frame interface of a screenshot run by forwarding each call to
 * it.
 */
#include "features/viewers/save/controller_frames.h"

#include "features/viewers/video/video_controller.h"
#include "features/viewers/video/video_player.h"
#include "model/media/file.h"

#include <algorithm>

namespace qb {

void ControllerFrames::toFrame(int frame) {
    // Clamped before the cast, since -1 would otherwise turn into a huge unsigned frame number.
    _controller->toFrame(static_cast<unsigned>(std::max(0, frame)));
}

int ControllerFrames::currentFrame() const {
    return static_cast<int>(_controller->currentFrame());
}

bool ControllerFrames::seeking() const {
    return _controller->video()->seeking();
}

double ControllerFrames::picturesPerFrame() const {
    const Ref<File>& media = _controller->file();
    // Falls back to 1 without a file or a positive count.
    return media && media->keyframes > 0 ? media->keyframes : 1;
}

} // namespace qb
