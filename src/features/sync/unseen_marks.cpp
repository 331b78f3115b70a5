#include "features/sync/unseen_marks.h"

#include "connections/channel.h"
#include "features/navigator/data_menu.h"
#include "model/places/place.h"
#include "model/places/task.h"

namespace qb {
namespace {

/// The item and the places above it up to the workspace.
template <class Mark> void markUpward(const Ref<Place>& item, Mark mark) {
    for (Ref<Place> place = item; place && place->itemType != DataType::ACCOUNT; place = place->parent())
        mark(*place);
}

} // namespace

void UnseenMarks::markChanged(const Ref<Place>& item) {
    markUpward(item, [](Place& place) { place.setIsChanged(true); });
}

void UnseenMarks::markNew(const Ref<Place>& item) {
    markUpward(item, [](Place& place) { place.setIsNew(true); });
}

// What comes while the file is open counts as seen, but its new comments only once the user scrolls to them.
void UnseenMarks::reportSeen(const Place& item) {
    if (item.itemType == DataType::TASK)
        return Channel::feedDelete(item, Channel::seenFileColors());
    Channel::feedDelete(item);
}

bool UnseenMarks::isSelectedTask(const Ref<Task>& task) {
    const Ref<DataMenu> navigator = DataMenu::current();
    return task && navigator && navigator->selectedTask() == task;
}

void UnseenMarks::seenOrChanged(const Ref<Task>& task) {
    if (isSelectedTask(task))
        reportSeen(*task);
    else
        markChanged(task);
}

} // namespace qb
