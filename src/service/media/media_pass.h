// Whom a media address was given to. Players and downloads carry no cookie, so the address itself names its viewer and
// proves that the service gave it to him; the media route still asks, at every request, whether he may see it now.
#pragma once

#include "base/value.h"

#include <optional>

namespace qb::service {

struct MediaPass {
    std::string token;
    /// The media item through which the viewer sees the content: copies share a token, not their places.
    Id media = 0;
    Id viewer = 0;

    /// "<media>-<viewer>-<proof>", a component of the address's path, in the letters "a" to "p" alone: players
    /// choose a video's quality by rewriting every "100" in its address, which must therefore hold no digit but in
    /// its host, its port and its file's name.
    std::string text(const std::string& key) const;
    /// Empty unless `text` is what `text(key)` gives for that token.
    static std::optional<MediaPass> read(const std::string& key, const std::string& token, const std::string& text);
};

} // namespace qb::service
