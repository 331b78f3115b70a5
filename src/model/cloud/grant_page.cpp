#include "model/cloud/grant_page.h"

#include "base/text.h"

namespace qb {
namespace {

constexpr std::string_view SESSION_KEY = "ZEZURO_DI";

/// The scheme, host and port.
std::string originOf(std::string_view url) {
    static constexpr std::string_view SCHEME_END = "://";
    const std::size_t scheme = url.find(SCHEME_END);
    if (scheme == std::string_view::npos)
        return {};
    return toLowerCase(url.substr(0, url.find_first_of("/?#", scheme + SCHEME_END.size())));
}

} // namespace

std::string grantPageAddress(std::string_view grantUrl, std::string_view serviceUrl, std::string_view sessionId) {
    const std::string service = originOf(serviceUrl);
    std::string address = concat(grantUrl.starts_with('/') ? service : "", grantUrl);
    if (service.empty() || originOf(address) != service)
        return address;
    return concat(address, containsText(address, "?") ? "&" : "?", SESSION_KEY, "=", percentEncoded(sessionId));
}

} // namespace qb
