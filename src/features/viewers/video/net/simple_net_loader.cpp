/*
 * Replaces one stream with the next, unsubscribing from the old one before closing it.
 */
#include "features/viewers/video/net/simple_net_loader.h"

#include "features/viewers/video/net/simple_net_stream.h"

namespace qb {

SimpleNetLoader::~SimpleNetLoader() {
    kill();
}

void SimpleNetLoader::setUrl(const std::string& url) {
    kill();
    _stream = makeStream();
    dispatchEvent(NET_STREAM_CREATED);
    // Tested after the announcement, since a handler may have called kill, and makeStream may
    // return nothing.
    if (_stream)
        _stream->play(url);
}

Ref<SimpleNetStream> SimpleNetLoader::makeStream() const {
    return make<SimpleNetStream>();
}

void SimpleNetLoader::kill() {
    if (const Ref<SimpleNetStream> stream = std::exchange(_stream, nullptr)) {
        stream->off(this);
        stream->close();
    }
}

} // namespace qb
