#include "features/viewers/video/net/pseudostreaming_net_stream.h"

#include "base/numbers.h"
#include "base/timer.h"
#include "features/viewers/video/net/play_status_event.h"
#include "platform/system/platform.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qb {
namespace {

/// A time before a restart that no new download can still show.
constexpr double UNSEEN_TIME = 0.01;

double roundTo3(double seconds) {
    return std::round(seconds * 1000) / 1000;
}

} // namespace

PseudostreamingNetStream::PseudostreamingNetStream() : _seekEndWatch(make<Timer>(SEEK_END_CHECK_MS)) {
    setBufferTime(BUFFER_TIME);
    _seekEndWatch->on(TimerEvent::TIMER, this, &PseudostreamingNetStream::checkSeekEnd);
}

PseudostreamingNetStream::~PseudostreamingNetStream() = default;

void PseudostreamingNetStream::seek(double seconds) {
    const double target = std::min(seconds, totalTime());
    if (reachable(target)) {
        // The new download counts from its own start, so a seek inside it can stop it on the very time that the old
        // one stood at, which would then never differ: the restart ends without that comparison.
        if (_restarting)
            _timeBeforeSeek = std::numeric_limits<double>::quiet_NaN();
        return SimpleNetStream::seek(target - startTime());
    }
    if (_allowPlayFrom)
        restartAt(target);
}

// The server answers from a key frame at or before the target, so the target is where the download is asked to
// begin, and the partial file's own length tells where it really does.
void PseudostreamingNetStream::restartAt(double seconds) {
    cancelChecks();
    _restarting = true;
    _restartMetadata = false;
    const double before = roundTo3(runtimeTime());
    _timeBeforeSeek = before == 0 ? UNSEEN_TIME : before;
    _emulatedBytes = 0;
    _pausedBeforeSeek = paused();
    setStartTime(seconds);
    playSource(address() + START_QUERY + numberText(seconds), address());
    _seekEndWatch->start();
    dispatchEvent(PlayStatusEvent::SEEKING_START);
}

void PseudostreamingNetStream::holdAfterPlay() {
    if (_pausedBeforeSeek)
        pause();
    else
        resume();
}

void PseudostreamingNetStream::onStarted() {
    if (!_pausedBeforeSeek)
        return resume();
    pause();
    seekWithin(0);
}

// The download has restarted once its time moves away from where the last one stood and its metadata has told
// where it begins.
void PseudostreamingNetStream::checkSeekEnd() {
    if (roundTo3(runtimeTime()) == _timeBeforeSeek || runtimeBytesTotal() <= 0 || !_restartMetadata)
        return;
    _seekEndWatch->stop();
    _restarting = false;
    dispatchEvent(PlayStatusEvent::SEEKING_COMPLETE);
}

void PseudostreamingNetStream::onMetadata(const Value& record) {
    if (_restarting) {
        setStartTime(std::max(0.0, totalTime() - record["duration"].numberOr(0)));
        _restartMetadata = true;
    }
    if (hasMetadata())
        return;
    _bytesTotal = runtimeBytesTotal();
    announceMetadata(record);
}

void PseudostreamingNetStream::onTick() {
    if (useLoadEmulator() && !loadEmulatorPaused() && !_restarting)
        _emulatedBytes += static_cast<int64_t>(EMULATOR_BYTES_PER_SEC * TICK_MS / 1000);
}

bool PseudostreamingNetStream::reachable(double seconds) const {
    const double total = totalTime();
    if (!(seconds <= loadProgress() * total) || seconds < startTime())
        return false;
    if (!Platform::isAndroid())
        return true;
    const double loadedShare = static_cast<double>(bytesLoaded()) / static_cast<double>(bytesTotal());
    const double loaded = total * loadedShare;
    const double played = loaded * currentTime() / total;
    const double backLimit = bytesLoaded() >= ANDROID_BACK_LIMIT_BYTES ? currentTime() - played / 2 : 0;
    return seconds >= backLimit && seconds <= currentTime() + loaded - played;
}

void PseudostreamingNetStream::close() {
    _seekEndWatch->stop();
    SimpleNetStream::close();
}

double PseudostreamingNetStream::currentTime() const {
    const double time = runtimeTime();
    return time != 0 && !_restarting ? startTime() + time : startTime();
}

int64_t PseudostreamingNetStream::bytesLoaded() const {
    const double total = totalTime();
    const double share = total > 0 ? std::max(0.0, startTime() / total) : 0;
    const auto begun = static_cast<int64_t>(share * static_cast<double>(_bytesTotal));
    const int64_t loaded = useLoadEmulator() ? _emulatedBytes : runtimeBytesLoaded();
    return std::min(begun + loaded, _bytesTotal);
}

int64_t PseudostreamingNetStream::bytesTotal() const {
    return _bytesTotal;
}

bool PseudostreamingNetStream::seeking() const {
    return _restarting || SimpleNetStream::seeking();
}

} // namespace qb
