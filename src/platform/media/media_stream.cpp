/*
 * Gives one interface to three kinds of media: `_recording` plays an address, `_live` plays tags
 * that come over `_net`, and `_publisher` sends them. `play`, `publish` and `close` first end
 * whatever runs through `stopMedia`. Both players are given the same `_feed`, which outlasts each
 * of them, so a picture can stay while the next one is awaited. Volume, pause and devices are
 * remembered here, because the object that needs them may be made later.
 */
#include "platform/media/media_stream.h"

#include "platform/media/camera.h"
#include "platform/media/live/live_player.h"
#include "platform/media/live/publisher.h"
#include "platform/media/microphone.h"
#include "platform/media/picture/picture_feed.h"
#include "platform/media/playback/http_playback.h"

namespace qb {

namespace {

// The player reads no further ahead than two seconds, so it would wait in vain for more.
constexpr double LONGEST_BUFFER_TIME = 1.5;

} // namespace

MediaStream::MediaStream() : _feed(std::make_unique<PictureFeed>()) {}

MediaStream::MediaStream(Ref<NetConnection> connection, std::string_view peerID) : MediaStream() {
    _net = make<NetStream>(std::move(connection), peerID);
    _net->on(NetStream::NET_STATUS, this, &MediaStream::onNetStatus);
    _net->on(NetStream::TAG, this, &MediaStream::onTag);
}

// The players were given the feed, so they end before it is emptied and destroyed.
MediaStream::~MediaStream() {
    stopMedia();
    _feed->publish(nullptr);
}

void MediaStream::play(const std::string& source) {
    stopMedia();
    // On a connection the live player comes only with the first tag and then takes this value, so
    // a `pause` called in between still holds.
    _paused = false;
    if (_net)
        _net->play(source);
    else
        playAddress(source);
}

void MediaStream::playAddress(const std::string& url) {
    _recording = make<HttpPlayback>(url, *_feed,
                                    HttpPlayback::Listener{.opened = {this, &MediaStream::onOpened},
                                                           .seeked = {this, [this] { dispatchEvent(SEEKED); }},
                                                           .ended = {this, &MediaStream::onEnded},
                                                           .failed = {this, &MediaStream::announce}});
    _recording->setVolume(_volume);
    _recording->setBufferTime(_bufferTime);
}

void MediaStream::pause() {
    setPaused(true);
}

void MediaStream::resume() {
    setPaused(false);
}

void MediaStream::setPaused(bool paused) {
    _paused = paused;
    if (_recording)
        _recording->setPaused(paused);
    if (_live)
        _live->setPaused(paused);
}

void MediaStream::seek(double seconds) {
    // NaN and infinity are ignored, and a negative time means the start: -3 becomes 0.
    if (_recording && std::isfinite(seconds))
        _recording->seek(std::max(0.0, seconds));
}

void MediaStream::close() {
    stopMedia();
    // Only `close` drops the devices. `stopMedia` leaves them, so that they carry over from one
    // publication to the next.
    _camera = nullptr;
    _microphone = nullptr;
    _feed->publish(nullptr);
    if (_net)
        _net->close();
}

void MediaStream::stopMedia() {
    // The member is already null while `stop` runs, so that anything called from there finds no
    // recording; the local `Ref` keeps the object alive until it returns.
    if (const Ref<HttpPlayback> recording = std::exchange(_recording, nullptr))
        recording->stop();
    _live.reset();
    _publisher.reset();
}

double MediaStream::time() const {
    return _recording ? _recording->time() : _live ? _live->time() : 0;
}

bool MediaStream::seekPending() const {
    return _recording && _recording->seeking();
}

int64_t MediaStream::bytesLoaded() const {
    return _recording ? _recording->download().loaded() : _live ? _live->bytesReceived() : 0;
}

int64_t MediaStream::bytesTotal() const {
    return _recording ? _recording->download().total() : 0;
}

double MediaStream::currentFPS() const {
    return _feed->framesPerSecond();
}

int64_t MediaStream::droppedFrames() const {
    return _feed->dropped();
}

void MediaStream::setVolume(double volume) {
    // The comparison also turns NaN into 0, as it is false for it. So 1.7 becomes 1 and -2 becomes
    // 0.
    _volume = volume > 0 ? std::min(volume, 1.0) : 0;
    if (_recording)
        _recording->setVolume(_volume);
    if (_live)
        _live->setVolume(_volume);
}

void MediaStream::setBufferTime(double seconds) {
    // A wish for 5 seconds becomes 1.5. The value is kept for recordings made later; a live player
    // is not told.
    _bufferTime = std::clamp(seconds, 0.0, LONGEST_BUFFER_TIME);
    if (_recording)
        _recording->setBufferTime(_bufferTime);
}

// Needs a connection, since `_net` is used without a check. Devices attached beforehand are handed
// to the new publisher, and those attached later reach it through `attachCamera` and
// `attachAudio`.
void MediaStream::publish(const std::string& name) {
    stopMedia();
    _net->publish(name);
    _publisher = std::make_unique<Publisher>(*this, [this](const FlvTag& tag) { _net->sendTag(tag); });
    _publisher->setCamera(_camera);
    _publisher->setMicrophone(_microphone);
}

void MediaStream::attachCamera(Ref<Camera> camera) {
    _camera = std::move(camera);
    if (_publisher)
        _publisher->setCamera(_camera);
}

void MediaStream::attachAudio(Ref<Microphone> microphone) {
    _microphone = std::move(microphone);
    if (_publisher)
        _publisher->setMicrophone(_microphone);
}

void MediaStream::receiveAudio(bool wanted) {
    _net->receiveAudio(wanted);
}

void MediaStream::receiveVideo(bool wanted) {
    _net->receiveVideo(wanted);
    // Tags may simply stop coming, so the player is told that the pictures are over.
    if (_live && !wanted)
        _live->endVideo();
}

void MediaStream::onOpened(const Value& metadata) {
    // A listener of the status may call `play` or `close`. The metadata is then out of date and is
    // not passed on. Holding the `Ref` also keeps the old object's address from being reused,
    // which would make the comparison wrongly succeed.
    const Ref<HttpPlayback> recording = _recording;
    announce(RtmpStatus::PLAY_START);
    if (recording == _recording)
        _client.invoke("onMetaData", Value::list({metadata}));
}

void MediaStream::onEnded() {
    // As in `onOpened`: a listener that starts the next recording on `PLAY_STOP` must not get the
    // old one's completion afterwards.
    const Ref<HttpPlayback> recording = _recording;
    announce(RtmpStatus::PLAY_STOP);
    if (recording == _recording)
        _client.invoke("onPlayStatus", Value::list({RtmpStatus("NetStream.Play.Complete").toRecord()}));
}

void MediaStream::announce(std::string_view code) {
    dispatchEvent(NET_STATUS, RtmpStatus(code));
}

void MediaStream::onNetStatus(const RtmpStatus& status) {
    // Comes before the event, whose listeners may replace or end the live player.
    if (_live && status.code == RtmpStatus::PLAY_UNPUBLISH_NOTIFY)
        _live->endVideo();
    dispatchEvent(NET_STATUS, status);
}

void MediaStream::onTag(const FlvTag& tag) {
    if (tag.type == FlvTagType::SCRIPT)
        return;
    // The first sound or picture tag after each `stopMedia` makes a new player, so none exists
    // while nothing is received.
    if (!_live) {
        _live = std::make_unique<LivePlayer>(*_feed);
        _live->setVolume(_volume);
        _live->setPaused(_paused);
    }
    _live->push(tag);
}

} // namespace qb
