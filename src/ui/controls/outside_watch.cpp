/*
 * Listens at the stage in the capture phase, which comes before the target hears the event, and
 * again for events that hit the stage itself. A mouse event with its target outside the pop-up, or
 * an Escape that nobody has claimed, runs the callback.
 */
#include "ui/controls/outside_watch.h"

#include "platform/display/stage.h"
#include "platform/input/keyboard.h"
#include "platform/input/keyboard_event.h"
#include "platform/input/mouse_event.h"

namespace qb {
namespace {
/// Before the window under the pop-up hears Escape at the stage.
constexpr ListenOptions FIRST_AT_THE_STAGE{.priority = 1};
} // namespace

OutsideWatch::OutsideWatch(EventName<MouseEvent> name, const Ref<DisplayObject>& popUp, Callback<> onOutside)
    : _popUp(popUp), _onOutside(std::move(onOutside)) {
    Stage::instance().on(name, this, &OutsideWatch::check, CAPTURE);
    // What hits the bare stage has no capture phase.
    Stage::instance().on(name, this, [this](MouseEvent& event) {
        // Events that bubble up from a child were already checked on their way down; without this
        // test they would report twice.
        if (event.eventPhase() == EventPhase::AT_TARGET)
            check(event);
    });
    Stage::instance().on(KeyboardEvent::KEY_DOWN, this, &OutsideWatch::onKeyDown, CAPTURE);
    Stage::instance().on(
        KeyboardEvent::KEY_DOWN, this,
        [this](KeyboardEvent& event) {
            if (event.eventPhase() == EventPhase::AT_TARGET)
                onKeyDown(event);
        },
        FIRST_AT_THE_STAGE);
}

void OutsideWatch::onKeyDown(KeyboardEvent& event) {
    if (event.keyCode != Keyboard::ESCAPE || event.isDefaultPrevented())
        return;
    // Claims the key, so that another watch which hears it later returns early.
    event.preventDefault();
    _onOutside();
}

void OutsideWatch::check(MouseEvent& event) {
    if (!_popUp->contains(event.target<DisplayObject>()))
        _onOutside();
}

} // namespace qb
