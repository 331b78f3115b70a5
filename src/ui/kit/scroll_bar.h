#pragma once

#include "ui/kit/no_scale_sprite.h"

namespace qb {

class ScrollBarArrowBtn;
class ScrollBarButton;

/// What all of the kit's scroll bars share. A bar scrolls its target by moving it inside a masked rectangle, given in
/// the coordinates of the target's parent; the owner keeps bar and target side by side, and sizes the bar.
class ScrollBar : public NoScaleSprite {
public:
    /// May be edited in place, with `update()` afterwards.
    Rect& scrollRect() { return _scrollRect; }
    void setScrollRect(const Rect& rect);

    bool enabled() const { return _enabled; }
    void setEnabled(bool enabled) { _enabled = enabled; }
    /// Hides and disables the bar while the content fits.
    bool autoVisible() const { return _autoVisible; }
    void setAutoVisible(bool autoVisible);

    /// Redraws, and brings the target into range.
    void update() override;
    /// Lets go of the target for good.
    void kill();

protected:
    enum class Direction { HORIZONTAL, VERTICAL };

    /// A skinned bar has a thumb of fixed length, and both arrows at its far end.
    struct Skin {
        bool skinned = false;
        Color background = 0x000000;
        double backgroundAlpha = 1;
        double arrowShadeAlpha = 0.3;
    };

    static constexpr Color SKIN_BACKGROUND = 0x15161A;
    static constexpr double ARROW_STEP = 5;

    ScrollBar(Direction direction, Ref<DisplayObject> target, const Rect& scrollRect, const Skin& skin);

    void build() override;

    /// The thumb was dragged.
    virtual void onPimpMoved() { setTargetPosition(positionAtPimp()); }
    virtual void onPimpReleased() {}
    /// One step of a held arrow: 1 towards the content's start, -1 towards its end.
    virtual void onArrowStep(int towardsStart) { shiftTarget(towardsStart * ARROW_STEP); }
    virtual void onTargetResize() { update(); }

    const Ref<DisplayObject>& target() const { return _target; }
    bool skinned() const { return _skin.skinned; }
    double targetPosition() const { return offsetOf(*_target); }
    void setTargetPosition(double position) { setOffset(*_target, position); }
    /// Moves the target within its range, and redraws.
    void shiftTarget(double offset);

    double pimpPosition() const;
    /// Keeps the thumb on its track.
    void setPimpPosition(double position);
    bool pimpAtEitherEnd() const;
    /// Where the target belongs for the thumb's place.
    double positionAtPimp() const;

    /// Calls back for each move of the pointer until it is released, and then once more.
    void followPointer(Callback<const MouseEvent&> onMove, Callback<> onRelease = {});
    /// For skinned bars on touch devices.
    void useBigArrows();

    Ref<ScrollBarArrowBtn> _firstArrow;
    Ref<ScrollBarArrowBtn> _secondArrow;

private:
    bool vertical() const { return _direction == Direction::VERTICAL; }
    double offsetOf(const DisplayObject& object) const { return vertical() ? object.y() : object.x(); }
    void setOffset(DisplayObject& object, double offset) const {
        vertical() ? object.setY(offset) : object.setX(offset);
    }
    double lengthOf(const DisplayObject& object) const { return vertical() ? object.height() : object.width(); }
    void resize(DisplayObject& object, double length, double thickness) const;
    double viewStart() const { return vertical() ? _scrollRect.y : _scrollRect.x; }
    /// By how much the content is longer than the rectangle; 0 while it fits.
    double range() const;
    double trackStart() const;
    double trackLength() const;

    void buildButtons();
    void buildMask();
    void attachMask();
    void layOutButtons();
    void onPimpDown();
    void holdArrow(int towardsStart);
    void stopFollowing();

    Direction _direction;
    Skin _skin;
    Ref<DisplayObject> _target;
    Rect _scrollRect;
    Ref<Shape> _mask;
    Ref<ScrollBarButton> _pimp;
    bool _enabled = true;
    bool _autoVisible = false;
};

} // namespace qb
