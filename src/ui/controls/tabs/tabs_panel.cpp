/*
 * Shares the strip's height equally among its headers, and lays them out again whenever one is
 * added or taken out.
 */
#include "ui/controls/tabs/tabs_panel.h"

#include "base/lists.h"

namespace qb {

namespace {
constexpr double GAP = 2;
constexpr double FOCUS_INSET = 1;
} // namespace

TabsPanel::TabsPanel() : Pressable(static_cast<Sprite&>(*this)) {
    setButtonMode(true);
    setSize(30, 100);
}

void TabsPanel::draw() {
    graphics().clear().beginFill(AppColors::RED, 0).drawRect(0, 0, _width, _height);
    double y = 0;
    for (const auto& tab : _tabs) {
        // One gap more than needed is added before dividing, since the last header has none after
        // it. Three headers in 100 get (100 + 2) / 3 - 2 = 32 each, and 3 * 32 + 2 * 2 = 100.
        tab->setSize(_width, (_height + GAP) / countOf(_tabs) - GAP);
        tab->setY(y);
        y += tab->height() + GAP;
    }
}

Rect TabsPanel::focusRing() const {
    return {FOCUS_INSET, FOCUS_INSET, _width - 2 * FOCUS_INSET, _height - 2 * FOCUS_INSET};
}

void TabsPanel::setTabPresent(const Ref<TabsPanelRenderer>& tab, bool present) {
    if (present)
        addOnce(_tabs, tab);
    else
        removeFirst(_tabs, tab);
    setChildPresent(tab, present);
    draw();
}

} // namespace qb
