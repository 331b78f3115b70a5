// A request of the plain form that remote calls take, read from the bytes that the connection holds, head and body,
// without the library's request reader; anything else is left to that reader.
#pragma once

#include <optional>
#include <string_view>

namespace qb::service {

struct HeldRequest {
    std::string_view target;
    /// The values of those headers, as the library's reader would give them; empty when absent.
    std::string_view contentType;
    std::string_view cookie;
    std::string_view connection;
    bool http10 = false;
    std::string_view body;
};

/// `request` is one whole request, as the loop holds it. Nothing unless it is a POST of HTTP/1.1 or 1.0 with a body of
/// the length that it gives, with lines that end in CRLF and none longer than the library takes, and without a header
/// that makes the library answer otherwise than a route does (ranges, encoded bodies), or one of those above twice or
/// with an escape, which the library decodes.
std::optional<HeldRequest> heldRequest(std::string_view request);

} // namespace qb::service
