/*
 * Shows a control's label in a tip once the pointer has rested on it for a while. Registration
 * hooks the roll-over and roll-out handlers to the control; a roll-over records it and starts the
 * delay, after which `showTip` creates and places the tip. One static state holds the current
 * control, the pending call and the tip, so at most one control is served at a time. `dismiss` is
 * the common way back, used by a roll-out, a new roll-over and the removal of a registration.
 */
#include "ui/windows/tool_tip_manager.h"

#include "platform/system/platform.h"
#include "ui/controls/tool_tip.h"

#include <algorithm>
#include <vector>

namespace qb {

namespace {

constexpr double BELOW_POINTER = 30;
constexpr double TOP_EDGE_MARGIN = 20;
constexpr double BESIDE_CONTROL = 4;

struct State {
    Weak<Sprite> container;
    std::optional<Rect> edges;
    /// The control that the pointer rests on, whose tip is awaited or shown.
    Weak<DisplayObject> control;
    DelayedCall showing;
    Weak<ToolTip> tip;
    /// The controls whose tips show on their left.
    std::vector<Weak<DisplayObject>> leftOfControl;
};

State& state() {
    static State instance;
    return instance;
}

// Moves a tip that would cross the edges. With edges 800 wide and 600 high, a tip 100 wide at x
// 750 moves to 650. For a pointer at y 560 a tip 20 high is wanted at 590 and would end at 610, so
// it goes up by 60 to 530, clear above the pointer.
Point keptInside(const Rect& edges, Rect tip) {
    if (tip.right() > edges.right())
        tip.x -= tip.width;
    // Follows the shift to the left, so a tip too wide for that starts at the left edge.
    tip.x = std::max(tip.x, edges.x);
    if (tip.y < edges.y)
        tip.y += tip.height + TOP_EDGE_MARGIN;
    if (tip.bottom() > edges.bottom())
        tip.y -= 2 * BELOW_POINTER;
    return tip.topLeft();
}

bool showsOnTheLeft(const DisplayObject& control) {
    return std::ranges::any_of(state().leftOfControl,
                               [&](const Weak<DisplayObject>& shown) { return shown.get() == &control; });
}

// Level with the control on its left, or on its right where the left has no room.
Rect besideControl(const DisplayObject& control, const Sprite& container, const ToolTip& tip) {
    const Rect bounds = control.getBounds(&container);
    const double y = bounds.y + (bounds.height - tip.height()) / 2;
    const double left = bounds.x - BESIDE_CONTROL - tip.width();
    // With the edge at 0 and a tip 80 wide, a control at x 100 gives 16 and keeps the tip on its
    // left; one at x 50 gives -34 and sends it to the right. Without edges the left is always
    // taken.
    const bool roomOnTheLeft = !state().edges || left >= state().edges->x;
    return {roomOnTheLeft ? left : bounds.right() + BESIDE_CONTROL, y, tip.width(), tip.height()};
}

void showTip() {
    const auto control = state().control.lock();
    const auto container = state().container.lock();
    // Checked after the delay, during which the control may have gone, been hidden or lost its
    // label.
    if (!container || !control || !control->isShowing() || control->toolTip().empty())
        return;
    const auto tip = container->add<ToolTip>(control->toolTip());
    const Rect wanted = showsOnTheLeft(*control) ? besideControl(*control, *container, *tip)
                                                 : Rect{container->mouseX(), container->mouseY() + BELOW_POINTER,
                                                        tip->width(), tip->height()};
    const Point position = state().edges ? keptInside(*state().edges, wanted) : wanted.topLeft();
    tip->setPosition(position.x, position.y);
    tip->show();
    state().tip = tip;
}

void dismiss() {
    state().showing.cancel();
    state().control = nullptr;
    // The state lets go of the tip before hiding it, so a later `dismiss` does not hide the same
    // one twice.
    if (const auto tip = std::exchange(state().tip, nullptr))
        tip->hide();
}

void onRollOver(MouseEvent& event) {
    auto* control = event.currentTarget<DisplayObject>();
    // Of nested controls, the inner one explains itself.
    if (state().showing.pending() && state().control && control->contains(state().control.get()))
        return;
    dismiss();
    state().control = control;
    state().showing = delay(ToolTipManager::showDelay, &showTip);
}

void onRollOut(MouseEvent& event) {
    // Leaving a control that is not the current one, such as the outer of two nested ones, must
    // not end the other's tip.
    if (state().control == event.currentTarget())
        dismiss();
}

} // namespace

void ToolTipManager::init(const Ref<Sprite>& container, std::optional<Rect> edges) {
    state().container = container;
    state().edges = edges;
}

void ToolTipManager::dispose() {
    state().showing.cancel();
    state() = {};
}

void ToolTipManager::setEdges(const Rect& edges) {
    state().edges = edges;
}

void ToolTipManager::registerToolTip(const Ref<DisplayObject>& control, const std::string& label, Place place) {
    // Before `init` nothing is registered, not even the label, so `init` has to come first.
    if (!state().container || Platform::isMobile())
        return;
    // Registering again may change the place, so the earlier entry goes first. Entries of controls
    // that no longer exist go with it, which keeps the list from growing.
    std::erase_if(state().leftOfControl,
                  [&](const Weak<DisplayObject>& shown) { return !shown.get() || shown.get() == control.get(); });
    if (place == Place::LEFT_OF_CONTROL)
        state().leftOfControl.emplace_back(control);
    control->setToolTip(label);
    control->on(MouseEvent::ROLL_OVER, &onRollOver);
    control->on(MouseEvent::ROLL_OUT, &onRollOut);
}

void ToolTipManager::removeToolTip(const Ref<DisplayObject>& control) {
    if (!control)
        return;
    control->setToolTip({});
    std::erase_if(state().leftOfControl,
                  [&](const Weak<DisplayObject>& shown) { return shown.get() == control.get(); });
    control->off(MouseEvent::ROLL_OVER, &onRollOver);
    control->off(MouseEvent::ROLL_OUT, &onRollOut);
    // Ends a wait or a shown tip at once, since with its handlers off the control's roll-out would
    // no longer do so.
    if (state().control == control)
        dismiss();
}

} // namespace qb
