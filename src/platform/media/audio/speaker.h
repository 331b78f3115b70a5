// Mixes everything that sounds into the one sound device, which is open only while there is something to play.
#pragma once

#include "platform/media/devices.h"

#include <mutex>
#include <thread>

namespace qb {

/// Something that sounds. Called on the speaker's thread.
class SoundSource {
public:
    virtual ~SoundSource() = default;
    /// Adds its next samples to the block.
    virtual void mixInto(std::span<float> block, Instant heardAt) = 0;
};

/// Something that needs to know what is played. Called on the speaker's thread.
class SpeakerListener {
public:
    virtual ~SpeakerListener() = default;
    virtual void hear(std::span<const float> block, Instant heardAt) = 0;
};

class Speaker {
public:
    static Speaker& instance();

    /// Main thread only. A source counts once, and is not called any more when `remove` has returned.
    void add(SoundSource& source);
    void remove(SoundSource& source);
    /// Carries on with the device that is now the current one.
    void reopen();

    void addListener(SpeakerListener& listener);
    void removeListener(SpeakerListener& listener);

private:
    Speaker();
    ~Speaker();
    void open();
    void close();
    void fill(std::span<float> block, Instant heardAt);

    std::mutex _mutex;
    std::vector<SoundSource*> _sources;
    std::vector<SpeakerListener*> _listeners;
    Instant _lastUse;
    std::stop_source _stop{std::nostopstate};
    std::thread _thread;
};

} // namespace qb
