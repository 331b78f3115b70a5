#pragma once

namespace qb {

/// What a screenshot run turns from frame to frame: the pages of a picture or document, or the seek points of a video.
class IScreenShotFrames {
public:
    virtual void toFrame(int frame) = 0;
    virtual int currentFrame() const = 0;
    /// A video that is still looking for its picture is not asked again.
    virtual bool seeking() const { return false; }
    /// How many pictures of a video one frame spans; a page is one.
    virtual double picturesPerFrame() const { return 1; }

protected:
    ~IScreenShotFrames() = default;
};

} // namespace qb
