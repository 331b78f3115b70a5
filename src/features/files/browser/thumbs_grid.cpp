#include "features/files/browser/thumbs_grid.h"

#include "base/text.h"
#include "features/files/browser/thumb_button.h"
#include "model/places/place.h"
#include "ui/controls/lists/scroller.h"

#include <algorithm>
#include <cmath>

namespace qb {
namespace {

const std::string NO_LABEL;
/// A name that fits on one line, for the room of a thumbnail not made yet.
constexpr const char* ONE_LINE_NAME = "X";

} // namespace

const std::string& ThumbsGrid::Cell::label() const {
    if (_thumb)
        return _thumb->label();
    return _item ? _item->name() : NO_LABEL;
}

bool ThumbsGrid::Cell::selected() const {
    return _thumb ? _thumb->selected() : _selected;
}

void ThumbsGrid::Cell::setSelected(bool selected) {
    if (_thumb)
        return _thumb->setSelected(selected);
    _selected = selected;
}

void ThumbsGrid::build() {
    _content = Container::add<Sprite>();
    _scroller = make<Scroller>();
    // The scroller's position is where the content is going: thumbnails are made for it before the content gets there.
    _scroller->on(Event::CHANGE, this, &ThumbsGrid::makeThumbsInView);
}

void ThumbsGrid::add(const Ref<ThumbButton>& thumb) {
    Cell cell;
    cell._item = thumb->data();
    cell._thumb = thumb;
    _cells.push_back(std::move(cell));
    _content->addChild(thumb);
}

void ThumbsGrid::add(const Ref<Place>& item) {
    Cell cell;
    cell._item = item;
    _cells.push_back(std::move(cell));
}

std::vector<Ref<ThumbButton>> ThumbsGrid::thumbs() const {
    std::vector<Ref<ThumbButton>> made;
    for (const Cell& cell : _cells)
        if (cell._thumb)
            made.push_back(cell._thumb);
    return made;
}

Ref<ThumbButton> ThumbsGrid::makeThumb(int index) {
    Cell& cell = _cells.at(index);
    if (cell._thumb)
        return cell._thumb;
    cell._thumb = _make(cell._item);
    cell._thumb->setCurrentMode(_mode);
    if (cell._selected)
        cell._thumb->setSelected(true);
    _content->addChild(cell._thumb);
    return cell._thumb;
}

void ThumbsGrid::setMode(GalleryMode mode) {
    const bool changed = mode != _mode;
    _mode = mode;
    for (Cell& cell : _cells) {
        if (!cell._item)
            continue;
        if (cell._thumb)
            cell._thumb->setCurrentMode(mode);
        else if (changed)
            cell._selected = false;
    }
}

// Each thumbnail lets go of its parts before the grid takes it off. The children then go from the top, where each
// removal is at the end of the list: thousands of thumbnails leave in linear time.
void ThumbsGrid::clear() {
    _anchor = anchorInView();
    for (const Cell& cell : std::exchange(_cells, {}))
        if (cell._thumb)
            cell._thumb->remove();
    _content->removeChildren();
    _shown.clear();
    _rowTop.clear();
    _rowHeight.clear();
}

// The content goes there at once, so that the frame painted next shows it, and the scroller starts from there.
void ThumbsGrid::scrollToY(double y) {
    const double top = std::clamp(y, 0.0, std::max(0.0, _gridHeight - _height));
    _content->setY(-top);
    if (_scroller->scrollTarget())
        _scroller->setScrollPosition(-top);
    makeThumbsInView();
}

void ThumbsGrid::draw() {
    setClipRect(Rect{0, 0, _width, _height});
    const std::optional<Anchor> anchor = _rowTop.empty() ? std::exchange(_anchor, {}) : anchorInView();
    sortCells();
    measure();
    layOut();
    keepInView(anchor);
    fitScroller();
    makeThumbsInView();
}

// The add thumbnail has no label, and so comes first. The cells are mostly in order already, which one pass finds.
void ThumbsGrid::sortCells() {
    const auto byLabel = [](const Cell& a, const Cell& b) { return compareIgnoringCase(a.label(), b.label()) < 0; };
    if (!std::ranges::is_sorted(_cells, byLabel))
        std::ranges::stable_sort(_cells, byLabel);
}

// Every thumbnail of a grid has the same picture area; the first one made tells it.
void ThumbsGrid::measure() {
    if (_cellSize.height > 0)
        return;
    const auto first = std::ranges::find_if(_cells, [](const Cell& cell) { return bool(cell._item); });
    if (first == _cells.end() || !_make)
        return;
    const Ref<ThumbButton> sample = makeThumb(int(first - _cells.begin()));
    const auto probe = make<ThumbButton>("", sample->thumbWidth(), sample->thumbHeight());
    probe->setLabel(ONE_LINE_NAME);
    _cellSize = {probe->width(), probe->height()};
}

double ThumbsGrid::cellHeight(const Cell& cell) const {
    return cell._thumb ? cell._thumb->height() : _cellSize.height;
}

// A hidden thumbnail (the add thumbnail in a mode) keeps no place, so that the grid does not open on a gap. Each row
// is as high as its tallest thumbnail.
void ThumbsGrid::layOut() {
    _content->setX(MARGIN);
    _shown.clear();
    _rowTop.clear();
    _rowHeight.clear();
    _columnX.clear();
    if (_cells.empty()) {
        _gridHeight = 0;
        return;
    }
    const double usable = _width - 2 * MARGIN;
    const Cell& front = _cells.front();
    const double thumbWidth = front._thumb ? front._thumb->width() : _cellSize.width;
    _columns = std::max(1, int(usable / thumbWidth));
    const double gap = _columns > 1 ? (usable - _columns * thumbWidth) / (_columns - 1) : 0;
    double x = 0;
    for (int column = 0; column < _columns; ++column) {
        _columnX.push_back(x);
        x = std::floor(x + thumbWidth + gap);
    }
    for (int index = 0; index < int(_cells.size()); ++index)
        if (!_cells[index]._thumb || _cells[index]._thumb->visible())
            _shown.push_back(index);
    double y = MARGIN;
    for (std::size_t rowStart = 0; rowStart < _shown.size(); rowStart += _columns) {
        const std::size_t rowEnd = std::min(_shown.size(), rowStart + _columns);
        double height = 0;
        for (std::size_t shown = rowStart; shown < rowEnd; ++shown)
            height = std::max(height, cellHeight(_cells[_shown[shown]]));
        _rowTop.push_back(y);
        _rowHeight.push_back(height);
        y += height + MARGIN;
    }
    _gridHeight = _shown.empty() ? 2 * MARGIN : y;
    for (int shown = 0; shown < int(_shown.size()); ++shown)
        if (_cells[_shown[shown]]._thumb)
            placeCell(shown);
}

void ThumbsGrid::placeCell(int shownIndex) {
    _cells[_shown[shownIndex]]._thumb->setPosition(_columnX[shownIndex % _columns], _rowTop[shownIndex / _columns]);
}

// At the top there is nothing to keep: the view stays there, where an item that joins first shows.
std::optional<ThumbsGrid::Anchor> ThumbsGrid::anchorInView() const {
    const double top = -_content->y();
    if (_rowTop.empty() || top <= 0)
        return std::nullopt;
    for (std::size_t shown = std::size_t(rowAt(top)) * _columns; shown < _shown.size(); ++shown)
        if (const Ref<Place>& item = _cells[_shown[shown]]._item)
            return Anchor{item, top - _rowTop[shown / _columns]};
    return std::nullopt;
}

// Rows may have changed their number of columns, their height or their items: the item that stood at the top of the
// view stands there again. An item that has gone leaves the view where it was. The thumbnails there are made before
// the view is held to the grid's end, since names on several lines make the grid taller than the room kept for them.
void ThumbsGrid::keepInView(const std::optional<Anchor>& anchor) {
    if (!anchor)
        return;
    const auto topOfAnchor = [&]() -> std::optional<double> {
        const auto shown = std::ranges::find(_shown, anchor->item, [this](int index) { return _cells[index]._item; });
        if (shown == _shown.end())
            return std::nullopt;
        return _rowTop[std::size_t(shown - _shown.begin()) / _columns] + anchor->offset;
    };
    std::optional<double> top = topOfAnchor();
    if (!top)
        return;
    const bool making = std::exchange(_making, true);
    while (_make && makeThumbsAround(*top)) {
        layOut();
        top = topOfAnchor();
    }
    _making = making;
    const double was = _content->y();
    _content->setY(-std::clamp(*top, 0.0, std::max(0.0, _gridHeight - _height)));
    _scroller->shiftHold(_content->y() - was);
}

void ThumbsGrid::fitScroller() {
    const bool making = std::exchange(_making, true);
    _content->graphics().clear().beginFill(0, 0).drawRect(0, 0, std::max(0.0, _width - 2 * MARGIN), _gridHeight);
    _scroller->setHeight(_height);
    _scroller->setX(_width - _scroller->width());
    _scroller->fit(*this, _content, _gridHeight, _height);
    _making = making;
}

int ThumbsGrid::rowAt(double y) const {
    return std::max(0, int(std::ranges::upper_bound(_rowTop, y) - _rowTop.begin()) - 1);
}

// Around where the content is and where the scroller takes it, which a drag of the bar may set far apart: the rows
// passed over are not made. A name on several lines makes its row taller and pushes the rows below down; the rows in
// view keep their place on the screen.
void ThumbsGrid::makeThumbsInView() {
    if (_making || _rowTop.empty() || !_make)
        return;
    _making = true;
    const bool scrolling = bool(_scroller->scrollTarget());
    double shownTop = -_content->y();
    double goingTop = scrolling ? -_scroller->scrollPosition() : shownTop;
    for (;;) {
        bool grew = makeThumbsAround(shownTop);
        if (goingTop != shownTop)
            grew = makeThumbsAround(goingTop) || grew;
        if (!grew)
            break;
        const int shownRow = rowAt(shownTop);
        const int goingRow = rowAt(goingTop);
        const double shownOffset = shownTop - _rowTop[shownRow];
        const double goingOffset = goingTop - _rowTop[goingRow];
        const double wasGoing = goingTop;
        layOut();
        shownTop = _rowTop[shownRow] + shownOffset;
        goingTop = _rowTop[goingRow] + goingOffset;
        _content->setY(-shownTop);
        fitScroller();
        if (scrolling && _scroller->scrollTarget()) {
            _scroller->setScrollPosition(-goingTop);
            _scroller->shiftHold(wasGoing - goingTop);
        }
    }
    _making = false;
}

// Tells whether a thumbnail made here is taller than the room that its row had.
bool ThumbsGrid::makeThumbsAround(double viewTop) {
    const double top = viewTop - MAKE_AHEAD;
    const double bottom = viewTop + _height + MAKE_AHEAD;
    bool grew = false;
    for (int row = rowAt(top); row < int(_rowTop.size()) && _rowTop[row] < bottom; ++row) {
        const int rowEnd = std::min(int(_shown.size()), (row + 1) * _columns);
        for (int shown = row * _columns; shown < rowEnd; ++shown) {
            if (_cells[_shown[shown]]._thumb)
                continue;
            const Ref<ThumbButton> thumb = makeThumb(_shown[shown]);
            placeCell(shown);
            grew = grew || thumb->height() > _rowHeight[row];
        }
    }
    return grew;
}

} // namespace qb
