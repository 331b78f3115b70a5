#pragma once

#include "ui/controls/pressable.h"
#include "ui/kit/no_scale_sprite.h"

namespace qb {

/// Base of a scroll bar's thumb and arrows: it follows the pointer through three states. Its own face is the plain one
/// of an unskinned bar. It presses as every button does, but is no stop of the focus chain: the keys go to what the bar
/// scrolls, not to the bar.
class ScrollBarButton : public NoScaleSprite, public Pressable {
public:
    ScrollBarButton();

    enum class State { UP, OVER, DOWN };

    State state() const { return _state; }
    void setState(State state);

    void update() override;

protected:
    static constexpr Color COLOR_UP_STATE = 0xFFFFFF;
    static constexpr Color COLOR_OVER_STATE = 0x777777;
    static constexpr Color COLOR_DOWN_STATE = 0x444444;

    void build() override;
    void showHover(bool over) override;
    void showPressed(bool down) override;

private:
    void replaceState(State from, State to);

    State _state = State::UP;
};

} // namespace qb
