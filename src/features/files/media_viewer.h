#pragma once

#include "ui/core/container.h"

namespace qb {

/// What the file page needs of the viewer of a version's media. A viewer feature makes these through `MediaViewers`.
///
/// It announces `EventType::CHANGE_VIEWER_VIEW` when its height changed, `EventType::CURRENT_FRAME_CHANGED` when it
/// shows another page or seek point, and `EventType::SEND_DRAWING` when the user has drawn on it.
class MediaViewer : public Container {
public:
    /// What the viewer's frames count.
    enum class Frames {
        /// Pages of a document or an image, counted from 0.
        PAGES,
        /// Seek points of a video or a sound, counted from 0.
        SEEK_POINTS,
        /// A picture that stands for the media and has no frames.
        NONE,
    };

    virtual Frames frames() const = 0;
    /// The page or seek point that is shown.
    virtual int currentFrame() const { return 0; }
    /// Turns to a page, or seeks to a seek point.
    virtual void toFrame(int) {}

    virtual void activate() {}
    virtual void deactivate() {}
    /// Lets go of streams, listeners and timers.
    virtual void remove() {}
    /// Whether it shows in its place on the page, rather than over the whole screen.
    virtual bool showsInPlace() const { return true; }
    /// The viewer's own tool bar for the top of the page, if it has one.
    virtual Ref<DisplayObject> upPanel() { return nullptr; }

    virtual void setDrawEnable(bool) {}
    /// How much of the page is there to show it, and where the page's visible part ends in the viewer's coordinates.
    virtual void setVisibleHeight(double) {}
    virtual void setCurrentBottom(double) {}
};

} // namespace qb
