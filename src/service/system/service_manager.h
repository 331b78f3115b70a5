// Tells the system's service manager how the service stands, as a unit of Type=notify expects.
#pragma once

#include <string_view>

namespace qb::service {

/// Sends a state such as "READY=1" or "STOPPING=1" to the socket in NOTIFY_SOCKET; nothing when no manager asks.
void tellServiceManager(std::string_view state);

} // namespace qb::service
