#include "features/activity/ui/activity_content_shower.h"

#include "base/event.h"
#include "features/activity/activity_groups.h"
#include "features/activity/ui/activity_list_renderer.h"
#include "ui/controls/lists/list_of.h"
#include "ui/controls/lists/scroller.h"

#include <algorithm>

namespace qb {
namespace {

/// Rows this far above and below the view are filled too, so that a glide shows no empty row.
constexpr double PAGES_AHEAD = 1;

} // namespace

void ActivityContentShower::build() {
    _list = add<ListOf<ActivityListRenderer, List>>();
    _list->scroll()->on(Event::CHANGE, this, &ActivityContentShower::fillShownRows);
}

void ActivityContentShower::addItems(const ActivityItems& items) {
    _items.insert(_items.end(), items.begin(), items.end());
    ActivityGroups::sortByTime(_items);
    _list->removeAll();
    _list->addItems(ActivityGroups::group(_items), ActivityListRenderer::Filling::WHEN_SHOWN);
    draw();
}

void ActivityContentShower::removeAll() {
    _items.clear();
    _list->removeAll();
}

std::vector<Ref<ActivityListRenderer>> ActivityContentShower::rows() const {
    return _list->items();
}

void ActivityContentShower::draw() {
    _list->setSize(_width, _height);
    fillShownRows();
}

// The rows lie top to bottom. The view covers where the content is now and where the scroller takes it; a scroller
// that moves nothing has no say.
void ActivityContentShower::fillShownRows() {
    const Ref<Scroller>& scroller = _list->scroll();
    const double now = -_list->cont()->y();
    const double next = scroller->scrollTarget() ? -scroller->scrollPosition() : now;
    const double ahead = PAGES_AHEAD * _height;
    const double top = std::min(now, next) - ahead;
    const double bottom = std::max(now, next) + _height + ahead;
    for (int index = firstRowBelow(top); index < _list->length(); ++index) {
        const Ref<ActivityListRenderer> row = _list->itemAt(index);
        if (row->y() > bottom)
            return;
        row->fill();
    }
}

int ActivityContentShower::firstRowBelow(double top) const {
    int first = 0;
    for (int count = _list->length(); count > 0;) {
        const int half = count / 2;
        const Ref<ActivityListRenderer> row = _list->itemAt(first + half);
        if (row->y() + row->height() < top) {
            first += half + 1;
            count -= half + 1;
        } else {
            count = half;
        }
    }
    return first;
}

} // namespace qb
