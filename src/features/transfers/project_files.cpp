#include "features/transfers/project_files.h"

#include "base/lists.h"
#include "base/messenger.h"
#include "features/transfers/task_uploads_controller.h"
#include "model/events/place_event.h"
#include "model/places/project.h"
#include "model/places/task.h"

namespace qb {

void addToProject(const Ref<Task>& task, const Ref<Project>& project) {
    task->project = project;
    task->role = project->role;
    project->tasks.push_back(task);
    sortByName(project->tasks);
    // A file that still waits for its creation is announced too, so that it shows at once wherever files are listed.
    Messenger::dispatchEvent(PlaceEvent::ADD_TASK, task);
}

void removeFromProject(const Ref<Task>& task) {
    TaskUploadsController::removeUploads(task);
    if (task->project)
        removeFirst(task->project->tasks, task);
    Messenger::dispatchEvent(PlaceEvent::REMOVE_TASK, task);
}

} // namespace qb
