#include "ui/controls/lists/complex_list.h"

#include "base/lists.h"
#include "model/events/event_type.h"

namespace qb {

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

} // namespace qb
