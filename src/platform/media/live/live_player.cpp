/*
 * Tags are queued under a lock by push and endVideo, and a worker thread takes them in batches to
 * decode. Sound goes to a jitter buffer that the speaker plays, and at most one decoded picture a
 * batch goes to the feed.
 */
#include "platform/media/live/live_player.h"

#include "platform/media/picture/picture_feed.h"

namespace qb {

LivePlayer::LivePlayer(PictureFeed& feed) : _feed(feed), _thread(std::bind_front(&LivePlayer::work, this)) {}

LivePlayer::~LivePlayer() {
    Speaker::instance().remove(_sound);
}

void LivePlayer::push(FlvTag tag) {
    // The buffer joins the speaker at the first sound tag, so a stream without sound never adds
    // one.
    if (tag.type == FlvTagType::AUDIO && !std::exchange(_sounding, true))
        Speaker::instance().add(_sound);
    _bytesReceived += std::ssize(tag.data);
    if (!tag.isCodecHeader()) {
        _firstTimestamp = _firstTimestamp.value_or(tag.timestamp);
        _lastTimestamp = std::max(_lastTimestamp, tag.timestamp);
    }
    enqueue(std::move(tag));
}

void LivePlayer::enqueue(FlvTag tag) {
    std::lock_guard lock(_mutex);
    // Pictures that still wait when a key frame comes would never be shown.
    if (tag.isKeyFrame())
        std::erase_if(_tags, [](const FlvTag& old) { return old.type == FlvTagType::VIDEO && !old.isCodecHeader(); });
    _tags.push_back(std::move(tag));
    _arrived.notify_one();
}

void LivePlayer::setPaused(bool paused) {
    _paused = paused;
    if (paused)
        _sound.clear();
}

void LivePlayer::work(std::stop_token stop) {
    std::unique_lock lock(_mutex);
    while (_arrived.wait(lock, stop, [this] { return !_tags.empty(); })) {
        // The whole queue is taken at once and the lock released, so that push need not wait for
        // decoding.
        const std::vector<FlvTag> tags = std::exchange(_tags, {});
        lock.unlock();
        playSound(tags);
        playPictures(tags, stop);
        lock.lock();
    }
}

void LivePlayer::playSound(const std::vector<FlvTag>& tags) {
    for (const FlvTag& tag : tags)
        if (tag.type == FlvTagType::AUDIO)
            _soundDecoder.decode(tag, [this](FramePtr sound) {
                // Sound is decoded even while paused, which keeps the decoder in step with the
                // stream; only the result is discarded.
                if (!_paused)
                    _sound.push(_resampler.convert(*sound));
            });
}

void LivePlayer::playPictures(const std::vector<FlvTag>& tags, std::stop_token stop) {
    FramePtr newest;
    for (const FlvTag& tag : tags) {
        if (tag.type != FlvTagType::VIDEO || stop.stop_requested())
            continue;
        if (tag.isEndOfVideo()) {
            _pictureDecoder.interrupt();
            // A picture decoded earlier in this batch must not reappear after the feed was
            // emptied.
            newest.reset();
            _feed.publish(nullptr);
            continue;
        }
        _pictureDecoder.decode(tag, [&](FramePtr picture) {
            // Each picture that replaces an unshown one counts that one as dropped: three decoded
            // in a batch make two drops.
            if (std::exchange(newest, std::move(picture)))
                _feed.countDropped();
        });
    }
    if (newest && !_paused)
        _feed.publish(std::move(newest));
}

} // namespace qb
