/*
 * Adds the files of an import's answer to the local project, and adds nothing when the answer
 * holds no project or the target is null.
 */
#include "features/navigator/cloud/imported_files.h"

#include "connections/amf_result.h"
#include "connections/amf_service_status.h"
#include "features/transfers/project_files.h"
#include "model/places/project.h"
#include "model/places/task.h"

namespace qb {

void mergeImportedFiles(const AMFResult& answer, const Ref<Project>& target) {
    if (!answer.ok())
        return void(AMFServiceStatus::showStatus(answer.statusCode, answer.statusMessage));
    const Ref<Project> imported = answer.data.as<Project>();
    if (!imported || !target)
        return;
    for (const Ref<Task>& task : imported->tasks) {
        // Ids are compared because the answer brings its own task objects, even for files already
        // held.
        const bool held = std::ranges::any_of(target->tasks, [&](const Ref<Task>& own) { return own->id == task->id; });
        if (held)
            continue;
        task->setIsNew(true);
        addToProject(task, target);
    }
}

} // namespace qb
