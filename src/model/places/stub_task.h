#pragma once

#include "model/places/task.h"

namespace qb {

class FileReference;

/// Stands in a project for a picked file until the service has created the real one. Its id is 0.
class StubTask : public Task {
public:
    StubTask(const std::string& name, const Ref<Project>& target, Ref<FileReference> localFile);

    /// The file to upload.
    Ref<FileReference> file;
};

} // namespace qb
