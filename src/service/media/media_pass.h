// Whom a media address was given to. Players and downloads carry no cookie, so the address itself names its viewer and
// proves that the service gave it to him; the media route still asks, at every request, whether he may see it now.
#pragma once

#include "base/value.h"

#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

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

/// The texts of the passes given so far, by token, media and viewer: a pass has one text for its key, which an opened
/// file's media, its rendition and its picture each give its viewer at every opening, and its digest cost more than
/// the rest of the address.
class MediaPassTexts {
public:
    std::string text(const MediaPass& pass, const std::string& key) const;

private:
    /// Past this many they are let go, and made again as they are asked for.
    static constexpr std::size_t MOST_TEXTS = 100'000;

    mutable std::mutex _lock;
    /// The key that the texts were made with.
    mutable std::string _key;
    mutable std::unordered_map<std::string, std::string> _texts;
};

} // namespace qb::service
