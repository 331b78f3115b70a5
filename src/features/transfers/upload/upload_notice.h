#pragma once

#include "base/value.h"

namespace qb {

/// How an upload stands, as the other users hear of it.
enum class UploadNotice { QUEUED, STARTED, ENDED };

void sendUploadNotice(Id taskId, UploadNotice notice);

} // namespace qb
