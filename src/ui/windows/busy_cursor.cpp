/*
 * Shows an animated clip beside the pointer and shuts the stage's children off from the mouse
 * meanwhile. One static state serves all calls: holding a clip means initialized, and a clip with
 * a parent means shown, so no separate flags need keeping in step. `show` and `hide` mirror each
 * other, and whatever one switches on the other must switch off.
 */
#include "ui/windows/busy_cursor.h"

#include "base/numbers.h"
#include "platform/display/stage.h"
#include "ui/assets/busy_cursor_mc.h"

#include <stdexcept>

namespace qb {

namespace {

constexpr Point OFFSET{15, 3};

struct State {
    Weak<Sprite> container;
    Ref<BusyCursorMc> cursor;
};

State& state() {
    static State instance;
    return instance;
}

void requireInitialized() {
    if (!BusyCursor::initialized())
        throw std::logic_error("BusyCursor must be initialized.");
}

void followPointer() {
    state().cursor->setVisible(true);
    // Measured in the container's own coordinates, where the clip is placed: a pointer at 100, 50
    // puts it at 115, 53.
    state().cursor->setPosition(state().container->mouseX() + OFFSET.x, state().container->mouseY() + OFFSET.y);
}

void onMouseLeave() {
    state().cursor->setVisible(false);
}

} // namespace

void BusyCursor::init(const Ref<Sprite>& container) {
    if (initialized())
        throw std::logic_error("BusyCursor already initialized.");
    state() = {container, make<BusyCursorMc>()};
    state().cursor->stop();
}

void BusyCursor::dispose() {
    // Must precede the reset, since `hide` needs the clip, and without it the stage would keep the
    // listeners and stay closed to the mouse.
    if (isShown())
        hide();
    state() = {};
}

bool BusyCursor::initialized() {
    return bool(state().cursor);
}

void BusyCursor::show() {
    requireInitialized();
    if (isShown())
        return;
    Stage& stage = Stage::instance();
    stage.setMouseChildren(false);
    stage.on(MouseEvent::MOUSE_MOVE, &followPointer);
    stage.on(Stage::MOUSE_LEAVE, &onMouseLeave);
    // A percentage from an earlier showing stays out of sight until `setPercents` supplies a new
    // one.
    state().cursor->txt()->setVisible(false);
    // Places the clip at once rather than at the next mouse move, and undoes the hiding by an
    // earlier `onMouseLeave`.
    followPointer();
    state().container->addChild(state().cursor)->play();
}

void BusyCursor::hide() {
    requireInitialized();
    if (!isShown())
        return;
    state().cursor->removeFromParent();
    state().cursor->stop();
    Stage& stage = Stage::instance();
    stage.off(MouseEvent::MOUSE_MOVE, &followPointer);
    stage.off(Stage::MOUSE_LEAVE, &onMouseLeave);
    stage.setMouseChildren(true);
}

bool BusyCursor::isShown() {
    return initialized() && state().cursor->parent();
}

void BusyCursor::setPercents(double percents) {
    if (!isShown())
        return;
    state().cursor->txt()->setText(numberText(percents) + "%");
    state().cursor->txt()->setVisible(true);
}

} // namespace qb
