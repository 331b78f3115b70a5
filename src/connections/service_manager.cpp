/*
 * Runs at most one connection of each kind. Each kind has its own Slot instantiation, whose static
 * member holds the service together with its starter's handlers; the accessors look into it, and
 * closing empties it. The identity given to RTMP is read once, at its start, so a peer connection
 * that comes up later does not change it.
 */
#include "connections/service_manager.h"

#include "connections/amf_service.h"
#include "connections/hosts.h"
#include "connections/rtmfp_service.h"
#include "connections/rtmp_service.h"
#include "model/events/service_status_event.h"
#include "model/users/user_info.h"

namespace qb {

namespace {

/// One running connection, and the handlers of whoever started it.
template <class Service> class Slot : public Object {
public:
    static inline Ref<Slot> running;

    explicit Slot(HandlersObject handlers) : _handlers(std::move(handlers)) {
        // Bound before init() runs, so an early failure is heard.
        _service->on(ServiceStatusEvent::CONNECT_SUCCESS, this, [this] { _handlers.completeHandler(); });
        _service->on(ServiceStatusEvent::CONNECT_FAILED, this, [this] { _handlers.errorHandler(); });
    }

    static Ref<Service> service() { return running ? running->_service : nullptr; }

    template <class... Args> static void start(const HandlersObject& handlers, const Args&... args) {
        // A second start is ignored along with its handlers.
        if (running)
            return;
        // Set before init(), so that handlers called during it already find the service.
        running = make<Slot>(handlers);
        service()->init(args...);
    }

    static void close() {
        // The local reference keeps the slot alive to the end of the block. A later start() makes
        // a new service, which can be initialized again.
        if (const Ref<Slot> slot = std::exchange(running, nullptr)) {
            // Detached before closing, so a deliberate close does not reach errorHandler.
            slot->_service->off(slot.get());
            slot->_service->close();
        }
    }

private:
    const Ref<Service> _service = make<Service>();
    const HandlersObject _handlers;
};

std::string peerIdentity() {
    const Ref<RTMFPService> peers = ServiceManager::rtmfpService();
    const bool reachable = peers && ServiceManager::connectionReadout != ServiceManager::CONNECTION_READOUT_TYPE_NOP2P;
    // With peer-to-peer ruled out or not started, user 42 is known as "42".
    return reachable ? peers->id() : std::to_string(UserInfo::userId());
}

} // namespace

void ServiceManager::initService(Services service, Callback<> completeHandler, Callback<> errorHandler) {
    const HandlersObject handlers{std::move(completeHandler), std::move(errorHandler)};
    switch (service) {
    case Services::AMF:
        return Slot<AMFService>::start(handlers, Hosts::amf());
    case Services::RTMFP:
        // The readout is reset only for a real start; a repeated call leaves it alone.
        if (!rtmfpService())
            connectionReadout = CONNECTION_READOUT_TYPE_GOOD;
        return Slot<RTMFPService>::start(handlers);
    case Services::RTMP:
        return Slot<RTMPService>::start(handlers, Hosts::rtmp(), UserInfo::userId(), peerIdentity());
    }
}

void ServiceManager::closeService(Services service) {
    switch (service) {
    case Services::AMF:
        return Slot<AMFService>::close();
    case Services::RTMFP:
        return Slot<RTMFPService>::close();
    case Services::RTMP:
        return Slot<RTMPService>::close();
    }
}

Ref<AMFService> ServiceManager::amfService() {
    return Slot<AMFService>::service();
}

Ref<RTMFPService> ServiceManager::rtmfpService() {
    return Slot<RTMFPService>::service();
}

Ref<RTMPService> ServiceManager::rtmpService() {
    return Slot<RTMPService>::service();
}

} // namespace qb
