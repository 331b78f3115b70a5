#pragma once

namespace qb {

/// The operations that peers send on their streams.
struct RTMFPServiceMethod {
    RTMFPServiceMethod() = delete;

    static constexpr const char* SEND_INFO = "onInfo";
    static constexpr const char* PING = "onPing";
};

} // namespace qb
