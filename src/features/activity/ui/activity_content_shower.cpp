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
    hearScroll();
}

void ActivityContentShower::addItems(const ActivityItems& items) {
    _items.insert(_items.end(), items.begin(), items.end());
    ActivityGroups::sortByTime(_items);
    _list->removeAll();
    // The rows are filled once they all stand in place, not as each one joins.
    _list->scroll()->off(Event::CHANGE, this);
    for (ActivityItems& group : ActivityGroups::group(_items))
        _list->addItem(std::move(group), ActivityListRenderer::Filling::WHEN_SHOWN);
    hearScroll();
    draw();
}

void ActivityContentShower::hearScroll() {
    _list->scroll()->on(Event::CHANGE, this, &ActivityContentShower::fillShownRows);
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

// The rows lie top to bottom. The view covers where the content is now and where the scroller takes it.
void ActivityContentShower::fillShownRows() {
    const double now = -_list->cont()->y();
    const double next = -_list->scroll()->scrollPosition();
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
