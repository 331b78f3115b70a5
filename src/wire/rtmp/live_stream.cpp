/*
 * Passes each published tag to the subscribers whose gate admits it, and keeps what a late one
 * needs to start decoding. Publishing first updates that memory: metadata, codec headers and the
 * frames since the last key frame. Joining, or turning a kind back on, replays from it. The
 * subscribers are held as plain pointers, so each must stay at its address until it is removed or
 * the stream ends or hands it over.
 */
#include "wire/rtmp/live_stream.h"

#include "base/lists.h"

namespace qb {

namespace {

constexpr std::size_t CONGESTED_BYTES = 1 << 20;
constexpr std::size_t MAX_FRAME_BYTES = 4 << 20;

void deliver(const Subscriber& subscriber, const FlvTag& tag) {
    subscriber.sink->send(RtmpMessage::fromTag(tag, subscriber.streamId));
}

} // namespace

void RtmpSink::sendStatus(std::uint32_t streamId, std::string_view code) {
    send(RtmpCommand::status(streamId, code).toMessage());
}

bool RtmpSink::congested() const {
    return queuedBytes() > CONGESTED_BYTES;
}

// Stores the new wish and looks at the old one: only a change from off to on gives true, since
// only then has the receiver missed something to be sent again.
bool TagGate::obey(const RtmpCommand& command) {
    const bool wanted = command.arguments[0].truthy();
    const bool had = std::exchange(command.name == RtmpCommand::RECEIVE_VIDEO ? video : audio, wanted);
    return wanted && !had;
}

bool TagGate::admits(const FlvTag& tag, bool congested) {
    if (tag.type == FlvTagType::SCRIPT)
        return true;
    if (!(tag.type == FlvTagType::AUDIO ? audio : video))
        return false;
    // Headers and the end of video pass even under congestion, because later frames depend on
    // them. An unwanted kind has already been refused above, headers included.
    if (tag.isCodecHeader() || tag.isEndOfVideo())
        return true;
    if (tag.type == FlvTagType::AUDIO)
        return !congested;
    // Once one frame is dropped, those that build on it are useless, so the gate stays shut until
    // a key frame arrives without congestion. A key frame that meets congestion is dropped too.
    awaitsKeyFrame = congested || (awaitsKeyFrame && !tag.isKeyFrame());
    return !awaitsKeyFrame;
}

void LiveStream::add(Subscriber& subscriber) {
    _subscribers.push_back(&subscriber);
    subscriber.sink->send(RtmpMessage::control(RtmpControlEvent::STREAM_BEGIN, subscriber.streamId));
    subscriber.sink->sendStatus(subscriber.streamId, RtmpStatus::PLAY_START);
    if (_metadata)
        deliver(subscriber, *_metadata);
    if (subscriber.gate.audio && _audioHeader)
        deliver(subscriber, *_audioHeader);
    if (subscriber.gate.video)
        primeVideo(subscriber);
}

void LiveStream::remove(const Subscriber& subscriber) {
    std::erase(_subscribers, &subscriber);
}

bool LiveStream::has(const Subscriber& subscriber) const {
    return contains(_subscribers, &subscriber);
}

void LiveStream::publish(const FlvTag& tag) {
    remember(tag);
    // admits() changes the gate, so it is asked just once for each tag and subscriber.
    for (Subscriber* subscriber : _subscribers)
        if (subscriber->gate.admits(tag, subscriber->sink->congested()))
            deliver(*subscriber, tag);
}

// The list is emptied before anyone is told, so the loop walks a copy that changes to _subscribers
// cannot disturb.
void LiveStream::end() {
    for (const Subscriber* subscriber : std::exchange(_subscribers, {}))
        subscriber->sink->sendStatus(subscriber->streamId, RtmpStatus::PLAY_UNPUBLISH_NOTIFY);
}

void LiveStream::handOver(LiveStream& successor) {
    for (Subscriber* subscriber : std::exchange(_subscribers, {})) {
        // Frames of the new publication do not build on those of the old one, so each gate waits
        // for a key frame.
        subscriber->gate.awaitsKeyFrame = true;
        successor._subscribers.push_back(subscriber);
    }
}

void LiveStream::switchReception(Subscriber& subscriber, const RtmpCommand& command, const LiveStream* stream) {
    // The gate obeys before the stream is looked at, so the choice is kept even without a stream
    // and counts when add() comes later.
    if (!subscriber.gate.obey(command) || !stream || !stream->has(subscriber))
        return;
    if (command.name == RtmpCommand::RECEIVE_VIDEO)
        stream->primeVideo(subscriber);
    else if (stream->_audioHeader)
        deliver(subscriber, *stream->_audioHeader);
}

void LiveStream::remember(const FlvTag& tag) {
    if (tag.isMetadata()) {
        _metadata = tag;
    } else if (tag.type == FlvTagType::AUDIO && tag.isCodecHeader()) {
        _audioHeader = tag;
    } else if (tag.isCodecHeader()) {
        _videoHeader = tag;
        // The kept frames belong to the former configuration and could not be decoded with the new
        // one.
        forgetFrames();
    } else if (tag.isEndOfVideo()) {
        forgetFrames();
    } else if (tag.type == FlvTagType::VIDEO) {
        rememberFrame(tag);
    }
}

void LiveStream::rememberFrame(const FlvTag& tag) {
    if (tag.isKeyFrame())
        forgetFrames();
    else if (_frames.empty())
        return;
    // The total grows even when the frame is not kept. With 4,000,000 bytes held, a frame of
    // 300,000 passes the limit of 4,194,304, and the total then stays above it until the next key
    // frame. So no later, smaller frame slips in after a gap. The key frame itself is kept
    // whatever its size.
    _frameBytes += sizeof tag + tag.data.size();
    if (_frames.empty() || _frameBytes <= MAX_FRAME_BYTES)
        _frames.push_back(tag);
}

void LiveStream::forgetFrames() {
    _frames.clear();
    _frameBytes = 0;
}

void LiveStream::primeVideo(Subscriber& subscriber) const {
    if (_videoHeader)
        deliver(subscriber, *_videoHeader);
    for (const FlvTag& frame : _frames)
        deliver(subscriber, frame);
    // With no frames, or with a run cut short by the limit, the next live frame would lack its
    // predecessors, so the gate waits for a key frame.
    subscriber.gate.awaitsKeyFrame = _frames.empty() || _frameBytes > MAX_FRAME_BYTES;
}

} // namespace qb
