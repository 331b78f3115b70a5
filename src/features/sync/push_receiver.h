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
    void onDataChange(const Value& push);
    void onRelay(const Value& message);
    void onDrawing(const std::string& name, const Value& push);
    void onUploadStarted(const Value& push);
    void onUploadEnded(const Value& push);
    void onUploadQueued(const Value& push);
    void onUserStatus(const Value& push);
    void onAnnotationRemoved(const std::string& name, const Value& push);
    void onUploadComplete(const FinishedUpload& upload);

    bool _onChannel = false;
};

} // namespace qb
