/*
 * Tells the other users how a task's upload stands by two flags: QUEUED sends true and false,
 * STARTED true and true, ENDED false and false.
 */
#include "features/transfers/upload/upload_notice.h"

#include "connections/channel.h"
#include "connections/rtmp_service_method.h"

namespace qb {

void sendUploadNotice(Id taskId, UploadNotice notice) {
    Channel::send(RTMPServiceMethod::UPLOAD_NOTIFIER,
                  {std::to_string(taskId), notice != UploadNotice::ENDED, notice == UploadNotice::STARTED});
}

} // namespace qb
