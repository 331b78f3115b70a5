#pragma once

#include "connections/rtmp_notifier_type.h"
#include "connections/rtmp_service.h"
#include "connections/rtmp_service_method.h"
#include "connections/service_manager.h"
#include "model/fwd.h"

namespace qb {

/// A message that another client relayed: the record of `ServiceStatusEvent::NOTIFICATION_FROM`.
struct RTMPRelayMessage {
    /// Implicit, so that a listener can take this in place of the record.
    RTMPRelayMessage(const Value& record);

    std::string type;
    /// Stamped by the service.
    Id from;
    Value data;
};

/// The notification channel as the features use it. A workplace may run without one; then all of this does nothing.
class Channel {
public:
    Channel() = delete;

    /// Whether what is sent now will reach the server.
    static bool isUp();

    /// Invokes an operation whose first argument is the signed-in user's id as text, and expects no answer.
    static void send(const std::string& operation, std::vector<Value> furtherArguments);
    /// Relays a message of an `RTMPNotifierType` to other users' clients.
    static void notifyOthers(const std::string& type, const std::vector<Id>& recipients, const Value& data);
    /// Reports a place as seen, perhaps only as far as the marks of those colours go.
    static void feedDelete(const Place& place, const std::vector<std::string>& colors = {});
    /// The colours of the marks that go when a file is looked at: its new comments wait until they are scrolled to.
    static const std::vector<std::string>& seenFileColors();
    /// Stores the user's star on a place.
    static void setFlag(const Place& place, bool flag);

    /// As `EventDispatcher::on` and `off`, for the pushes of the present channel.
    template <class... Args> static void on(Args&&... args) {
        if (const Ref<RTMPService> service = ServiceManager::rtmpService())
            service->on(std::forward<Args>(args)...);
    }
    template <class... Args> static void off(Args&&... args) {
        if (const Ref<RTMPService> service = ServiceManager::rtmpService())
            service->off(std::forward<Args>(args)...);
    }
};

} // namespace qb
