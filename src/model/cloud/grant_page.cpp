#include "model/cloud/grant_page.h"

#include "base/clock.h"
#include "base/text.h"
#include "wire/grant_ticket.h"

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

/// What follows the origin, up to the query.
std::string pathOf(std::string_view address, std::size_t originSize) {
    const std::string_view rest = address.substr(originSize);
    const std::string_view path = rest.substr(0, rest.find_first_of("?#"));
    return path.empty() ? "/" : std::string(path);
}

} // namespace

std::string grantPageAddress(std::string_view grantUrl, std::string_view serviceUrl, Id user,
                             std::string_view sessionId) {
    const std::string service = originOf(serviceUrl);
    std::string address = concat(grantUrl.starts_with('/') ? service : "", grantUrl);
    if (service.empty() || originOf(address) != service)
        return address;
    const auto expiry = static_cast<std::int64_t>(Clock::now()) + GrantTicket::LIFETIME_MS;
    const GrantTicket ticket = GrantTicket::signedFor(user, sessionId, pathOf(address, service.size()), expiry);
    return concat(address, containsText(address, "?") ? "&" : "?", SESSION_KEY, "=", percentEncoded(ticket.text()));
}

} // namespace qb
