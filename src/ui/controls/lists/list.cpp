#include "ui/controls/lists/list.h"

#include "base/lists.h"
#include "platform/input/focus_event.h"
#include "platform/input/keyboard.h"
#include "platform/input/keyboard_event.h"
#include "platform/input/mouse_event.h"
#include "ui/controls/lists/list_renderer.h"
#include "ui/core/separator.h"

namespace qb {

namespace {

constexpr double ROW_GAP = 1;
constexpr double SCROLLER_WIDTH = 10;

double yBelow(const DisplayObject& row) {
    return row.y() + row.height() + ROW_GAP;
}

void collectRow(const List::Row& row, List::Rows& rows);

void collectNestedRows(const Sprite& node, List::Rows& rows) {
    for (const Ref<DisplayObject>& child : node.children()) {
        if (const auto* nested = dynamic_cast<const List*>(child.get()))
            for (const List::Row& row : nested->items())
                collectRow(row, rows);
        else if (const auto* inner = dynamic_cast<const Sprite*>(child.get()))
            collectNestedRows(*inner, rows);
    }
}

/// `row`, followed by the rows of the lists nested in it, depth first: the order in which they show.
void collectRow(const List::Row& row, List::Rows& rows) {
    rows.push_back(row);
    collectNestedRows(*row, rows);
}

bool isStop(const List::Row& row) {
    return row->isKeyboardStop();
}

} // namespace

List::List() : _contMask(add<RectangleShape>()), _cont(add<Sprite>()), _rendererClass(rowsOf<ListRenderer>()) {
    _cont->setMask(_contMask);
    on(
        MouseEvent::CLICK, this, [this](MouseEvent& event) { _shiftKey = event.shiftKey; }, CAPTURE);
    on(FocusEvent::FOCUS_IN, this, &List::showFocusedRow);
    on(KeyboardEvent::KEY_DOWN, this, &List::onRowKey);
}

// Up and Down lead from a row that has the focus to the nearest row above or below it that is a stop, which the list
// then scrolls in; at either end the focus stays, and the key goes no further. The rows of the lists nested in a row,
// such as the files under a day's heading, follow it as if they were rows of this list, so that the keys lead on from
// a group's last row to the next heading, and back; what is folded away is no stop. The list around them all answers
// the key, a nested one leaves it to that. The keys of the controls inside a row are theirs.
void List::onRowKey(KeyboardEvent& event) {
    if (event.keyCode != Keyboard::UP && event.keyCode != Keyboard::DOWN)
        return;
    for (const Sprite* around = parent(); around; around = around->parent())
        if (dynamic_cast<const List*>(around))
            return;
    const auto* target = event.target<DisplayObject>();
    const auto item = std::ranges::find_if(_items, [target](const Row& each) { return each->contains(target); });
    if (item == _items.end())
        return;
    Rows rows;
    collectRow(*item, rows);
    const auto row = std::ranges::find_if(rows, [target](const Row& each) { return each.get() == target; });
    if (row == rows.end())
        return;
    event.preventDefault();
    event.stopPropagation();
    const int index = int(item - _items.begin());
    if (const Row next = nearestStop(index, target, event.keyCode == Keyboard::DOWN ? 1 : -1))
        next->focusByKeyboard();
}

// The search goes one row of this list at a time, and makes each as it comes to it: a long list that makes its rows
// only as they come into view leads the key on past the last row made, to the list's end.
List::Row List::nearestStop(int index, const DisplayObject* from, int step) {
    for (Rows rows; index >= 0 && index < length(); index += step, from = nullptr) {
        rows.clear();
        collectRow(madeRowAt(index), rows);
        if (step < 0)
            std::ranges::reverse(rows);
        auto start = rows.begin();
        if (from) {
            start = std::ranges::find_if(rows, [from](const Row& each) { return each.get() == from; });
            if (start != rows.end())
                ++start;
        }
        if (const auto stop = std::find_if(start, rows.end(), isStop); stop != rows.end())
            return *stop;
    }
    return nullptr;
}

// A row that Tab leads to may lie outside the view: the list scrolls it in, whole, as little as it must, at once, so
// that the ring shows where the key went. Of a row taller than the view, such as one folded open on many nested rows,
// it scrolls in the control that took the focus.
void List::showFocusedRow(const Event& event) {
    const auto* target = dynamic_cast<const DisplayObject*>(event.target());
    const auto row = std::ranges::find_if(_items, [target](const Row& each) { return each->contains(target); });
    if (row == _items.end() || !_scroll || !_scroll->scrollTarget())
        return;
    const Rect shown =
        (*row)->height() > _height ? target->getBounds(this) : Rect{0, (*row)->y() + _cont->y(), 0, (*row)->height()};
    const double top = shown.y;
    const double bottom = top + shown.height;
    double y = _cont->y();
    if (top < 0)
        y -= top;
    else if (bottom > _height)
        y -= std::min(bottom - _height, top);
    else
        return;
    _scroll->setScrollPosition(y);
    scrollToY(_scroll->scrollPosition());
}

void List::build() {
    Container::build();
    setSize(100, 100);
}

List::Row List::addItem(const ListItem& item) {
    Row row = _rendererFunction ? _rendererFunction(item) : nullptr;
    if (!row)
        row = _rendererClass(item);
    addRow(row);
    return row;
}

void List::addRow(const Row& row) {
    addRows({row});
}

void List::addRows(const Rows& rows) {
    for (const Row& row : rows)
        join(row);
    redrawContBg();
    checkScroll();
}

void List::prepare(const Row& row) {
    if (_itemsHeight > 0)
        row->setHeight(_itemsHeight);
    row->setWidth(_rowWidth);
    row->on(Event::SELECT, this, [this, source = row.get()] { itemSelectedHandler(source); });
}

void List::join(const Row& row) {
    prepare(row);
    if (_items.empty())
        addSeparator();
    _items.push_back(row);
    _cont->addChild(row);
    addSeparator();
    placeRow(length() - 1);
}

void List::addSeparator() {
    const auto separator = _cont->add<Separator>();
    separator->setVisible(_useSeparators);
    separator->setWidth(_rowWidth);
    _separators.push_back(separator);
}

void List::removeItem(Row row) {
    if (row && row == _selectedItem)
        setSelectedItem(nullptr);
    const int index = indexOf(_items, row);
    if (index < 0)
        return;
    _items.erase(_items.begin() + index);
    _cont->removeChild(_separators.at(index + 1));
    _separators.erase(_separators.begin() + index + 1);
    if (_items.empty())
        _cont->removeChild(std::exchange(_separators, {}).front());
    drop(row);
    redrawItems(index);
}

void List::removeItemAt(int index) {
    if (index >= 0 && index < length())
        removeItem(_items[index]);
}

void List::replaceItemAt(int index, const Row& row) {
    const Row old = _items.at(index);
    const int depth = _cont->getChildIndex(old);
    drop(old);
    _items[index] = row;
    prepare(row);
    if (old == _selectedItem) {
        _selectedItem = row;
        row->setSelected(true);
    }
    _cont->addChildAt(row, depth);
    if (row->height() == old->height())
        return placeRow(index);
    redrawItems(index);
}

void List::removeAll() {
    _selectedItem = nullptr;
    const Rows rows = std::exchange(_items, {});
    const auto separators = std::exchange(_separators, {});
    // From the top of the stack, where a child is found at once.
    for (int index = countOf(separators) - 1; index >= 0; --index) {
        _cont->removeChild(separators[index]);
        if (index > 0)
            drop(rows[index - 1]);
    }
    draw();
}

void List::drop(const Row& row) {
    row->off(this);
    row->remove();
    _cont->removeChild(row);
}

void List::sortRows(const std::function<bool(const Row&, const Row&)>& after) {
    Rows sorted = _items;
    std::stable_sort(sorted.begin(), sorted.end(), [&](const Row& a, const Row& b) { return after(b, a); });
    if (sorted == _items)
        return;
    _items = std::move(sorted);
    redrawItems();
}

void List::setSelectedItem(Row row) {
    if (_allowMultipleSelection)
        return;
    if (!row || indexOf(_items, row) >= 0) {
        if (_selectedItem && _selectedItem != row)
            _selectedItem->setSelected(false);
        _selectedItem = row;
        if (row)
            row->setSelected(true);
    }
    dispatchEvent(Event::SELECT);
}

int List::selectedIndex() const {
    return std::max(0, indexOf(_items, _selectedItem));
}

void List::setSelectedIndex(int index) {
    if (index >= 0 && index < length())
        setSelectedItem(_items[index]);
}

void List::setAllowMultipleSelection(bool allow) {
    if (std::exchange(_allowMultipleSelection, allow) == allow)
        return;
    _selectedItem = nullptr;
    if (!allow)
        for (const Row& row : _items)
            row->setSelected(false);
}

void List::itemSelectedHandler(const Row& row) {
    setSelectedItem(row->selected() ? row : nullptr);
    if (_allowMultipleSelection && std::exchange(_shiftKey, false))
        for (int index = 0, clicked = indexOf(_items, row); index < clicked; ++index)
            _items[index]->setSelected(row->selected());
    dispatchEvent(Event::CHANGE);
}

void List::setItemsHeight(double height) {
    if (height <= 0)
        return;
    _itemsHeight = height;
    for (const Row& row : _items)
        row->setHeight(height);
    redrawItems();
}

double List::listHeight() const {
    return _items.empty() ? 0 : yBelow(*_items.back()) + 1;
}

double List::heightOfRows(int count, double rowHeight) {
    return count == 0 ? 0 : FIRST_ROW_Y + count * (rowHeight + ROW_GAP) + 1;
}

void List::setAllowScroll(bool allow) {
    _allowScroll = allow;
    checkScroll();
}

const Ref<Scroller>& List::scroll() {
    if (!_scroll) {
        _scroll = make<Scroller>();
        _scroll->setSize(SCROLLER_WIDTH, _height);
        _scroll->setX(_width - SCROLLER_WIDTH);
    }
    return _scroll;
}

void List::scrollToY(double y) {
    _cont->setY(y);
    if (_scroll && _scroll->scrollTarget())
        _scroll->setScrollPosition(y);
}

void List::placeRow(int index) {
    const Row& row = _items[index];
    row->setY(index == 0 ? _firstRowY : yBelow(*_items[index - 1]));
    _separators[index + 1]->setY(yBelow(*row));
}

void List::placeRows(int startIndex) {
    for (int index = startIndex; index < length(); ++index)
        placeRow(index);
}

void List::redrawItems(int startIndex) {
    placeRows(startIndex);
    draw();
}

void List::draw() {
    _contMask->setHeight(_height);
    redrawContBg();
    if (_scroll) {
        _scroll->setHeight(_height);
        _scroll->setX(_width - _scroll->width());
    }
    checkScroll();
}

// A list is drawn again at every change of its size and its rows, mostly to a ground of the same size.
void List::redrawContBg() {
    const Size ground = _items.empty() ? Size{} : Size{_width - SCROLLER_WIDTH, listHeight()};
    if (std::exchange(_contBgSize, ground) == ground)
        return;
    _cont->graphics().clear();
    if (!_items.empty())
        _cont->graphics().beginFill(AppColors::BLACK, 0).drawRect(0, 0, ground.width, ground.height);
}

void List::checkScroll() {
    const double rowsHeight = _allowScroll ? listHeight() : 0;
    const double viewHeight = std::max(0.0, _height);
    const bool scrolls = (_scroll || rowsHeight > viewHeight) && scroll()->fit(*this, _cont, rowsHeight, viewHeight);
    const double width = _width - (scrolls && _scroll->visible() ? SCROLLER_WIDTH : 0);
    _contMask->setWidth(width);
    if (std::exchange(_rowWidth, width) == width)
        return;
    // A row may answer with a new height, and so bring the list here again: each gets the latest width.
    for (const Row& row : Rows(_items))
        row->setWidth(_rowWidth);
    for (const auto& separator : _separators)
        separator->setWidth(_rowWidth);
}

} // namespace qb
