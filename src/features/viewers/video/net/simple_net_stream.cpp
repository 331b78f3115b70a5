/*
 * Adds seek points, stepping and start rules to a media stream. Playing either holds the stream
 * or, on iOS, arms a check that holds it later; the first play may then start it or arm a watch on
 * the loaded share. The timer polls both. Seeking, resuming, closing and playing anew cancel these
 * checks and a step's second look, so that an earlier decision cannot override a later one.
 * Metadata supplies the length and the table that the rest counts in.
 */
#include "features/viewers/video/net/simple_net_stream.h"

#include "base/timer.h"
#include "features/viewers/video/net/net_stream_client.h"
#include "features/viewers/video/net/play_status_event.h"
#include "platform/system/platform.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qb {
namespace {

/// The first and the last key frame of a recording are no place to seek to.
SeekPoints innerKeyFrames(const Value& keyframes) {
    const Value& times = keyframes["times"];
    const Value& positions = keyframes["filepositions"];
    SeekPoints table;
    // Written as i + 1 < size because size - 1 would wrap around on an empty list. Five times keep
    // entries 1 to 3; two or fewer keep none.
    for (std::size_t i = 1; i + 1 < times.size(); ++i)
        table.push_back({times[i].toNumber(), positions[i].toInt64()});
    return table;
}

} // namespace

SimpleNetStream::SimpleNetStream() {
    listen();
}

SimpleNetStream::SimpleNetStream(Ref<NetConnection> connection) : MediaStream(std::move(connection)) {
    listen();
}

SimpleNetStream::~SimpleNetStream() {
    _reseek.cancel();
}

void SimpleNetStream::listen() {
    _client = make<NetStreamClient>();
    _client->attachTo(client());
    _client->on(MetaDataEvent::GET_METADATA, this, &SimpleNetStream::onMetadata);
    _client->on(PlayStatusEvent::PLAY_COMPLETE, this, &SimpleNetStream::onPlayComplete);
    _tick = Timer::every(TICK_MS, {this, &SimpleNetStream::tick});
}

void SimpleNetStream::play(const std::string& address) {
    playSource(address, address);
}

void SimpleNetStream::playSource(const std::string& source, const std::string& address) {
    cancelReseek();
    cancelChecks();
    _address = address;
    MediaStream::play(source);
    if (Platform::isIOS())
        _startCheck = true;
    else
        holdAfterPlay();
    // Only the first play of this object follows _autoPlayTime; a later one stays held until
    // resume is called.
    if (!std::exchange(_firstStart, false))
        return;
    // On iOS resume also clears the start check set above, so a stream that starts at once is not
    // held again by it.
    if (_autoPlayTime == 0)
        resume();
    else if (_autoPlayTime > 0)
        _autoPlayWatch = true;
}

void SimpleNetStream::holdAfterPlay() {
    pause();
}

// On iOS the media runs from the moment it is played; the start check would hold a paused stream, and a seek that
// takes its place must do the same.
void SimpleNetStream::seek(double seconds) {
    cancelReseek();
    if (_startCheck && _paused)
        MediaStream::pause();
    // Must follow the test above, which reads the flag cleared here.
    cancelChecks();
    // Until metadata gives a length _totalTime is 0, so a positive target becomes 0.
    seekWithin(std::min(seconds, _totalTime));
}

void SimpleNetStream::seekWithin(double seconds) {
    MediaStream::seek(seconds + _simpleSeekOffset);
}

void SimpleNetStream::pause() {
    _paused = true;
    MediaStream::pause();
}

void SimpleNetStream::resume() {
    cancelReseek();
    cancelChecks();
    _paused = false;
    MediaStream::resume();
}

void SimpleNetStream::close() {
    cancelReseek();
    cancelChecks();
    _tick = nullptr;
    MediaStream::close();
}

void SimpleNetStream::cancelChecks() {
    _startCheck = _autoPlayWatch = false;
}

void SimpleNetStream::cancelReseek() {
    _reseek.cancel();
}

// A check cancelled by the one before it still looks this once.
void SimpleNetStream::tick() {
    const bool startCheck = _startCheck;
    const bool autoPlayWatch = _autoPlayWatch;
    if (startCheck)
        checkStart();
    if (autoPlayWatch)
        checkAutoPlay();
    onTick();
}

// A stream told to play runs at once on iOS; it is held at its start once its first picture is there.
void SimpleNetStream::checkStart() {
    if (runtimeBytesTotal() <= 0 || runtimeTime() <= 0)
        return;
    cancelChecks();
    onStarted();
}

void SimpleNetStream::onStarted() {
    pause();
    seekWithin(0);
}

