#pragma once

#include "base/ref.h"

#include <string>
#include <vector>

namespace qb {

class VideoStream;

/// The session's progressive video streams, one for each id. The workplace's teardown empties it.
class VideoStreamManager {
public:
    VideoStreamManager() = delete;

    /// Makes one the first time an id is asked for.
    static Ref<VideoStream> getStream(const std::string& id);
    /// An unregistered stream or id is ignored.
    static void removeStream(const Ref<VideoStream>& stream);
    static void removeStreamById(const std::string& id);
    static void removeAllStreams();
    static std::size_t count();
};

} // namespace qb
