/*
 * Takes queued packets on its own thread, decodes them and publishes each picture when the clock
 * reaches its time. The mutex guards only the queue; the run, the held picture and the decoder
 * belong to the thread. After a seek, pictures are decoded but held back until the one to open
 * with is known. Then `begin` publishes that one and reports the run as begun, and `present` times
 * those that follow.
 */
#include "platform/media/playback/picture_track.h"

#include "platform/media/picture/picture_feed.h"

namespace qb {

namespace {

// Seek targets are given to the millisecond, and may so fall just short of the picture that they name.
constexpr double SEEK_ROUNDING_SECONDS = 0.001;
constexpr double TOO_LATE_SECONDS = 0.1;
constexpr double LONGEST_FREEZE_SECONDS = 0.25;

double timeOf(const AVFrame& picture) {
    return double(picture.best_effort_timestamp) / AV_TIME_BASE;
}

} // namespace

// `_thread` is the last member, so it starts after the others exist and is joined before they are
// destroyed.
PictureTrack::PictureTrack(std::unique_ptr<Decoder> decoder, PlaybackClock& clock, PictureFeed& feed,
                           std::function<void(const Run&)> onBegin)
    : _decoder(std::move(decoder)), _clock(clock), _feed(feed), _onBegin(std::move(onBegin)),
      _thread(std::bind_front(&PictureTrack::work, this)) {}

void PictureTrack::push(const Run& run, PacketPtr packet) {
    std::lock_guard lock(_mutex);
    _entries.push_back({run, std::move(packet)});
    _arrived.notify_one();
}

void PictureTrack::work(std::stop_token stop) {
    while (!stop.stop_requested()) {
        std::unique_lock lock(_mutex);
        if (!_arrived.wait(lock, stop, [this] { return !_entries.empty(); }))
            return;
        const Entry entry = std::move(_entries.front());
        _entries.pop_front();
        lock.unlock();

        if (!_clock.isCurrent(entry.run))
            continue;
        // The decoder still holds pictures of the old run, which must not appear in the new one.
        if (entry.run.id != _run.id) {
            _decoder->reset();
            _run = entry.run;
            _begun = false;
            _first.reset();
        }
        _decoder->decode(entry.packet.get(), [&](FramePtr picture) { take(std::move(picture), stop); });
        // The recording may end before a picture later than the start turns up; the held one then
        // opens the run.
        if (!entry.packet)
            begin();
    }
}

// A run opens with the last picture that is not later than its start, which is known once a later one turns up.
void PictureTrack::take(FramePtr picture, std::stop_token stop) {
    // For a start of 5.00, pictures at 4.96 and 5.00 are held in turn. The one at 5.04 ends the
    // search: 5.00 is published, and 5.04 waits for the clock. A first picture is held even when
    // it is later than the start.
    if (!_begun && (!_first || timeOf(*picture) <= _run.start + SEEK_ROUNDING_SECONDS)) {
        _first = std::move(picture);
        return;
    }
    begin();
    present(std::move(picture), stop);
}

void PictureTrack::begin() {
    if (std::exchange(_begun, true))
        return;
    // A run without any picture is still reported as begun.
    if (_first)
        _feed.publish(std::move(_first));
    _onBegin(_run);
}

void PictureTrack::present(FramePtr picture, std::stop_token stop) {
    const double time = timeOf(*picture);
    if (!_clock.waitUntil(_run, time, stop))
        return;
    const bool late = _clock.position() - time > TOO_LATE_SECONDS && _clock.running();
    // A late picture is skipped only if another was shown less than 0.25 seconds ago, so slow
    // decoding gives a few pictures rather than a frozen one.
    if (late && secondsBetween(_lastShown, MediaClock::now()) < LONGEST_FREEZE_SECONDS)
        return _feed.countDropped();
    _lastShown = MediaClock::now();
    _feed.publish(std::move(picture));
}

} // namespace qb
