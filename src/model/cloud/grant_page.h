#pragma once

#include "base/value.h"

#include <string>
#include <string_view>

namespace qb {

/// The address at which the browser opens the page that grants access to a cloud store.
///
/// `serviceUrl` is any address of the service, and a `grantUrl` that is only a path lies there too. A page on the
/// service's own host gets a one-time ticket of `user`'s session, and no other page does. The session id itself never
/// goes into the address, which ends up on a command line and in the browser's history.
std::string grantPageAddress(std::string_view grantUrl, std::string_view serviceUrl, Id user,
                             std::string_view sessionId);

} // namespace qb
