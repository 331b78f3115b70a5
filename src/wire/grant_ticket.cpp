/*
 * Makes, reads and checks the short signed text that a page carries. Making a ticket hashes the
 * session id and keys the mac with that digest, so a check needs the digest alone. Parsing looks
 * only at the form: a parsed ticket proves nothing until isSignedBy has accepted its mac. Neither
 * step compares the expiry with a clock or keeps used nonces, so both are up to the caller.
 */
#include "wire/grant_ticket.h"

#include "base/digest.h"
#include "base/text.h"

#include <charconv>

namespace qb {
namespace {

constexpr std::size_t NONCE_BYTES = 16;
constexpr std::size_t MAC_DIGITS = 64;
constexpr std::string_view SEPARATOR = ".";

bool isHex(std::string_view text, std::size_t length) {
    return text.size() == length && text.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

// The number must fill the text to its end: "", "12x", "0", a negative number and one too large
// for Number all give nothing.
template <class Number> std::optional<Number> wholeNumber(std::string_view text) {
    Number number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc{} || end != text.data() + text.size() || number <= 0)
        return {};
    return number;
}

// The path is signed but is no part of the ticket's text, so a checker has to supply the very path
// that the signer used.
std::string macOf(std::string_view sessionDigest, const GrantTicket& ticket, std::string_view path) {
    return hmacSha256Hex(sessionDigest,
                         concat(ticket.user, SEPARATOR, ticket.nonce, SEPARATOR, ticket.expiry, SEPARATOR, path));
}

// Constant time: every byte is looked at, wherever the first difference lies.
bool sameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    unsigned char difference = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

} // namespace

GrantTicket GrantTicket::signedFor(Id user, std::string_view sessionId, std::string_view path, std::int64_t expiry) {
    GrantTicket ticket{user, randomHex(NONCE_BYTES), expiry, {}};
    ticket.mac = macOf(sha256Hex(sessionId), ticket, path);
    return ticket;
}

std::optional<GrantTicket> GrantTicket::parse(std::string_view text) {
    const std::vector<std::string> parts = split(text, SEPARATOR);
    // Sixteen nonce bytes make 32 digits. Upper-case digits are refused, as isHex knows only the
    // lower-case ones.
    if (parts.size() != 4 || !isHex(parts[1], 2 * NONCE_BYTES) || !isHex(parts[3], MAC_DIGITS))
        return {};
    const std::optional<Id> user = wholeNumber<Id>(parts[0]);
    const std::optional<std::int64_t> expiry = wholeNumber<std::int64_t>(parts[2]);
    if (!user || !expiry)
        return {};
    return GrantTicket{*user, parts[1], *expiry, parts[3]};
}

std::string GrantTicket::text() const {
    return concat(user, SEPARATOR, nonce, SEPARATOR, expiry, SEPARATOR, mac);
}

bool GrantTicket::isSignedBy(std::string_view sessionDigest, std::string_view path) const {
    return sameText(mac, macOf(sessionDigest, *this, path));
}

} // namespace qb
