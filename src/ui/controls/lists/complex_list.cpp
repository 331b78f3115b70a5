#include "ui/controls/lists/complex_list.h"

#include "base/lists.h"
#include "model/events/event_type.h"

#include <algorithm>

namespace qb {

namespace {

/// How far beyond the visible part rows are made, so that a short scroll finds them ready.
constexpr double MAKE_AHEAD = 200;

/// Holds the room of a row that is not made yet. A mark that it gets (a Shift-click marks every row above) goes to
/// the row.
class PendingRow : public IListRenderer {
public:
    PendingRow(int index, std::shared_ptr<const ComplexList::MakeRow> make) : _index(index), _make(std::move(make)) {}

    bool selected() const override { return _selected; }
    void setSelected(bool selected) override { _selected = selected; }

    List::Row made() const {
        const List::Row row = (*_make)(_index);
        if (_selected)
            row->setSelected(true);
        return row;
    }

private:
    int _index;
    std::shared_ptr<const ComplexList::MakeRow> _make;
    bool _selected = false;
};

} // namespace

void ComplexList::addRows(const Rows& rows) {
    for (const Row& row : rows)
        row->on(Event::RESIZE, this, &ComplexList::onRowResize);
    List::addRows(rows);
    dispatchEvent(EventType::CHANGE_FILLED_HEIGHT);
}

void ComplexList::removeItem(Row row) {
    if (row.is<PendingRow>() && indexOf(_items, row) >= 0)
        --_pendingRows;
    List::removeItem(row);
    dispatchEvent(EventType::CHANGE_FILLED_HEIGHT);
}

void ComplexList::removeAll() {
    _pendingRows = 0;
    List::removeAll();
    dispatchEvent(EventType::CHANGE_FILLED_HEIGHT);
}

void ComplexList::replaceItemAt(int index, const Row& row) {
    if (_items.at(index).is<PendingRow>())
        --_pendingRows;
    row->on(Event::RESIZE, this, &ComplexList::onRowResize);
    List::replaceItemAt(index, row);
}

void ComplexList::onRowResize(Event& event) {
    const int index = indexOf(_items, Row(event.currentTarget<IListRenderer>()));
    if (index < 0)
        return;
    redrawItems(index);
    dispatchEvent(EventType::CHANGE_FILLED_HEIGHT);
}

void ComplexList::addPendingRows(int count, const HeightOf& heightOf, MakeRow make) {
    const auto maker = std::make_shared<const MakeRow>(std::move(make));
    Rows rows;
    rows.reserve(count);
    for (int index = 0; index < count; ++index) {
        const auto row = qb::make<PendingRow>(index, maker);
        row->setSize(width(), heightOf(index));
        rows.push_back(row);
    }
    _pendingRows += count;
    // The scroller's position is where the content is going: rows are made for it before the content gets there.
    scroll()->on(Event::CHANGE, this, &ComplexList::makeRowsInView);
    addRows(rows);
}

void ComplexList::checkScroll() {
    const bool making = std::exchange(_making, true);
    List::checkScroll();
    _making = making;
    makeRowsInView();
}

// Around where the content is and where the scroller takes it, which a drag of the bar may set far apart: the rows
// passed over are not made.
void ComplexList::makeRowsInView() {
    if (_pendingRows == 0 || _making)
        return;
    const double shown = -_cont->y();
    makeRowsAround(shown);
    if (scroll()->scrollTarget() && -scroll()->scrollPosition() != shown)
        makeRowsAround(-scroll()->scrollPosition());
}

void ComplexList::makeRowsAround(double viewTop) {
    const double top = viewTop - MAKE_AHEAD;
    const double bottom = viewTop + _height + MAKE_AHEAD;
    // The rows stand in order, so the first one in reach is found by halving.
    const auto first = std::partition_point(_items.begin(), _items.end(),
                                            [&](const Row& row) { return row->y() + row->height() < top; });
    _making = true;
    for (auto index = int(first - _items.begin()); index < length() && _items[index]->y() < bottom; ++index)
        madeRowAt(index);
    _making = false;
}

// A key that leads the focus on makes the rows it passes, even far outside the view.
List::Row ComplexList::madeRowAt(int index) {
    if (const Row& row = _items.at(index); row.is<PendingRow>())
        replaceItemAt(index, row.as<PendingRow>()->made());
    return _items[index];
}

} // namespace qb
