#pragma once

#include <string>
#include <string_view>

namespace qb {

/// The address at which the browser opens the page that grants access to a cloud store.
///
/// `serviceUrl` is any address of the service, and a `grantUrl` that is only a path lies there too. The session id is
/// added for a page on the service's own host, and for no other.
std::string grantPageAddress(std::string_view grantUrl, std::string_view serviceUrl, std::string_view sessionId);

} // namespace qb
