#include "platform/media/sound.h"

#include "platform/media/audio/speaker.h"
#include "platform/media/inbox.h"

#include <atomic>

namespace qb {

static_assert(Sound::RATE == SAMPLE_RATE);

namespace {

Callback<const Sound&> soundObserver;

} // namespace

Sound::Sound(std::string name, std::vector<float> samples) : _name(std::move(name)), _samples(std::move(samples)) {}

Ref<SoundChannel> Sound::play() {
    return make<SoundChannel>(this, false);
}

Ref<SoundChannel> Sound::playLooped() {
    return make<SoundChannel>(this, true);
}

void Sound::setObserver(Callback<const Sound&> observer) {
    soundObserver = std::move(observer);
}

class SoundChannel::Voice : public SoundSource {
public:
    Voice(SoundChannel& channel, bool loop)
        : _channel(channel), _samples(channel._sound->samples()), _loop(loop && !_samples.empty()), _inbox(channel) {}

    size_t position() const { return _position; }

    void mixInto(std::span<float> block, Instant) override {
        size_t position = _position;
        for (size_t i = 0; i < block.size() && position < _samples.size(); i += SPEAKER_CHANNELS) {
            for (float& sample : block.subspan(i, SPEAKER_CHANNELS))
                sample += _samples[position];
            position = _loop ? (position + 1) % _samples.size() : position + 1;
        }
        _position = position;
        if (position == _samples.size() && !std::exchange(_ended, true))
            _inbox.post([&channel = _channel] { channel.complete(); });
    }

private:
    SoundChannel& _channel;
    std::span<const float> _samples;
    bool _loop;
    bool _ended = false;
    std::atomic<size_t> _position = 0;
    Inbox _inbox;
};

SoundChannel::SoundChannel(Ref<Sound> sound, bool loop)
    : _sound(std::move(sound)), _self(loop ? nullptr : this), _voice(std::make_unique<Voice>(*this, loop)) {
    Speaker::instance().add(*_voice);
    soundObserver(*_sound);
}

SoundChannel::~SoundChannel() {
    Speaker::instance().remove(*_voice);
}

double SoundChannel::position() const {
    return 1000.0 * double(_voice->position()) / Sound::RATE;
}

void SoundChannel::stop() {
    Speaker::instance().remove(*_voice);
    _playing = false;
    _self = nullptr;
}

void SoundChannel::complete() {
    if (!_playing)
        return;
    const Ref<SoundChannel> self = this;
    stop();
    dispatchEvent(SOUND_COMPLETE);
}

} // namespace qb
