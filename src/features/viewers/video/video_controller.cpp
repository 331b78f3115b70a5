#include "features/viewers/video/video_controller.h"

#include "base/clock.h"
#include "base/timer.h"
#include "features/viewers/video/seek_point_table.h"
#include "features/viewers/video/video_player.h"
#include "model/media/file.h"
#include "platform/system/platform.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qb {
namespace {

/// A seek lands this share of the first seek step later, so that a seek point's time rounded short never shows the
/// picture before its own.
constexpr double SEEK_OFFSET_SHARE = 0.2;
/// ... and within half a picture, since the stream lands on the exact picture that it is given: a whole picture more
/// would show the next one.
constexpr double MOST_SEEK_OFFSET_PICTURES = 0.5;
/// A tablet's stream that is sought back to its start while it plays needs to be told to play again.
constexpr double IOS_REPLAY_MS = 100;

} // namespace

VideoController::VideoController(Ref<VideoPlayer> video)
    : videoFPS(std::numeric_limits<double>::quiet_NaN()), _video(std::move(video)), _tick(make<Timer>(TICK_MS)) {
    _video->on(VideoPlayer::METADATA_APPLY, this, &VideoController::onMetadataApplied);
    _tick->on(TimerEvent::TIMER, this, &VideoController::tick);
}

VideoController::~VideoController() = default;

void VideoController::play(const std::string& url, const Ref<File>& record) {
    _file = record;
    _video->setUrl(url);
    dispatchEvent(PLAY_STATUS_CHANGE);
}

void VideoController::onMetadataApplied() {
    if (_file) {
        videoFPS = std::round(_file->fps);
        if (_file->type == MediaType::AUDIO)
            _file->duration = _video->metadata()["duration"].numberOr(_file->duration);
        SeekPoints table = SeekPointTable::fromRecord(*_file, _video->bytesTotal());
        if (!table.empty())
            _video->setSeekpoints(std::move(table));
    }
    _video->setSeekpoints(SeekPointTable::usable(_video->seekpoints()));
    _frames.clear();
    for (const SeekPoint& point : _video->seekpoints())
        _frames.push_back(point.time);
    _video->setSimpleSeekOffset(seekOffset());
    _firstFrame = _lastFrame = std::numeric_limits<unsigned>::max();
    setPeriod(0, totalFrames() - 1);
    if (!_tick->running())
        _tick->start();
    dispatchEvent(METADATA);
    dispatchEvent(METADATA_APPLIED);
}

// Touch devices land where they are told; a sound has no picture to miss; one seek point has no step. The picture
// rate, the record's or else the stream's own, keeps the offset within a picture; without one there is none, since a
// fifth of a step lands many pictures late, and seeks that land past their seek point are made again and again.
double VideoController::seekOffset() const {
    if (!_file || _file->type != MediaType::VIDEO || Platform::isMobile() || _frames.size() < 2)
        return 0;
    const double rate = _file->fps > 0 ? _file->fps : _video->frameRate();
    if (!(rate > 0))
        return 0;
    return std::min(_frames[1] * SEEK_OFFSET_SHARE, MOST_SEEK_OFFSET_PICTURES / rate);
}

// A seek point announced while the stream seeks is drawn without its played part, and is not taken again once the
// seek has ended; so the first poll after the seek announces it once more.
void VideoController::tick() {
    dispatchEvent(LOAD_PROGRESS);
    if (_video->seeking() || _announcedWhileSeeking)
        announceFrame();
    followShownFrame();
    const bool playing = nowPlaying();
    if (playing == _lastPlaying)
        return;
    _lastPlaying = playing;
    dispatchEvent(PLAY_STATUS_CHANGE);
}

bool VideoController::nowPlaying() const {
    return !_video->paused();
}

void VideoController::setRepeat(bool repeat) {
    _repeat = repeat;
    _video->setLoop(repeat);
}

void VideoController::pause() {
    const bool wasPlaying = nowPlaying();
    _video->pause();
    if (_video->hasMetadata() && !_video->seeking() && wasPlaying)
        _video->gotoFrame(_video->currentSeekpoint());
    // The status that a pause sends names the seek point that the picture stops on, which the last poll may not
    // have seen yet.
    followShownFrame();
    dispatchEvent(PLAY_STATUS_CHANGE);
}

void VideoController::resume() {
    _video->play();
    if (static_cast<long>(_currentFrame) >= static_cast<long>(_lastFrame) - 1) {
        _video->seek(0);
        _tick->restart();
        if (Platform::isIOS())
            delay(IOS_REPLAY_MS, {this, [this] { _video->play(); }});
    }
    dispatchEvent(PLAY_STATUS_CHANGE);
}

void VideoController::nextFrame() {
    if (_video->seeking())
        return;
    _video->nextFrame();
    dispatchEvent(PLAY_STATUS_CHANGE);
}

void VideoController::prevFrame() {
    if (_video->seeking())
        return;
    _video->prevFrame();
    dispatchEvent(PLAY_STATUS_CHANGE);
}

void VideoController::toFrame(unsigned frame) {
    if (_video->seeking())
        return;
    _video->pause();
    _video->gotoFrame(static_cast<int>(std::min(frame, static_cast<unsigned>(std::numeric_limits<int>::max()))));
    dispatchEvent(PLAY_STATUS_CHANGE);
}

void VideoController::seekToFrame(unsigned frame) {
    _video->gotoFrame(static_cast<int>(std::min(frame, static_cast<unsigned>(std::numeric_limits<int>::max()))));
}

// A table of one seek point has the period 0 to 0.
void VideoController::setPeriod(unsigned start, unsigned end) {
    const unsigned count = totalFrames();
    const unsigned lastStart = count >= 2 ? count - 2 : 0;
    const unsigned lastEnd = count >= 1 ? count - 1 : 0;
    start = std::min(start, lastStart);
    if (end > lastEnd)
        end = lastEnd;
    else if (end <= start)
        end = std::min(start + 1, lastEnd);
    if (start == _firstFrame && end == _lastFrame)
        return;
    _firstFrame = start;
    _lastFrame = end;
    if (_firstFrame > _currentFrame)
        seekToFrame(_firstFrame);
    else if (_lastFrame < _currentFrame)
        seekToFrame(_lastFrame);
    dispatchEvent(PERIOD_CHANGE);
}

void VideoController::followShownFrame() {
    if (!_video->hasMetadata())
        return;
    const auto shown = static_cast<unsigned>(_video->currentSeekpoint());
    if (shown == _currentFrame)
        return;
    _currentFrame = shown;
    announceFrame();
}

void VideoController::announceFrame() {
    _announcedWhileSeeking = _video->seeking();
    dispatchEvent(FRAME_CHANGE);
}

VCStatus VideoController::getStatus() const {
    return {.firstFrame = _firstFrame,
            .lastFrame = _lastFrame,
            .frame = _currentFrame,
            .repeat = _repeat,
            .status = nowPlaying()};
}

void VideoController::remove() {
    _tick->stop();
    _tick->off(this);
    _video->off(this);
}

} // namespace qb
