// Whose share of a port's connections a connection counts against.
#pragma once

#include <string>
#include <sys/socket.h>

namespace qb::service {

/// The peer's address, but a whole /64 for IPv6, since anyone who has one address there has them all.
std::string holderOf(sockaddr_storage address);

} // namespace qb::service
