#include "features/files/browser/thumbs_grid.h"

#include "base/text.h"
#include "features/files/browser/thumb_button.h"
#include "ui/controls/lists/scroller.h"

#include <algorithm>
#include <cmath>

namespace qb {

void ThumbsGrid::build() {
    _content = Container::add<Sprite>();
    _scroller = make<Scroller>();
}

void ThumbsGrid::add(const Ref<ThumbButton>& thumb) {
    _thumbs.push_back(thumb);
    _content->addChild(thumb);
}

// Each thumbnail lets go of its parts before the grid takes it off. The children then go from the top, where each
// removal is at the end of the list: thousands of thumbnails leave in linear time.
void ThumbsGrid::clear() {
    for (const Ref<ThumbButton>& thumb : std::exchange(_thumbs, {}))
        thumb->remove();
    _content->removeChildren();
}

void ThumbsGrid::scrollToY(double y) {
    _content->setY(-std::clamp(y, 0.0, std::max(0.0, _gridHeight - _height)));
}

void ThumbsGrid::draw() {
    setClipRect(Rect{0, 0, _width, _height});
    placeThumbs();
    _content->graphics().clear().beginFill(0, 0).drawRect(0, 0, std::max(0.0, _width - 2 * MARGIN), _gridHeight);
    _scroller->setHeight(_height);
    _scroller->setX(_width - _scroller->width());
    _scroller->fit(*this, _content, _gridHeight, _height);
}

// The add thumbnail has no label, and so comes first. A hidden one (the add thumbnail in a mode) keeps no place, so
// that the grid does not open on a gap.
void ThumbsGrid::placeThumbs() {
    std::ranges::stable_sort(_thumbs, [](const Ref<ThumbButton>& a, const Ref<ThumbButton>& b) {
        return compareIgnoringCase(a->label(), b->label()) < 0;
    });
    _content->setX(MARGIN);
    const double usable = _width - 2 * MARGIN;
    if (_thumbs.empty()) {
        _gridHeight = 0;
        return;
    }
    const double thumbWidth = _thumbs.front()->width();
    const int columns = std::max(1, int(usable / thumbWidth));
    const double gap = columns > 1 ? (usable - columns * thumbWidth) / (columns - 1) : 0;
    double x = 0;
    double y = MARGIN;
    double rowHeight = 0;
    for (const Ref<ThumbButton>& thumb : _thumbs) {
        if (!thumb->visible())
            continue;
        if (x > 0 && x + thumb->width() > usable + 0.5) {
            x = 0;
            y += rowHeight + MARGIN;
            rowHeight = 0;
        }
        thumb->setPosition(x, y);
        rowHeight = std::max(rowHeight, thumb->height());
        x = std::floor(x + thumb->width() + gap);
    }
    _gridHeight = y + rowHeight + MARGIN;
}

} // namespace qb
