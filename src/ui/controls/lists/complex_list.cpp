#include "ui/controls/lists/complex_list.h"

#include "base/lists.h"
#include "model/events/event_type.h"

namespace qb {

namespace {

constexpr double ROW_GAP = 1;
/// How far below the visible part rows are made before they show, so that a short scroll finds them ready.
constexpr double MAKE_AHEAD = 200;

} // namespace

void ComplexList::addRows(const Rows& rows) {
    for (const Row& row : rows)
        row->on(Event::RESIZE, this, &ComplexList::onRowResize);
    List::addRows(rows);
    dispatchEvent(EventType::CHANGE_FILLED_HEIGHT);
}

void ComplexList::removeItem(Row row) {
    List::removeItem(row);
    dispatchEvent(EventType::CHANGE_FILLED_HEIGHT);
}

void ComplexList::removeAll() {
    _pending = {};
    List::removeAll();
    dispatchEvent(EventType::CHANGE_FILLED_HEIGHT);
}

void ComplexList::onRowResize(Event& event) {
    const int index = indexOf(_items, Row(event.currentTarget<IListRenderer>()));
    if (index < 0)
        return;
    redrawItems(index);
    dispatchEvent(EventType::CHANGE_FILLED_HEIGHT);
}

void ComplexList::addPendingRows(int count, HeightOf heightOf, MakeRow make) {
    _pending = {.count = count, .heightOf = std::move(heightOf), .make = std::move(make)};
    for (int index = 0; index < count; ++index)
        _pending.height += _pending.heightOf(index) + ROW_GAP;
    // The scroller's position is where the content is going: rows are made for it before the content gets there.
    scroll()->on(Event::CHANGE, this, &ComplexList::makeRowsInView);
    draw();
}

double ComplexList::listHeight() const {
    if (pendingRows() == 0)
        return List::listHeight();
    // An empty list has its first gap above the first row.
    return (_items.empty() ? _firstRowY + ROW_GAP : List::listHeight()) + _pending.height;
}

void ComplexList::checkScroll() {
    const bool making = std::exchange(_making, true);
    List::checkScroll();
    _making = making;
    makeRowsInView();
}

double ComplexList::visibleBottom() {
    double top = -_cont->y();
    if (scroll()->scrollTarget())
        top = std::max(top, -scroll()->scrollPosition());
    return top + _height;
}

void ComplexList::makeRowsInView() {
    if (pendingRows() == 0 || _making)
        return;
    const double reach = visibleBottom() + MAKE_AHEAD;
    double top = _items.empty() ? _firstRowY : List::listHeight() - ROW_GAP;
    Rows made;
    while (pendingRows() > 0 && top < reach) {
        const double height = _pending.heightOf(_pending.next);
        made.push_back(_pending.make(_pending.next++));
        _pending.height -= height + ROW_GAP;
        top += height + ROW_GAP;
    }
    if (made.empty())
        return;
    _making = true;
    addRows(made);
    _making = false;
}

} // namespace qb
