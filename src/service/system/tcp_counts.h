// What the kernel counts on a TCP connection.
#pragma once

#include <cstdint>
#include <optional>

namespace qb::service {

/// The bytes that have come in on that connection since it opened, or nothing when it is not one.
std::optional<std::uint64_t> bytesReceived(int socket);

} // namespace qb::service
