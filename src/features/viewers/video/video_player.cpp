#include "features/viewers/video/video_player.h"

#include "base/timer.h"
#include "features/viewers/video/preloader.h"
#include "platform/media/media_stream.h"
#include "platform/media/video.h"
#include "wire/rtmp/status.h"

#include <algorithm>
#include <cmath>

namespace qb {
namespace {

double roundTo3(double seconds) {
    return std::round(seconds * 1000) / 1000;
}

SeekPoints keyFrameTable(const Value& keyframes) {
    SeekPoints table;
    const Value& times = keyframes["times"];
    const Value& positions = keyframes["filepositions"];
    for (std::size_t i = 0; i < times.size(); ++i)
        table.push_back({times[i].toNumber(), positions[i].toInt64()});
    return table;
}

} // namespace

VideoPlayer::VideoPlayer(VideoPlayerParams params) : _params(std::move(params)) {}

VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::build() {
    setName("videoPlayer");
    _video = add<Video>(_params.width, _params.height);
    _preloader = make<Preloader>();
    if (!_params.url.empty())
        setUrl(_params.url);
}

void VideoPlayer::setUrl(const std::string& url) {
    closeStream();
    _params.url = url;
    _stream = make<MediaStream>();
    _stream->setVolume(_volume);
    _stream->client().add("onMetaData", this, &VideoPlayer::onMetaData);
    _stream->on(MediaStream::NET_STATUS, this, &VideoPlayer::onStatus);
    _stream->on(MediaStream::SEEKED, this, &VideoPlayer::onSeeked);
    _video->attachNetStream(_stream);
    _paused = false;
    showPreloader(true);
    _stream->play(url);
    if (_params.autoStartTime >= 0)
        _autoStart = Timer::every(LOAD_CHECK_MS, {this, &VideoPlayer::checkAutoStart});
}

void VideoPlayer::closeStream() {
    _autoStart = nullptr;
    _hasMetadata = false;
    _metadata = Value();
    _seekpoints.clear();
    if (!_stream)
        return;
    _stream->off(this);
    _stream->client().clear();
    _video->attachNetStream(nullptr);
    _stream->close();
    _stream = nullptr;
}

void VideoPlayer::onMetaData(const Value& record) {
    _metadata = record.clone();
    _seekpoints = keyFrameTable(record["keyframes"]);
    _hasMetadata = true;
    showPreloader(false);
    dispatchEvent(METADATA_APPLY);
}

void VideoPlayer::onStatus(const RtmpStatus& status) {
    if (status.code == RtmpStatus::PLAY_STREAM_NOT_FOUND) {
        showPreloader(false);
        return void(dispatchEvent(VIDEO_NOT_FOUND));
    }
    if (status.code == RtmpStatus::PLAY_FAILED) {
        showPreloader(false);
        return void(dispatchEvent(VIDEO_PLAY_FAILED));
    }
    if (status.code != RtmpStatus::PLAY_STOP)
        return;
    if (!_params.loop) {
        _paused = true;
        return;
    }
    seek(0);
    play();
}

void VideoPlayer::onSeeked() {
    dispatchEvent(SEEKING_COMPLETE);
}

// Starts once, as soon as the set share of the length has come, or all of it.
void VideoPlayer::checkAutoStart() {
    const std::int64_t total = bytesTotal();
    if (!_hasMetadata || total <= 0)
        return;
    const double loaded = static_cast<double>(_stream->bytesLoaded()) / static_cast<double>(total);
    if (loaded < 1 && loaded * totalTime() < _params.autoStartTime)
        return;
    _autoStart = nullptr;
    play();
}

void VideoPlayer::showPreloader(bool shown) {
    if (!shown) {
        if (_preloader->parent())
            removeChild(_preloader);
        return;
    }
    addChild(_preloader);
    _preloader->setPosition(std::round((_params.width - _preloader->width()) / 2),
                            std::round((_params.height - _preloader->height()) / 2));
}

void VideoPlayer::seek(double seconds) {
    if (!_stream)
        return;
    const double target = std::clamp(roundTo3(seconds), 0.0, roundTo3(totalTime()));
    dispatchEvent(SEEKING_START);
    _stream->seek(std::min(target + _params.simpleSeekOffset, roundTo3(totalTime())));
}

void VideoPlayer::pause() {
    if (!_stream)
        return;
    _paused = true;
    _stream->pause();
}

void VideoPlayer::play() {
    if (!_stream)
        return;
    _paused = false;
    _stream->resume();
}

void VideoPlayer::nextFrame() {
    pause();
    gotoFrame(currentSeekpoint() + 1);
}

void VideoPlayer::prevFrame() {
    pause();
    gotoFrame(currentSeekpoint() - 1);
}

void VideoPlayer::gotoFrame(int seekPoint) {
    if (!_stream || _seekpoints.empty())
        return;
    const int last = static_cast<int>(_seekpoints.size()) - 1;
    seek(_seekpoints[static_cast<std::size_t>(std::clamp(seekPoint, 0, last))].time);
}

int VideoPlayer::sekToFrame(double seconds) const {
    if (_seekpoints.empty())
        return 0;
    const auto after = std::lower_bound(_seekpoints.begin(), _seekpoints.end(), seconds,
                                        [](const SeekPoint& point, double time) { return point.time < time; });
    if (after == _seekpoints.begin())
        return 0;
    if (after == _seekpoints.end() || seconds - (after - 1)->time <= after->time - seconds)
        return static_cast<int>(after - _seekpoints.begin()) - 1;
    return static_cast<int>(after - _seekpoints.begin());
}

double VideoPlayer::totalTime() const {
    return _hasMetadata ? _metadata["duration"].numberOr(0) : 0;
}

double VideoPlayer::currentTime() const {
    return _stream ? _stream->time() : 0;
}

double VideoPlayer::loadProgress() const {
    const std::int64_t total = bytesTotal();
    return total > 0 ? static_cast<double>(_stream->bytesLoaded()) / static_cast<double>(total) : 0;
}

double VideoPlayer::playProgress() const {
    const double total = totalTime();
    return total > 0 ? std::min(1.0, currentTime() / total) : 0;
}

bool VideoPlayer::paused() const {
    return !_stream || _paused;
}

bool VideoPlayer::seeking() const {
    return _stream && _stream->seekPending();
}

std::int64_t VideoPlayer::bytesTotal() const {
    return _stream ? _stream->bytesTotal() : 0;
}

double VideoPlayer::currentFPS() const {
    return _stream ? _stream->currentFPS() : 0;
}

double VideoPlayer::frameRate() const {
    return _hasMetadata ? _metadata["framerate"].numberOr(0) : 0;
}

int VideoPlayer::currentSeekpoint() const {
    return _stream ? sekToFrame(currentTime() - _params.simpleSeekOffset) : 0;
}

void VideoPlayer::setVolume(double volume) {
    _volume = volume;
    if (_stream)
        _stream->setVolume(volume);
}

int VideoPlayer::mediaWidth() const {
    return _hasMetadata ? _metadata["width"].toInt() : 0;
}

int VideoPlayer::mediaHeight() const {
    return _hasMetadata ? _metadata["height"].toInt() : 0;
}

void VideoPlayer::kill() {
    closeStream();
    showPreloader(false);
}

} // namespace qb
