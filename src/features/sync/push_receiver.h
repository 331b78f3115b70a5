#pragma once

#include "base/value.h"
#include "model/fwd.h"

namespace qb {

struct FinishedUpload;

/// Hears the notification channel and the bus for the live synchronisation, and hands each push to whoever applies it.
class PushReceiver : public Object {
public:
    /// Listens on the channel only when there is one.
    void listen();
    void stop();

private:
    void notificationHandler(const Value& push);
    void notificationFromHandler(const Value& message);
    void incomingDrawingHandler(const std::string& name, const Value& push);
    void onUploadStarted(const Value& push);
    void onUploadEnded(const Value& push);
    void remoteQueueUploadHandler(const Value& push);
    void userStatusHandler(const Value& push);
    void onAnnotationRemoved(const std::string& name, const Value& push);
    void uploadHandler(const FinishedUpload& upload);

    bool _onChannel = false;
};

} // namespace qb
