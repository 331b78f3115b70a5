#pragma once

#include "connections/rtmfp_service.h"
#include "connections/rtmp_service.h"
#include "connections/service_manager.h"
#include "platform/net/net_connection.h"

/// The two connections that a conference can run over. Each is empty while its service is not there.
namespace qb {

inline Ref<NetConnection> channelConnection() {
    const Ref<RTMPService> service = ServiceManager::rtmpService();
    return service ? service->connection() : nullptr;
}

inline Ref<NetConnection> peerConnection() {
    const Ref<RTMFPService> service = ServiceManager::rtmfpService();
    return service ? service->connection() : nullptr;
}

} // namespace qb
