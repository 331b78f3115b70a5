#pragma once

#include "ui/kit/no_scale_sprite.h"

namespace qb {

/// Base of a scroll bar's thumb and arrows: it follows the pointer through three states. Its own face is the plain one
/// of an unskinned bar.
class ScrollBarButton : public NoScaleSprite {
public:
    enum class State { UP, OVER, DOWN };

    State state() const { return _state; }
    void setState(State state);

    void update() override;

protected:
    static constexpr Color COLOR_UP_STATE = 0xFFFFFF;
    static constexpr Color COLOR_OVER_STATE = 0x777777;
    static constexpr Color COLOR_DOWN_STATE = 0x444444;

    void build() override;

private:
    void onPress();
    void onRelease(const MouseEvent& event);
    void replaceState(State from, State to);

    State _state = State::UP;
};

} // namespace qb
