#include "ui/windows/tool_tip_manager.h"

#include "platform/system/platform.h"
#include "ui/controls/tool_tip.h"

namespace qb {

namespace {

constexpr double BELOW_POINTER = 30;
constexpr double TOP_EDGE_MARGIN = 20;

struct State {
    Weak<Sprite> container;
    std::optional<Rect> edges;
    /// The control that the pointer rests on, whose tip is awaited or shown.
    Weak<DisplayObject> control;
    DelayedCall showing;
    Weak<ToolTip> tip;
};

State& state() {
    static State instance;
    return instance;
}

Point keptInside(const Rect& edges, Rect tip) {
    if (tip.right() > edges.right())
        tip.x -= tip.width;
    tip.x = std::max(tip.x, edges.x);
    if (tip.y < edges.y)
        tip.y += tip.height + TOP_EDGE_MARGIN;
    if (tip.bottom() > edges.bottom())
        tip.y -= 2 * BELOW_POINTER;
    return tip.topLeft();
}

void showTip() {
    const auto control = state().control.lock();
    const auto container = state().container.lock();
    if (!container || !control || !control->isShowing() || control->toolTip().empty())
        return;
    const auto tip = container->add<ToolTip>(control->toolTip());
    const Rect wanted{container->mouseX(), container->mouseY() + BELOW_POINTER, tip->width(), tip->height()};
    const Point position = state().edges ? keptInside(*state().edges, wanted) : wanted.topLeft();
    tip->setPosition(position.x, position.y);
    tip->show();
    state().tip = tip;
}

void dismiss() {
    state().showing.cancel();
    state().control = nullptr;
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

void ToolTipManager::registerToolTip(const Ref<DisplayObject>& control, const std::string& label) {
    if (!state().container || Platform::isMobile())
        return;
    control->setToolTip(label);
    control->on(MouseEvent::ROLL_OVER, &onRollOver);
    control->on(MouseEvent::ROLL_OUT, &onRollOut);
}

void ToolTipManager::removeToolTip(const Ref<DisplayObject>& control) {
    if (!control)
        return;
    control->setToolTip({});
    control->off(MouseEvent::ROLL_OVER, &onRollOver);
    control->off(MouseEvent::ROLL_OUT, &onRollOut);
    if (state().control == control)
        dismiss();
}

} // namespace qb
