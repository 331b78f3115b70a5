#pragma once

#include "base/value.h"
#include "model/fwd.h"

#include <optional>

namespace qb {

/// Who uploads into which file. It keeps `hasUpload` and `hasActiveUpload` true to that, from file up to workspace.
class TaskUploadsController {
public:
    TaskUploadsController() = delete;

    struct Record {
        Id from = 0;
        /// Running, rather than queued.
        bool isActive = false;
    };

    static void addUpload(const Ref<Task>& task, Id from, bool isActive = false);
    static void removeUploadFrom(const Ref<Task>& task, Id from);
    static void removeUploads(const Ref<Task>& task);

    /// For a file that the client has not loaded yet.
    static void addUnknownUpload(Id taskId, Id from, bool isActive = false);
    static std::optional<Record> getUnknownUpload(Id taskId);
    static void removeUnknownUpload(Id taskId);

    static void removeAllUploadsFrom(Id from);
    /// These three leave the flags as they are.
    static void removeAllUploads();
    static void removeAllUnknownUploads();
    static void removeAll();
};

} // namespace qb
