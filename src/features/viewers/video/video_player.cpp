/*
 * Passes playback commands and queries on to the current stream, and shows its pictures on a Video
 * child or on the hardware surface. An address goes to the loader, which announces a stream;
 * onNetStreamCreated() then hands that stream the kept settings, listens to it and attaches it to
 * a surface. Without a stream, commands move nothing and queries give neutral values, while loop
 * flag, volume, auto start and seek offset wait in the player for the next stream. kill() ends
 * this for good, and later addresses are ignored.
 */
#include "features/viewers/video/video_player.h"

#include "features/viewers/video/net/play_status_event.h"
#include "features/viewers/video/net/pseudostreaming/pseudostreaming_net_loader.h"
#include "features/viewers/video/net/rtmpstreaming/rtmp_net_loader.h"
#include "features/viewers/video/net/simple_net_stream.h"
#include "platform/display/display_event.h"
#include "platform/media/stage_video.h"
#include "platform/media/video.h"
#include "wire/rtmp/status.h"

#include <algorithm>
#include <cmath>

namespace qb {
namespace {

// Whole milliseconds: 1.23456 becomes 1.235.
double roundTo3(double seconds) {
    return std::round(seconds * 1000) / 1000;
}

const SeekPoints NO_SEEK_POINTS;
const Value NO_METADATA;

} // namespace

VideoPlayer::VideoPlayer(VideoPlayerParams params) : _params(std::move(params)) {}

VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::build() {
    setName("videoPlayer");
    // Made even when the hardware surface takes the pictures, because surface() hands it out and
    // kill() detaches it without a test.
    _video = add<Video>(_params.width, _params.height);
    if (_params.allowStageVideo)
        _stageVideo = StageVideo::create(*this);
    if (_stageVideo) {
        // The hardware surface is no child of the player, so it has to be shown and hidden by hand
        // as the player comes and goes.
        on(DisplayEvent::ADDED_TO_STAGE, this, [this] { showStageVideo(true); });
        on(DisplayEvent::REMOVED_FROM_STAGE, this, [this] { showStageVideo(false); });
    }
    _preloader = _params.preloader;
    // Comes after both surfaces are settled, since a stream announced during this call is attached
    // to one of them at once.
    if (!_params.url.empty())
        setUrl(_params.url);
    showPreloader(bool(_preloader));
}

// Any type other than the two streaming ones, not only STANDARD, gets the plain loader.
Ref<SimpleNetLoader> VideoPlayer::makeLoader() const {
    if (_params.type == VideoPlayerParams::PSEUDO_STREAMING)
        return make<PseudostreamingNetLoader>();
    if (_params.type == VideoPlayerParams::RTMP_STREAMING)
        return make<RTMPNetLoader>();
    return make<SimpleNetLoader>();
}

void VideoPlayer::setUrl(const std::string& url) {
    if (_killed)
        return;
    // One loader serves every address, so its type is settled by the first one and the listener is
    // added only once.
    if (!_loader) {
        _loader = makeLoader();
        _loader->on(SimpleNetLoader::NET_STREAM_CREATED, this, &VideoPlayer::onNetStreamCreated);
    }
    _params.url = url;
    _loader->setUrl(url);
}

// The progressive loaders announce a stream before it plays, so these settings rule its first start.
void VideoPlayer::onNetStreamCreated() {
    // The stream being replaced must fall silent first, or its late status events would be taken
    // for those of the new one.
    if (_stream)
        _stream->off(this);
    _stream = _loader->netStream();
    if (!_stream || _killed)
        return;
    _stream->setLoop(_params.loop);
    _stream->setUseLoadEmulator(_params.useLoadEmulator);
    _stream->setAutoPlayTime(_params.autoStartTime);
    _stream->setSimpleSeekOffset(_params.simpleSeekOffset);
    _stream->on(SimpleNetStream::METADATA_APPLY, this, &VideoPlayer::onMetaData);
    // Seeking events are repeated as the player's own, so listeners can stay on the player while
    // streams change beneath it.
    _stream->on(PlayStatusEvent::SEEKING_START, this, [this] { dispatchEvent(PlayStatusEvent::SEEKING_START); });
    _stream->on(PlayStatusEvent::SEEKING_COMPLETE, this, [this] { dispatchEvent(PlayStatusEvent::SEEKING_COMPLETE); });
    _stream->on(MediaStream::NET_STATUS, this, &VideoPlayer::onStatus);
    _stream->setVolume(_volume);
    if (_stageVideo)
        _stageVideo->attachNetStream(_stream);
    else
        _video->attachNetStream(_stream);
}

void VideoPlayer::onMetaData() {
    // Heard once for each stream: the preloader goes and the owner is told a single time, and the
    // next stream gets a fresh listener.
    _stream->off(SimpleNetStream::METADATA_APPLY, this);
    showPreloader(false);
    dispatchEvent(METADATA_APPLY);
}

// Only these two failures are passed on; any other status leaves the player as it is.
void VideoPlayer::onStatus(const RtmpStatus& status) {
    if (status.code == RtmpStatus::PLAY_STREAM_NOT_FOUND) {
        showPreloader(false);
        return void(dispatchEvent(PlayStatusEvent::VIDEO_NOT_FOUND));
    }
    if (status.code == RtmpStatus::PLAY_FAILED) {
        showPreloader(false);
        dispatchEvent(PlayStatusEvent::VIDEO_PLAY_FAILED);
    }
}

// Once gone, the preloader stays away: the addresses after the first show the last picture until theirs comes.
void VideoPlayer::showPreloader(bool shown) {
    if (!_preloader)
        return;
    if (!shown) {
        // The preloader comes from the owner and may have been moved elsewhere or taken off
        // already, so only a child of this player is removed.
        if (_preloader->parent() == this)
            removeChild(_preloader);
        return;
    }
    // Added before the update, because updatePosition() skips a preloader that is not a child of
    // this player.
    addChild(_preloader);
    updatePosition();
}

void VideoPlayer::setScaleX(double scale) {
    Sprite::setScaleX(scale);
    updatePosition();
}

void VideoPlayer::setScaleY(double scale) {
    Sprite::setScaleY(scale);
    updatePosition();
}

void VideoPlayer::showStageVideo(bool shown) {
    // The stage listeners outlive kill(), so the flag keeps a killed player that is put on the
    // stage again from showing the surface.
    _stageVideo->setShown(shown && !_killed);
    updatePosition();
}

void VideoPlayer::updatePosition() {
    // The surface is placed in stage coordinates, so the base rectangle goes through the global
    // matrix, which takes in the ancestors too.
    if (_stageVideo && stage())
        _stageVideo->setViewPort(globalMatrix().mapBounds({0, 0, _params.width, _params.height}));
    // A scale of 0 would divide by zero below, and a negative one is left alone as well.
    if (!_preloader || _preloader->parent() != this || scaleX() <= 0 || scaleY() <= 0)
        return;
    // The inverse scale cancels the player's own. At scale 2 and base width 400, a preloader 40
    // wide gets scale 0.5 and x = (400 - 20) / 2 = 190, which is 380 to 420 in the 800 shown.
    _preloader->setScaleX(1 / scaleX());
    _preloader->setScaleY(1 / scaleY());
    const Rect own = _preloader->getBounds(_preloader.get());
    _preloader->setPosition((_params.width - own.width / scaleX()) / 2, (_params.height - own.height / scaleY()) / 2);
}

// The length is rounded like the time, so both ends of the range are whole milliseconds. While the
// length is 0, any time becomes 0.
void VideoPlayer::seek(double seconds) {
    if (_stream)
        _stream->seek(std::clamp(roundTo3(seconds), 0.0, roundTo3(totalTime())));
}

void VideoPlayer::pause() {
    if (_stream)
        _stream->pause();
}

void VideoPlayer::play() {
    if (_stream)
        _stream->resume();
}

// Clears the setting that later streams will take, and separately stops a start still pending in
// the current one.
void VideoPlayer::cancelAutoStart() {
    _params.autoStartTime = -1;
    if (_stream)
        _stream->cancelAutoPlay();
}

void VideoPlayer::nextFrame() {
    if (_stream)
        _stream->nextFrame();
}

void VideoPlayer::prevFrame() {
    if (_stream)
        _stream->prevFrame();
}

void VideoPlayer::gotoFrame(int seekPoint) {
    if (_stream)
        _stream->gotoFrame(seekPoint);
}

int VideoPlayer::sekToFrame(double seconds) const {
    return _stream ? _stream->sekToFrame(seconds) : 0;
}

double VideoPlayer::startTime() const {
    return _stream ? _stream->startTime() : 0;
}

double VideoPlayer::totalTime() const {
    return _stream ? _stream->totalTime() : 0;
}

double VideoPlayer::currentTime() const {
    return _stream ? _stream->currentTime() : 0;
}

double VideoPlayer::loadProgress() const {
    return _stream ? _stream->loadProgress() : 0;
}

double VideoPlayer::playProgress() const {
    return _stream ? std::min(1.0, _stream->playProgress()) : 0;
}

// No stream counts as paused, whereas seeking() answers false for it.
bool VideoPlayer::paused() const {
    return !_stream || _stream->paused();
}

bool VideoPlayer::seeking() const {
    return _stream && _stream->seeking();
}

std::int64_t VideoPlayer::bytesTotal() const {
    return _stream ? _stream->bytesTotal() : 0;
}

double VideoPlayer::currentFPS() const {
    return _stream ? _stream->currentFPS() : 0;
}

double VideoPlayer::frameRate() const {
    return metadata()["framerate"].numberOr(0);
}

bool VideoPlayer::hasMetadata() const {
    return _stream && _stream->hasMetadata();
}

// The caller gets a reference, so whoever needs the values after the stream has been replaced must
// copy them.
const Value& VideoPlayer::metadata() const {
    return hasMetadata() ? _stream->metadata() : NO_METADATA;
}

int VideoPlayer::currentSeekpoint() const {
    return _stream ? _stream->currentSeekpoint() : 0;
}

const SeekPoints& VideoPlayer::seekpoints() const {
    return _stream ? _stream->seekpoints() : NO_SEEK_POINTS;
}

// Unlike the loop flag or the volume, the table is not kept here: without a stream it is dropped,
// and a later stream does not receive it.
void VideoPlayer::setSeekpoints(SeekPoints table) {
    if (_stream)
        _stream->setSeekpoints(std::move(table));
}

void VideoPlayer::setSimpleSeekOffset(double seconds) {
    _params.simpleSeekOffset = seconds;
    if (_stream)
        _stream->setSimpleSeekOffset(seconds);
}

void VideoPlayer::setLoop(bool loop) {
    _params.loop = loop;
    if (_stream)
        _stream->setLoop(loop);
}

void VideoPlayer::setVolume(double volume) {
    _volume = volume;
    if (_stream)
        _stream->setVolume(volume);
}

int VideoPlayer::mediaWidth() const {
    return metadata()["width"].toInt();
}

int VideoPlayer::mediaHeight() const {
    return metadata()["height"].toInt();
}

void VideoPlayer::kill() {
    // Raised first, so that a setUrl() called in answer to the steps below does nothing.
    _killed = true;
    showPreloader(false);
    if (_stream)
        _stream->off(this);
    _video->attachNetStream(nullptr);
    if (_stageVideo) {
        _stageVideo->attachNetStream(nullptr);
        _stageVideo->setShown(false);
    }
    _stream = nullptr;
    if (_loader) {
        // The listener goes before the loader is closed, so nothing announced while closing can
        // bring a stream back in.
        _loader->off(this);
        _loader->kill();
    }
}

} // namespace qb
