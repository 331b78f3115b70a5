// Short sounds, such as a ring or a chime. Any number of them play at once; without a speaker they play unheard.
#pragma once

#include "base/event_dispatcher.h"

#include <string>
#include <vector>

namespace qb {

class SoundChannel;

class Sound : public Object {
public:
    static constexpr int RATE = 44100;

    /// One channel of samples between -1 and 1, at `RATE`.
    Sound(std::string name, std::vector<float> samples);

    /// The samples of a sound file, such as an MP3; none for anything else. Any thread may call this.
    static std::vector<float> decodeSamples(const std::vector<std::uint8_t>& file);

    const std::string& name() const { return _name; }
    const std::vector<float>& samples() const { return _samples; }
    /// In milliseconds.
    double length() const { return 1000.0 * double(_samples.size()) / RATE; }

    /// Plays to the end, whether or not the channel is kept.
    Ref<SoundChannel> play();
    /// Plays end to end until the channel is stopped or let go.
    [[nodiscard]] Ref<SoundChannel> playLooped();

    /// Told of each sound that starts.
    static void setObserver(Callback<const Sound&> observer);

private:
    std::string _name;
    std::vector<float> _samples;
};

/// One playing of a sound.
class SoundChannel : public EventDispatcher {
public:
    static constexpr EventName<> SOUND_COMPLETE{"soundComplete"};

    SoundChannel(Ref<Sound> sound, bool loop);
    ~SoundChannel() override;

    const Ref<Sound>& sound() const { return _sound; }
    bool playing() const { return _playing; }
    /// In milliseconds from the sound's beginning.
    double position() const;
    void stop();

private:
    class Voice;

    void complete();

    Ref<Sound> _sound;
    Ref<SoundChannel> _self;
    std::unique_ptr<Voice> _voice;
    bool _playing = true;
};

} // namespace qb
