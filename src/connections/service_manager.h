#pragma once

#include "base/callback.h"

#include <string_view>

namespace qb {

class AMFService;
class RTMFPService;
class RTMPService;

enum class Services { AMF, RTMFP, RTMP };

/// Owns the client's three connections.
class ServiceManager {
public:
    ServiceManager() = delete;

    static constexpr std::string_view CONNECTION_READOUT_TYPE_GOOD = "good";
    static constexpr std::string_view CONNECTION_READOUT_TYPE_WEAK = "weak";
    static constexpr std::string_view CONNECTION_READOUT_TYPE_NOP2P = "nop2p";
    static constexpr std::string_view CONNECTION_READOUT_TYPE_POOR = "poor";

    /// One of the four above.
    static inline std::string_view connectionReadout = CONNECTION_READOUT_TYPE_GOOD;

    /// Starts a connection, unless it exists. The handlers hear each success and failure until it is closed.
    static void initService(Services service, Callback<> completeHandler = {}, Callback<> errorHandler = {});
    static void closeService(Services service);

    /// Each is empty before it is started and after it is closed.
    static Ref<AMFService> amfService();
    static Ref<RTMFPService> rtmfpService();
    static Ref<RTMPService> rtmpService();
};

} // namespace qb
