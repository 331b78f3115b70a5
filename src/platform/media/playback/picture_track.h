// Decodes the pictures of a recording on a thread of its own, and hands each over when the clock reaches it.
#pragma once

#include "platform/media/codec/decoder.h"
#include "platform/media/playback/playback_clock.h"

#include <deque>
#include <thread>

namespace qb {

class PictureFeed;

class PictureTrack {
public:
    using Run = PlaybackClock::Run;

    /// Packets are stamped in microseconds. `onBegin` is called when the first picture of a run has been handed over.
    PictureTrack(std::unique_ptr<Decoder> decoder, PlaybackClock& clock, PictureFeed& feed,
                 std::function<void(const Run&)> onBegin);

    /// No packet marks the end of the recording.
    void push(const Run& run, PacketPtr packet);

private:
    struct Entry {
        Run run;
        PacketPtr packet;
    };

    void work(std::stop_token stop);
    void take(FramePtr picture, std::stop_token stop);
    void begin();
    void present(FramePtr picture, std::stop_token stop);

    std::unique_ptr<Decoder> _decoder;
    PlaybackClock& _clock;
    PictureFeed& _feed;
    std::function<void(const Run&)> _onBegin;

    Run _run;
    bool _begun = false;
    FramePtr _first;
    Instant _lastShown;

    std::mutex _mutex;
    std::condition_variable_any _arrived;
    std::deque<Entry> _entries;
    std::jthread _thread;
};

} // namespace qb
