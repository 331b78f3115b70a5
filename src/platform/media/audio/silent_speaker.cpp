/*
 * Calls the fill function fifty times a second until told to stop, and discards the sound.
 */
#include "platform/media/audio/silent_speaker.h"

#include <thread>

namespace qb {

namespace {

constexpr int BLOCKS_PER_SECOND = 50;

} // namespace

void SilentSpeaker::run(std::stop_token stop, const Fill& fill) {
    std::vector<float> block(SAMPLE_RATE / BLOCKS_PER_SECOND * SPEAKER_CHANNELS);
    // Due moves in fixed steps from the start, so late wake-ups do not add up.
    for (Instant due = MediaClock::now(); !stop.stop_requested(); due += fromSeconds(1.0 / BLOCKS_PER_SECOND)) {
        std::this_thread::sleep_until(due);
        fill(block, due);
    }
}

} // namespace qb
