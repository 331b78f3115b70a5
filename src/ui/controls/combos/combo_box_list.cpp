/*
 * Keeps the widest row's width and the list's height in step with its rows, for the combo box to
 * size its pop-up by.
 */
#include "ui/controls/combos/combo_box_list.h"

namespace qb {

void ComboBoxList::addRows(const Rows& rows) {
    List::addRows(rows);
    for (const Row& row : rows)
        _listWidth = std::max(_listWidth, row.as<ComboBoxListRenderer>()->getFullWidth());
    fitHeight();
}

void ComboBoxList::removeItem(Row row) {
    List::removeItem(row);
    // The removed row may have been the widest, so the rest are measured anew.
    _listWidth = 0;
    for (const auto& remaining : items())
        _listWidth = std::max(_listWidth, remaining->getFullWidth());
    fitHeight();
}

void ComboBoxList::removeAll() {
    List::removeAll();
    _listWidth = 0;
    fitHeight();
}

void ComboBoxList::fitHeight() {
    // Beyond the limit the height stays as it was.
    if (length() <= _visibleItems)
        setHeight(listHeight());
}

void ComboBoxList::draw() {
    List::draw();
    graphics().clear();
    if (length() > 0)
        graphics().beginFill(AppColors::GRAY_3).drawRect(0, 0, _width, _height);
}

} // namespace qb
