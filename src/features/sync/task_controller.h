#pragma once

#include "base/value.h"
#include "model/fwd.h"

#include <functional>
#include <limits>

namespace qb {

/// Applies the changes of files to the store, the navigator and the browser of FILES: those that the service pushes,
/// the progress of the user's own uploads, and the files that copies, uploads and imports bring.
class TaskController {
public:
    TaskController() = delete;

    /// Means that a change leaves the file's status as it is.
    static constexpr double NO_STATUS = std::numeric_limits<double>::quiet_NaN();

    /// A "task" change record: "add", "change", "remove" or "progress".
    static void doAction(const Value& record);
    /// Keeps a change that concerns a file whose addition is being fetched, such as a new comment or a finished
    /// conversion, and applies it once the file is there; false when the file is not being fetched.
    static bool holdWhileFetched(Id taskId, std::function<void()> change);
    static void addTask(const Ref<Task>& task, const Ref<Project>& project);
    static void removeTask(const Ref<Task>& task);
    /// Announces the removal once, with the last file. The list is not empty.
    static void removeTasks(const Tasks& tasks);
    static void changeTask(const Ref<Task>& task, const std::string& name, const std::string& preview,
                           bool isNewFile = false, unsigned mediaStatus = 0, double status = NO_STATUS);
    /// Cancels the signed-in user's uploads into every version of the file.
    static void removeOurUploads(const Ref<Task>& task);
    static void reset();
};

} // namespace qb
