#pragma once

#include "base/ref.h"
#include "features/transfers/i_screen_shot_frames.h"

namespace qb {

class VideoController;

/// A video's seek points as the frames of a screenshot run.
class ControllerFrames : public IScreenShotFrames {
public:
    explicit ControllerFrames(Ref<VideoController> controller) : _controller(std::move(controller)) {}

    void toFrame(int frame) override;
    int currentFrame() const override;
    bool seeking() const override;
    /// The pictures of the media that one seek point spans.
    double picturesPerFrame() const override;

private:
    Ref<VideoController> _controller;
};

} // namespace qb
