// How much of a request an HTTP port's loop reads before a worker serves it: the head, and the body too when it is
// small and its length known, so that no worker waits on a client that announced a small body and then fell silent.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace qb::service {

struct RequestStart {
    /// Bytes from the start of the input that the loop holds before it hands the request over.
    std::size_t held = 0;
    /// The body is too large to hold, or of a length not known yet: a worker reads it as it comes.
    bool streamsBody = false;
};

/// Header names compare without regard to case; they are ASCII, so without the locale's `tolower`, a call of the
/// library for each character.
bool sameName(std::string_view name, std::string_view expected);

/// Nothing while the head of the request at the start of `input` is incomplete.
std::optional<RequestStart> requestStart(std::string_view input, std::size_t largestHeldBody);

} // namespace qb::service
