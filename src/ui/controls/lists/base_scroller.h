#pragma once

#include "platform/display/sprite.h"
#include "platform/tween/tween.h"

namespace qb {

class MouseEvent;

/// The behaviour of a `Scroller`: it moves the y of one object between two bounds, by wheel, arrows, track, bar and
/// finger. It announces `Event::CHANGE` whenever its position is set, and asks for frames only while something moves.
class BaseScroller : public Sprite {
public:
    /// In each frame in which a finger moved the content.
    static constexpr EventName<> CHANGE_SCROLL{"changeScroll"};
    /// On the stage, in each frame in which the target moved.
    static constexpr EventName<> CHANGE_Y{"changeY"};

    /// The bounds of the target's y, in either order. Without a page size the bar keeps its picture's height.
    void setScrollProperties(double minScrollPosition, double maxScrollPosition, double pageSize = 0);
    double minScrollPosition() const { return _minScrollPosition; }
    double maxScrollPosition() const { return _maxScrollPosition; }

    /// Its y becomes the position. Neither target is kept alive.
    Ref<DisplayObject> scrollTarget() const { return _scrollTarget.lock(); }
    void setScrollTarget(const Ref<DisplayObject>& target);
    /// Where a finger may drag the content.
    Ref<DisplayObject> touchTarget() const { return _touchTarget.lock(); }
    void setTouchTarget(const Ref<DisplayObject>& target);

    /// The target follows in the next frame.
    double scrollPosition() const { return _scrollPosition; }
    void setScrollPosition(double position);
    double barPosition() const { return _barBtn->y(); }
    void setBarPosition(double y) { setScrollPosition(positionForBar(y)); }
    double getMinBarPosition() const { return 0; }
    double getMaxBarPosition() const { return _maxBarPosition; }

    /// The owner has moved its content by this much beneath a finger that holds it: the hold moves along, so that the
    /// finger's next move does not take the content back.
    void shiftHold(double offset);

    /// These two glide.
    void moveToPosition(double position);
    void moveBarToPosition(double y) { moveToPosition(positionForBar(y)); }

    /// The target covers this share of its remaining way in each frame: 1 / delay.
    double delay() const { return _delay; }
    void setDelay(double delay) { _delay = std::max(1.0, delay); }
    double minBarHeight() const { return _minBarHeight; }
    void setMinBarHeight(double height);

    /// Pixels for a notch of the wheel, and for each frame in which an arrow is held.
    int wheelScrollPositionOffset = 15;
    int btnScrollPositionOffset = 3;

    bool blocksTouchScrolling() const override { return true; }

protected:
    using Part = Ref<DisplayObject> BaseScroller::*;

    /// Gives a part its picture, in the place of the one it had.
    void setPart(Part part, const Ref<DisplayObject>& picture);
    void update();

    Ref<DisplayObject> _trackBtn;
    Ref<DisplayObject> _upBtn;
    Ref<DisplayObject> _downBtn;
    Ref<DisplayObject> _barBtn;

private:
    struct Touch {
        double pressY = 0;
        double lastY = 0;
        double pressPosition = 0;
    };

    double positionForBar(double y) const;
    void onPartPress(Part part);
    void onTouch(MouseEvent& event);
    void onWheel(MouseEvent& event);
    void awaitRelease();
    void onRelease();
    void wake();
    void onFrame();
    void followFinger();
    void coast();
    /// Returns whether the target moved.
    bool moveTarget();

    Weak<DisplayObject> _scrollTarget;
    Weak<DisplayObject> _touchTarget;
    double _minScrollPosition = 0;
    double _maxScrollPosition = 0;
    double _scrollPosition = 0;
    double _pageSize = 0;
    /// Where the target was left; anything else means that its owner has moved it.
    std::optional<double> _targetY;
    double _maxBarPosition = 0;
    double _naturalBarHeight = 0;
    double _minBarHeight = 10;
    /// Bar pixels to one of the content's.
    double _ratio = 0;
    double _delay = 1;
    Tween _move;
    double _moveEnd = 0;
    /// 1 while the up arrow is held, -1 for the down arrow.
    int _heldArrow = 0;
    std::optional<Touch> _touch;
    double _speed = 0;
};

} // namespace qb
