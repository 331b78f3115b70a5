/*
 * Stacks tabs from top to bottom and divides the height among the open ones. A tab's CHANGE
 * reallots the shares and starts the slides; each RESIZE during a slide only restacks. `_tabs` and
 * `_separators` run in parallel, so an index has to mean the same place in both.
 */
#include "ui/controls/accordion/accordion.h"

#include "base/lists.h"
#include "model/events/event_type.h"
#include "platform/display/icon_image.h"
#include "ui/assets/skin_assets.h"

#include <cmath>

namespace qb {

namespace {
constexpr double RESERVED_HEIGHT = 20;
constexpr double TAB_GAP = 6;
constexpr double SEPARATOR_INSET = 4;
constexpr double SEPARATOR_ROOM = 3;
} // namespace

void Accordion::insertTab(const Ref<Tab>& tab, int index) {
    if (qb::contains(_tabs, tab))
        return;
    // With two tabs, -3 becomes 0 and 99 becomes 2, which appends.
    index = std::clamp(index, 0, countOf(_tabs));
    _tabs.insert(_tabs.begin() + index, addChild(tab));
    _separators.insert(_separators.begin() + index, add<IconImage>(SkinAssets::ACCORDION_SEPARATOR));
    tab->on(Event::CHANGE, this, &Accordion::tabChangeHandler);
    tab->on(Event::RESIZE, this, &Accordion::tabResizeHandler);
    draw();
}

// The tab is taken by value because a caller may pass an element of `tabs()`, which the erase
// would destroy.
void Accordion::removeTab(Ref<Tab> tab) {
    const int index = indexOf(_tabs, tab);
    if (index < 0)
        return;
    _tabs.erase(_tabs.begin() + index);
    removeChild(_separators.at(index));
    _separators.erase(_separators.begin() + index);
    removeChild(tab);
    // The listeners go before `removeAll`, whose CHANGE would otherwise reallot heights for a tab
    // that has left.
    tab->off(Event::CHANGE, this, &Accordion::tabChangeHandler);
    tab->off(Event::RESIZE, this, &Accordion::tabResizeHandler);
    tab->removeAll();
    draw();
}

void Accordion::draw() {
    changeMaxHeights();
    orderTabs();
    setItemsWidth();
}

void Accordion::changeMaxHeights(bool animate) {
    // The smallest choose first, so that what they leave of their share goes to the others.
    auto open = filtered(_tabs, [](const Ref<Tab>& tab) { return tab->opened(); });
    std::ranges::stable_sort(open, {}, [](const Ref<Tab>& tab) { return tab->fullHeight(); });

    double space = _height - sumClosedHeight() - RESERVED_HEIGHT;
    int waiting = countOf(open);
    for (const auto& tab : open) {
        // The divisor still counts this tab. With a height of 300, one closed tab and full heights
        // of 80 and 400, the space is 300 - 40 - 20 = 240: the first takes min(80, 120) = 80, the
        // second min(400, 160) = 160.
        const double height = std::min(tab->fullHeight(), space / waiting--);
        space -= height;
        if (animate)
            tab->moveToSize(height);
        else
            tab->setHeight(height);
    }
}

double Accordion::sumClosedHeight() const {
    // A tab that is still sliding shut already counts as closed, so the others can grow into its
    // room meanwhile.
    return Tab::TITLE_HEIGHT * std::ranges::count_if(_tabs, [](const Ref<Tab>& tab) { return !tab->opened(); });
}

void Accordion::orderTabs() {
    double y = 0;
    for (int index = 0; index < countOf(_tabs); ++index) {
        _tabs[index]->setY(y);
        y += _tabs[index]->height();
        // A first tab 40 high puts its separator at 41 and the next tab at 46; alone it gives a
        // filled height of 44.
        _separators.at(index)->setPosition(SEPARATOR_INSET, std::ceil(y + 1));
        y += TAB_GAP;
    }
    _filledHeight = _separators.empty() ? 0 : _separators.back()->y() + SEPARATOR_ROOM;
    dispatchEvent(EventType::CHANGE_FILLED_HEIGHT);
}

void Accordion::setItemsWidth() {
    // The loop runs over a copy, so a change to `_tabs` on the way cannot invalidate it.
    for (const auto& tab : std::vector(_tabs))
        tab->setWidth(_width);
    for (const auto& separator : _separators)
        separator->setWidth(std::max(1.0, _width - 2 * SEPARATOR_INSET));
}

} // namespace qb
