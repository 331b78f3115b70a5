/*
 * Walks the request once from front to back, with `at` marking the start of the next unread line,
 * and gives back views into the caller's bytes instead of copies, so those bytes must outlive the
 * result. The first thing that does not fit ends the walk with nothing. The input is left
 * untouched, so `HttpRoutes::serveWhole` can then decline the request as well.
 */
#include "service/http/held_request.h"

#include "service/http/request_start.h"

#include <algorithm>
#include <charconv>

namespace qb::service {
namespace {

/// The library's reader refuses a longer line of the head, its CRLF counted.
constexpr std::size_t LONGEST_LINE = 8192;

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

/// The characters of a header's name.
bool isToken(std::string_view name) {
    // An empty name fails, and so does one with a blank in it: "Cookie : a", or a continuation
    // line that starts with a blank, refuses the whole request.
    return !name.empty() && std::ranges::all_of(name, [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
    });
}

/// Sets `field` once; false for a second, or for a value with an escape, which the library's reader decodes.
bool once(std::string_view& field, bool& seen, std::string_view value) {
    // The flag tells a second header, not a filled `field`, because the first may have come with
    // an empty value.
    if (std::exchange(seen, true) || value.find('%') != std::string_view::npos)
        return false;
    field = value;
    return true;
}

} // namespace

std::optional<HeldRequest> heldRequest(std::string_view request) {
    HeldRequest held;
    std::size_t at = 0;
    const auto nextLine = [&]() -> std::optional<std::string_view> {
        const std::size_t end = request.find("\r\n", at);
        // Both characters of the CRLF count, which leaves at most 8190 for the line's text.
        if (end == std::string_view::npos || end + 2 - at > LONGEST_LINE)
            return std::nullopt;
        const std::string_view line = request.substr(at, end - at);
        // A bare line feed ends a line for the library's reader too: this form has none.
        if (line.find('\n') != std::string_view::npos || line.find('\r') != std::string_view::npos)
            return std::nullopt;
        at = end + 2;
        return line;
    };

    const std::optional<std::string_view> requestLine = nextLine();
    if (!requestLine || !requestLine->starts_with("POST "))
        return std::nullopt;
    // "POST /a HTTP/1.1" leaves "/a HTTP/1.1", split at its first space. A second space would land
    // in the version, which then matches neither form.
    const std::string_view rest = requestLine->substr(5);
    const std::size_t space = rest.find(' ');
    if (space == std::string_view::npos)
        return std::nullopt;
    held.target = rest.substr(0, space);
    const std::string_view version = rest.substr(space + 1);
    if (version != "HTTP/1.1" && version != "HTTP/1.0")
        return std::nullopt;
    held.http10 = version == "HTTP/1.0";
    // Only a plain path: queries and escapes are the library's to decode.
    if (!held.target.starts_with('/') || held.target.find_first_of("?#% ") != std::string_view::npos)
        return std::nullopt;

    bool typeSeen = false, cookieSeen = false, connectionSeen = false, lengthSeen = false;
    std::size_t length = 0;
    for (;;) {
        const std::optional<std::string_view> line = nextLine();
        if (!line)
            return std::nullopt;
        if (line->empty())
            break;
        // Headers that no branch below names are still held to this form, then passed over.
        const std::size_t colon = line->find(':');
        if (colon == std::string_view::npos || !isToken(line->substr(0, colon)))
            return std::nullopt;
        const std::string_view name = line->substr(0, colon);
        std::string_view value = line->substr(colon + 1);
        while (!value.empty() && isBlank(value.front()))
            value.remove_prefix(1);
        if (!value.empty() && isBlank(value.back()))
            return std::nullopt;
        if (sameName(name, "Content-Length")) {
            // For an unsigned type `from_chars` takes digits only: "+5", "-5" and a number too
            // large all fail, while "5, 5" stops at the comma, short of the value's end.
            const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), length);
            if (lengthSeen || value.empty() || error != std::errc() || end != value.data() + value.size())
                return std::nullopt;
            lengthSeen = true;
        } else if (sameName(name, "Content-Type")) {
            if (!once(held.contentType, typeSeen, value))
                return std::nullopt;
        } else if (sameName(name, "Cookie")) {
            if (!once(held.cookie, cookieSeen, value))
                return std::nullopt;
        } else if (sameName(name, "Connection")) {
            if (!once(held.connection, connectionSeen, value))
                return std::nullopt;
        } else if (sameName(name, "Range") || sameName(name, "Content-Encoding") ||
                   sameName(name, "Transfer-Encoding") || sameName(name, "Expect")) {
            return std::nullopt;
        }
    }
    // `at` now stands just past the blank line and never beyond the request's size, so the
    // subtraction cannot wrap. With 5 bytes left only a length of 5 passes; a body cut short and
    // bytes after the body are both refused.
    if (!lengthSeen || request.size() - at != length)
        return std::nullopt;
    held.body = request.substr(at);
    return held;
}

} // namespace qb::service
