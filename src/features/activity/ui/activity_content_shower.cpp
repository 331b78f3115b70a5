#include "features/activity/ui/activity_content_shower.h"

#include "features/activity/activity_groups.h"
#include "features/activity/ui/activity_list_renderer.h"
#include "ui/controls/lists/list_of.h"

namespace qb {

void ActivityContentShower::build() {
    _list = add<ListOf<ActivityListRenderer, List>>();
}

void ActivityContentShower::addItems(const ActivityItems& items) {
    _items.insert(_items.end(), items.begin(), items.end());
    ActivityGroups::sortByTime(_items);
    _list->removeAll();
    for (ActivityItems& group : ActivityGroups::group(_items))
        _list->addItem(std::move(group));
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
}

} // namespace qb
