#include "ui/controls/accordion/tab_list.h"

#include "ui/controls/accordion/accordion_tab_renderer.h"
#include "ui/controls/lists/scroller.h"

namespace qb {

namespace {
/// A lower list has no room for the scroller's arrows and bar.
constexpr double SCROLLER_MIN_HEIGHT = 58;
} // namespace

TabList::TabList() {
    _firstRowY = 0;
    setUseSeparators(false);
    setRendererClass([](const ListItem& item) { return make<AccordionTabRenderer>(item); });
    on(Event::SELECT, this, &TabList::scrollToSelected);
    on(RESIZE_COMPLETE, this, &TabList::scrollToSelected);
}

double TabList::listHeight() const {
    return _items.empty() ? 0 : _items.back()->y() + _items.back()->height();
}

void TabList::setLockScrollVisible(bool locked) {
    if (std::exchange(_lockScrollVisible, locked) == locked)
        return;
    // Rows that all fit at the end of the tab's animation do not scroll on its way, so none slips under the title.
    _allowScroll = !locked;
    draw();
}

void TabList::draw() {
    scroll()->setVisible(_height > SCROLLER_MIN_HEIGHT && !_lockScrollVisible);
    List::draw();
}

void TabList::itemSelectedHandler(const Row& row) {
    const auto tapped = row.as<AccordionTabRenderer>();
    setSelectedItem(row);
    dispatchEvent(CHANGE, {row, tapped && tapped->isLongTap()});
}

void TabList::scrollToSelected() {
    if (_selectedItem && _selectedItem->y() != 0 && scroll()->scrollTarget())
        scroll()->moveToPosition(-_selectedItem->y());
}

} // namespace qb
