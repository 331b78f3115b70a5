/*
 * Small helpers for places: the navigator's type picks which listing flag counts, a record
 * overwrites the flags that it carries, and a project's files lose their uploads.
 */
#include "features/sync/place_sync.h"

#include "features/navigator/data_menu.h"
#include "features/sync/change_record.h"
#include "features/sync/task_controller.h"
#include "features/transfers/task_uploads_controller.h"
#include "model/places/project.h"
#include "model/places/task.h"

namespace qb {

bool PlaceSync::isListed(const DataMenu& navigator, const Place& place) {
    return navigator.type() == DataMenu::TYPE_CALENDAR ? place.isCalendar : place.isFile;
}

void PlaceSync::applyListing(Place& place, const Value& record) {
    // Tested first, so that a record without the flag is not read as one that clears it.
    if (ChangeRecord::has(record, "isFile"))
        place.isFile = ChangeRecord::flag(record, "isFile");
    if (ChangeRecord::has(record, "isCalendar"))
        place.isCalendar = ChangeRecord::flag(record, "isCalendar");
}

void PlaceSync::dropUploads(const Project& project) {
    // Walks a copy of the list, which keeps the loop valid should a call change the project's own.
    for (const Ref<Task>& task : Tasks(project.tasks)) {
        TaskController::removeOurUploads(task);
        TaskUploadsController::removeUploads(task);
    }
}

} // namespace qb
