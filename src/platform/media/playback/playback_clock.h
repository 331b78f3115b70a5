// The play head of a recording, shared by the threads that read, show and sound it.
// It runs with the wall clock, is corrected by the sound, and never passes what has been read.
#pragma once

#include "platform/media/media_time.h"

#include <condition_variable>
#include <mutex>
#include <stop_token>

namespace qb {

class PlaybackClock {
public:
    /// The stretch of playing from one seek to the next. What belongs to an earlier run has no effect.
    struct Run {
        int id = 0;
        double start = 0;
    };

    double position();
    bool running();
    Run run();
    bool isCurrent(const Run& run) { return run.id == this->run().id; }

    void setPaused(bool paused);
    /// How much must have been read ahead before playing starts, or goes on after running dry.
    void setBufferTime(double seconds);
    /// Starts a new run, which stands still until `begin`.
    void seek(double position);
    void begin(const Run& run);
    void extend(const Run& run, double readUntil);
    void finish(const Run& run, double end);
    /// Tells which position the speaker will be sounding at a given moment. What it sounds of an earlier run, read
    /// before a seek that came in between, is ignored.
    void follow(const Run& run, double position, Instant heardAt);

    /// Blocks until the position is reached. False when the run ends first, or the thread is to stop.
    bool waitUntil(const Run& run, double position, std::stop_token stop);
    void waitForSeek(const Run& run, std::stop_token stop);

private:
    template <class Change> void change(Change change);
    bool isRunning() const { return _begun && !_paused && !_dry; }
    void advance();

    std::mutex _mutex;
    std::condition_variable_any _changed;
    Run _run;
    double _position = 0;
    Instant _positionAt;
    double _limit = 0;
    double _bufferTime = 0.1;
    bool _paused = false;
    bool _begun = false;
    bool _dry = true;
    int _changes = 0;
};

} // namespace qb
