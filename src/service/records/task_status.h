// The two numbers from which a client derives what a file item is waiting for.
#pragma once

#include "service/media/contents.h"

namespace qb::service {

struct TaskStatus {
    MediaStatus media = MediaStatus::Converted;
    bool uploading = false;

    bool converting() const { return media == MediaStatus::Waiting || media == MediaStatus::Converting; }
    /// `media_status`. A failure shows in the media's own record; for the item it is over.
    int mediaStatus() const { return converting() ? static_cast<int>(media) : 0; }
    /// `status`, where 3 says that nothing is pending.
    int status() const { return converting() || uploading ? 1 : 3; }
};

} // namespace qb::service
