/*
 * Plays one address at a time through a media stream and reports its first metadata record and its
 * failures as events. build() makes that stream and must run before any other method. Records
 * arrive through the stream's client callbacks, failures through its status event, and close()
 * resets what both left behind.
 */
#include "features/viewers/streams/video_stream.h"

#include "features/viewers/video/net/play_status_event.h"
#include "platform/media/media_stream.h"
#include "wire/rtmp/status.h"

namespace qb {

VideoStream::~VideoStream() = default;

void VideoStream::build() {
    _stream = make<MediaStream>();
    _stream->on(MediaStream::NET_STATUS, this, &VideoStream::onStatus);
    _stream->client().add("onMetaData", this, &VideoStream::onMetaData);
    // The service's transmission notices mean nothing to a progressive stream.
    _stream->client().add("startTransmit", this, [] {});
    _stream->client().add("stopTransmit", this, [] {});
}

void VideoStream::playVideo(const std::string& url) {
    close();
    // Set after close(), which clears it.
    _url = url;
    play(url);
}

// Called directly, it keeps the earlier url() and metadata.
void VideoStream::play(const std::string& url) {
    if (_removed)
        return;
    _opened = true;
    _stream->play(url);
}

void VideoStream::close() {
    _opened = false;
    _stream->close();
    _metaData = Value();
    _url.clear();
}

void VideoStream::remove() {
    close();
    _removed = true;
    _stream->off(this);
    _stream->client().clear();
}

// Only the first record of an address counts.
void VideoStream::onMetaData(const Value& record) {
    if (!_metaData.isUndefined())
        return;
    _metaData = record;
    dispatchEvent(METADATA);
}

void VideoStream::onStatus(const RtmpStatus& status) {
    if (status.code == RtmpStatus::PLAY_STREAM_NOT_FOUND) {
        // Closing before the dispatch lets a listener start another address without this close()
        // stopping it.
        close();
        dispatchEvent(PlayStatusEvent::VIDEO_NOT_FOUND);
    } else if (status.code == RtmpStatus::PLAY_FAILED) {
        close();
        dispatchEvent(PlayStatusEvent::VIDEO_PLAY_FAILED);
    }
}

} // namespace qb