// A media shorter than the time to wait for starts once all of it has come.
void SimpleNetStream::checkAutoPlay() {
    // With 60 s of media and a wait of 10 s, a quarter loaded counts as 15 s and starts it. An
    // unknown share is not a number and fails both comparisons, so the watch goes on; resume ends
    // it.
    const double loaded = loadProgress();
    if (_autoPlayTime < loaded * _totalTime || loaded >= 1)
        resume();
}

void SimpleNetStream::nextFrame() {
    // Converted to int before subtracting, so an empty table gives -1, which the next line raises
    // to 0.
    const int last = static_cast<int>(_seekpoints.size()) - 1;
    step(std::min(currentSeekpoint() + 1, std::max(last, 0)));
}

void SimpleNetStream::prevFrame() {
    step(std::max(currentSeekpoint() - 1, 0));
}

// Of several quick steps only the last one looks again, since every seek forgets the look before it.
void SimpleNetStream::step(int target) {
    pause();
    gotoFrame(target);
    // Scheduled after gotoFrame, whose seek cancels _reseek; the other way round the second look
    // would be lost.
    _reseek = delay(RESEEK_MS, {this, [this, target] { reseek(target); }});
}

void SimpleNetStream::reseek(int target) {
    // Aims slightly past the seek point, 4 s becoming 4.05 s, and schedules no further look, so a
    // stubborn stream cannot cause endless seeks.
    if (currentSeekpoint() != target)
        seek(frameToSek(target) + RESEEK_NUDGE);
}

void SimpleNetStream::gotoFrame(int frame) {
    if (_seekpoints.empty())
        return;
    const int last = static_cast<int>(_seekpoints.size()) - 1;
    seek(frameToSek(std::clamp(frame, 0, last)));
}

double SimpleNetStream::frameToSek(int frame) const {
    if (!_hasMetadata || frame < 0 || static_cast<std::size_t>(frame) >= _seekpoints.size())
        return 0;
    return _seekpoints[static_cast<std::size_t>(frame)].time;
}

int SimpleNetStream::sekToFrame(double seconds, bool nearest) const {
    if (!_hasMetadata || _seekpoints.empty())
        return 0;
    const auto after =
        std::ranges::find_if(_seekpoints, [seconds](const SeekPoint& point) { return point.time >= seconds; });
    // A time past the whole table counts as its last seek point.
    if (after == _seekpoints.end())
        return seconds > 0 ? static_cast<int>(_seekpoints.size()) - 1 : 0;
    const int index = static_cast<int>(after - _seekpoints.begin());
    if (!nearest || index == 0)
        return index;
    const double before = _seekpoints[static_cast<std::size_t>(index) - 1].time;
    // Relies on ascending times. With points at 0, 4 and 8 s, 5 s finds index 2 but is nearer to 4
    // s, giving 1; at 6 s the tie keeps the later index 2.
    return seconds - before < after->time - seconds ? index - 1 : index;
}

double SimpleNetStream::currentTime() const {
    return runtimeTime();
}

int SimpleNetStream::currentSeekpoint() const {
    return sekToFrame(currentTime());
}

double SimpleNetStream::loadProgress() const {
    const double total = static_cast<double>(bytesTotal());
    const double loaded = static_cast<double>(bytesLoaded());
    // Without a known size, any loaded byte counts as complete.
    if (total == 0)
        return loaded > 0 ? 1 : std::numeric_limits<double>::quiet_NaN();
    return std::min(loaded / total, 1.0);
}

double SimpleNetStream::playProgress() const {
    return _totalTime > 0 ? currentTime() / _totalTime : 0;
}

bool SimpleNetStream::seeking() const {
    return seekPending();
}

void SimpleNetStream::setMetadata(Value record) {
    _metadata = std::move(record);
    _hasMetadata = !_metadata.isNothing();
}

void SimpleNetStream::onMetadata(const Value& record) {
    // The first record stands: once metadata is set, here or through setMetadata, later records
    // change neither table nor length.
    if (_hasMetadata)
        return;
    // Filled before the announcement, so that its handlers find the table ready.
    if (record["keyframes"].isRecord())
        _seekpoints = innerKeyFrames(record["keyframes"]);
    announceMetadata(record);
}

void SimpleNetStream::announceMetadata(const Value& record) {
    setMetadata(record.clone());
    _totalTime = _metadata["duration"].numberOr(0);
    dispatchEvent(METADATA_APPLY, _metadata);
}

void SimpleNetStream::onPlayComplete() {
    // For a length of 60 s, a status at 59.95 s is the end, while one at 59.8 s is ignored.
    if (_totalTime - currentTime() > END_MARGIN)
        return;
    if (_loop)
        seek(0);
    else
        pause();
}

} // namespace qb
