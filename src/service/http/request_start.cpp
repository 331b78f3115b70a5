#include "service/http/request_start.h"

#include <algorithm>
#include <charconv>

namespace qb::service {
namespace {

/// Where the head ends, the blank line included; either line ending is taken, as the request reader takes both.
std::optional<std::size_t> headLength(std::string_view input) {
    const std::size_t crlf = input.find("\r\n\r\n");
    const std::size_t lf = input.find("\n\n");
    const std::size_t end =
        std::min(crlf == std::string_view::npos ? crlf : crlf + 4, lf == std::string_view::npos ? lf : lf + 2);
    if (end == std::string_view::npos)
        return std::nullopt;
    return end;
}

std::string_view trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

/// The request reader reads a body for these methods even when no length is given: up to the end of the connection.
bool readsBodyAnyway(std::string_view requestLine) {
    const std::string_view method = requestLine.substr(0, requestLine.find(' '));
    return method == "POST" || method == "PUT" || method == "PATCH" || method == "DELETE" || method == "PRI";
}

std::optional<std::size_t> lengthIn(std::string_view text) {
    std::size_t length = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), length);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return length;
}

} // namespace

bool sameName(std::string_view name, std::string_view expected) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    return std::ranges::equal(name, expected, [&](char a, char b) { return lower(a) == lower(b); });
}

std::optional<RequestStart> requestStart(std::string_view input, std::size_t largestHeldBody) {
    const std::optional<std::size_t> head = headLength(input);
    if (!head)
        return std::nullopt;
    const RequestStart streamed{*head, true};
    std::size_t body = 0;
    bool lengthSeen = false;
    std::string_view lines = input.substr(0, *head);
    // The request line comes first; every other line is a header.
    const std::string_view requestLine = lines.substr(0, lines.find('\n'));
    lines.remove_prefix(std::min(lines.size(), lines.find('\n') + 1));
    while (!lines.empty()) {
        const std::size_t lineEnd = std::min(lines.size(), lines.find('\n'));
        const std::string_view line = lines.substr(0, lineEnd);
        lines.remove_prefix(std::min(lines.size(), lineEnd + 1));
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos)
            continue;
        const std::string_view name = line.substr(0, colon);
        const std::string_view value = trimmed(line.substr(colon + 1));
        // A sender who waits for "100 Continue" sends its body only once a worker answers the head.
        if (sameName(name, "Transfer-Encoding") || sameName(name, "Expect"))
            return streamed;
        if (!sameName(name, "Content-Length"))
            continue;
        const std::optional<std::size_t> length = lengthIn(value);
        // What the request reader makes of a length that is not one, or of two that differ, is for it to answer.
        if (!length || (lengthSeen && *length != body))
            return streamed;
        body = *length;
        lengthSeen = true;
    }
    if (body > largestHeldBody || (!lengthSeen && readsBodyAnyway(requestLine)))
        return streamed;
    return RequestStart{*head + body, false};
}

} // namespace qb::service
