/*
 * Registers streams by id in one list for the whole process, searched from its start, and takes an
 * entry out before telling its stream to remove itself.
 */
#include "features/viewers/video_stream_manager.h"

#include "features/viewers/streams/video_stream.h"

#include <algorithm>
#include <utility>

namespace qb {
namespace {

using Entry = std::pair<std::string, Ref<VideoStream>>;

std::vector<Entry>& streams() {
    static std::vector<Entry> registered;
    return registered;
}

void removeAt(std::vector<Entry>::iterator entry) {
    // This reference keeps the stream alive past the erase, which destroys the entry and leaves
    // the iterator invalid.
    const Ref<VideoStream> stream = entry->second;
    streams().erase(entry);
    stream->remove();
}

} // namespace

Ref<VideoStream> VideoStreamManager::getStream(const std::string& id) {
    const auto found = std::ranges::find(streams(), id, &Entry::first);
    if (found != streams().end())
        return found->second;
    const auto stream = make<VideoStream>();
    streams().emplace_back(id, stream);
    return stream;
}

void VideoStreamManager::removeStream(const Ref<VideoStream>& stream) {
    const auto found = std::ranges::find(streams(), stream, &Entry::second);
    if (found != streams().end())
        removeAt(found);
}

void VideoStreamManager::removeStreamById(const std::string& id) {
    const auto found = std::ranges::find(streams(), id, &Entry::first);
    if (found != streams().end())
        removeAt(found);
}

void VideoStreamManager::removeAllStreams() {
    // The list is emptied before the first remove(), so a stream that calls back into the manager
    // finds no entry and cannot disturb this loop.
    for (const auto& [id, stream] : std::exchange(streams(), {}))
        stream->remove();
}

std::size_t VideoStreamManager::count() {
    return streams().size();
}

} // namespace qb
