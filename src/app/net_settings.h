#pragma once

namespace qb {

/// Which connections the workplace opens. Without the peer service it opens no notification channel either.
struct NetSettings {
    NetSettings() = delete;

    static inline bool rtmfp = true;
    static inline bool rtmp = true;
};

} // namespace qb
