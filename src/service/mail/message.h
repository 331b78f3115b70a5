// The text of an outgoing mail: its headers, which no caller's text can add to, and its body.
#pragma once

#include <cstdint>
#include <string>

namespace qb::service {

struct Mail;

/// Lines end in "\n"; the body is kept as given. `from` is an address.
std::string composeMessage(const Mail& mail, const std::string& from, std::int64_t nowMs);
/// With every line ending in CR LF, as SMTP carries it.
std::string withCrLf(const std::string& text);
/// An address that can stand in an SMTP envelope: no spaces, angle brackets or control characters, and one "@".
bool isEnvelopeAddress(const std::string& address);

} // namespace qb::service
