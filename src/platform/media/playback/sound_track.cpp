#include "platform/media/playback/sound_track.h"

namespace qb {

namespace {

constexpr double TIME_STAMP_TOLERANCE_SECONDS = 0.03;
constexpr double LONGEST_FILLED_GAP_SECONDS = 5;
constexpr double OUT_OF_STEP_SECONDS = 0.5;

} // namespace

void SoundTrack::restart(const PlaybackClock::Run& run) {
    std::lock_guard lock(_mutex);
    _run = run;
    _queue.clear();
    _frontTime = run.start;
}

void SoundTrack::push(double time, std::span<const float> samples) {
    std::lock_guard lock(_mutex);
    const double gap = time - (_frontTime + _queue.seconds());
    if (gap > LONGEST_FILLED_GAP_SECONDS) {
        _queue.clear();
        _frontTime = time;
    } else if (gap > TIME_STAMP_TOLERANCE_SECONDS) {
        _queue.appendSilence(gap);
    } else if (gap < -TIME_STAMP_TOLERANCE_SECONDS) {
        samples = samples.subspan(std::min(samples.size(), SampleQueue::samplesIn(-gap)));
    }
    _queue.append(samples);
}

void SoundTrack::mixInto(std::span<float> block, Instant heardAt) {
    std::lock_guard lock(_mutex);
    if (!_clock.isCurrent(_run) || !_clock.running())
        return;
    const double lead = _frontTime - (_clock.position() + secondsBetween(MediaClock::now(), heardAt));
    if (lead > OUT_OF_STEP_SECONDS)
        return;
    if (lead < -OUT_OF_STEP_SECONDS)
        _frontTime += _queue.drop(-lead);
    if (_queue.seconds() > 0)
        _clock.follow(_run, _frontTime, heardAt);
    _frontTime += _queue.mixInto(block, _volume);
}

} // namespace qb
