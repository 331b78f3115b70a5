#pragma once

#include "model/places/task.h"
#include "platform/system/local_file.h"

namespace qb {

/// Stands in a project for a picked file until the service has created the real one. Its id is 0.
class StubTask : public Task {
public:
    StubTask(const std::string& name, const Ref<Project>& target, LocalFile localFile);

    /// The file to upload.
    LocalFile file;
};

} // namespace qb
