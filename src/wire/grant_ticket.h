#pragma once

#include "base/value.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qb {

/// What a page opened in the browser carries in place of the session id: proof, good once and for a few minutes, that
/// the session of `user` sent it to that page.
///
/// Its text is `<user>.<nonce>.<expiry>.<mac>`. The mac is HMAC-SHA256 over the other three and the page's path, keyed
/// by the digest under which the service knows the session, so that neither side needs more than it already holds.
struct GrantTicket {
    Id user = 0;
    /// Hexadecimal digits that make each ticket unique.
    std::string nonce;
    /// Milliseconds since 1970.
    std::int64_t expiry = 0;
    std::string mac;

    /// How long a ticket lasts after it is made.
    static constexpr std::int64_t LIFETIME_MS = 2 * 60 * 1000;

    /// A ticket of `user`'s session `sessionId` for the page at `path`, with a fresh nonce.
    static GrantTicket signedFor(Id user, std::string_view sessionId, std::string_view path, std::int64_t expiry);
    /// Nothing for a text that is not a ticket's.
    static std::optional<GrantTicket> parse(std::string_view text);

    std::string text() const;
    /// Whether the mac is the one that the session known by `sessionDigest` gives for `path`, compared in a time that
    /// does not depend on where they differ.
    bool isSignedBy(std::string_view sessionDigest, std::string_view path) const;
};

} // namespace qb
