#pragma once

#include "base/value.h"
#include "features/transfers/uploader.h"
#include "model/fwd.h"

namespace qb {

/// One file that waits in the upload queue, or is on its way.
class Upload : public Object {
public:
    Upload(Ref<Uploader> uploader, std::string id, std::string sourceName, Ref<Task> data = {}, std::string host = {},
           HttpFields params = {}, bool blocker = false)
        : uploader(std::move(uploader)), id(std::move(id)), sourceName(std::move(sourceName)), data(std::move(data)),
          host(std::move(host)), params(std::move(params)), blocker(blocker) {}

    /// The id of an upload into that version of a file.
    static std::string idFor(Id versionId) { return "subtask_" + std::to_string(versionId); }

    /// Lets go of what it holds, once it has left the queue.
    void remove();

    Ref<Uploader> uploader;
    std::string id;
    /// The name of the stored object, without its account's folder.
    const std::string sourceName;
    Ref<Task> data;
    std::string host;
    HttpFields params;
    const bool blocker;
};

} // namespace qb
