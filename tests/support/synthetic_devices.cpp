/*
 * Makes camera pictures and microphone sound by calculation, and keeps what the speaker is given,
 * so that tests can measure it. Cameras and microphones are paced by `repeat`, the recorder by
 * `SilentSpeaker`. `tones`, `hears` and `loudness` work on a copy of the recorder's last quarter
 * second. The constructor installs a `Set` for the whole process, which shares the recorder, and
 * the destructor puts an empty one in its place.
 */
#include "support/synthetic_devices.h"

#include "platform/media/audio/silent_speaker.h"
#include "platform/media/sound.h"
#include "support/sample_media.h"

#include <condition_variable>
#include <numbers>
#include <numeric>

namespace qb::test {

namespace {

constexpr double TURN = 2 * std::numbers::pi;
constexpr double TONE_AMPLITUDE = 0.2;
constexpr int MICROPHONE_BLOCKS_PER_SECOND = 50;
constexpr double HEARD_SECONDS = 0.25;
constexpr int TONE_STEP = 10;
constexpr int LOWEST_TONE = 100;
constexpr int HIGHEST_TONE = 3000;
// About a seventh of the amplitude that a `ToneMicrophone` plays at, so a tone that was turned
// down or has gaps can still count.
constexpr double FAINTEST_TONE = 0.03;
constexpr int BAR_CODE_MASK = (1 << BAR_CODE_BITS) - 1;

int barCodeOfNow() {
    // Only the low bits of the milliseconds are kept, so the code starts again from 0 after
    // BAR_CODE_MASK.
    return int(MediaClock::now().time_since_epoch() / std::chrono::milliseconds(1) & BAR_CODE_MASK);
}

void repeat(std::stop_token stop, double perSecond, const std::function<void()>& step) {
    std::mutex mutex;
    std::unique_lock lock(mutex);
    std::condition_variable_any never;
    // The first step comes at once. Each due time is counted from the one before, not from the end
    // of the step, so delays do not add up: at 50 per second steps are due at 0, 20 and 40 ms, and
    // if the first takes 30 ms the second follows immediately.
    for (Instant due = MediaClock::now(); !stop.stop_requested();) {
        step();
        due += fromSeconds(1 / perSecond);
        // The condition is never true and nobody notifies, so the wait ends either at the due time
        // or as soon as a stop is requested.
        never.wait_until(lock, stop, due, [] { return false; });
    }
}

class ColorCamera : public CameraDevice {
public:
    explicit ColorCamera(Color color) : _color(color) {}

    void run(std::stop_token stop, CameraMode mode, const Deliver& deliver) override {
        // The colour is filled in once, with full alpha; after that each frame rewrites only the
        // bar code at the top.
        std::vector<uint32_t> pixels(size_t(mode.width * mode.height), 0xff000000 | _color);
        repeat(stop, mode.fps, [&] {
            const int code = barCodeOfNow();
            // The lowest bit is at the left, and white stands for 1. If the code had 16 bits, a
            // picture 640 wide would give each 40 pixels, and x = 85 would show bit 2.
            for (int x = 0; x < mode.width; ++x)
                pixels[x] = code >> (x * BAR_CODE_BITS / mode.width) & 1 ? 0xffffffff : 0xff000000;
            // Row 0 is the pattern, copied to the rows below it so that the bars have some height.
            for (int y = 1; y < mode.height / BAR_CODE_HEIGHT_SHARE; ++y)
                std::copy_n(pixels.begin(), mode.width, pixels.begin() + y * mode.width);
            // The picture points into `pixels`, which the next frame overwrites; whoever needs it
            // for longer must copy it.
            deliver({RawPicture::Format::RGB32,
                     mode.width,
                     mode.height,
                     {reinterpret_cast<const uint8_t*>(pixels.data())},
                     {mode.width * int(sizeof(uint32_t))}});
        });
    }

private:
    Color _color;
};

class ToneMicrophone : public MicrophoneDevice {
public:
    explicit ToneMicrophone(double tone) : _tone(tone) {}

    // The tone is calculated, so nothing that the speaker plays can get into it.
    bool hearsSpeaker() const override { return false; }

    void run(std::stop_token stop, const Deliver& deliver) override {
        // The blocks add up to a full second of samples only if SAMPLE_RATE is a multiple of the
        // blocks per second.
        std::vector<float> block(SAMPLE_RATE / MICROPHONE_BLOCKS_PER_SECOND);
        // Runs on from block to block; starting again at 0 would put a jump in the wave at block
        // borders.
        double count = 0;
        repeat(stop, MICROPHONE_BLOCKS_PER_SECOND, [&] {
            for (float& sample : block)
                sample = float(TONE_AMPLITUDE * std::sin(TURN * _tone * count++ / SAMPLE_RATE));
            deliver(block);
        });
    }

private:
    double _tone;
};

// Goertzel's filter, over pieces short enough that a tone between two steps, or one with a gap in it, still counts.
double amplitudeAt(const std::vector<float>& samples, double hertz) {
    // A piece is 50 ms, so the recorder's quarter second gives five, and the result is their mean:
    // a tone of 0.2 that is missing from one of them comes to about 0.16. Samples left over after
    // the last whole piece are not used.
    constexpr size_t PIECE = SAMPLE_RATE / 20;
    const double factor = 2 * std::cos(TURN * hertz / SAMPLE_RATE);
    const size_t pieces = samples.size() / PIECE;
    double sum = 0;
    for (const float* sample = samples.data(); sample < samples.data() + pieces * PIECE;) {
        double last = 0, before = 0;
        for (const float* end = sample + PIECE; sample < end; ++sample) {
            const double next = *sample + factor * last - before;
            before = last;
            last = next;
        }
        // Rounding can bring the power slightly below zero, which `sqrt` must not get. The factor
        // 2 / PIECE turns the sum into an amplitude, so a sine of 0.2 gives about 0.2.
        sum += 2 * std::sqrt(std::max(0.0, last * last + before * before - factor * last * before)) / PIECE;
    }
    return pieces ? sum / double(pieces) : 0;
}

std::vector<std::string> numbered(const std::string& name, size_t count) {
    std::vector<std::string> names;
    // Names count from 1 but indexes from 0: "Camera 1" is `camera(0)`.
    while (names.size() < count)
        names.push_back(name + " " + std::to_string(names.size() + 1));
    return names;
}

} // namespace

class SyntheticDevices::Recorder : public SpeakerDevice {
public:
    void run(std::stop_token stop, const Fill& fill) override {
        SilentSpeaker().run(stop, [&](std::span<float> block, Instant heardAt) {
            fill(block, heardAt);
            // The lock is taken after `fill`, so a test that reads the recording does not hold up
            // the mixing.
            std::lock_guard lock(_mutex);
            // Keeps the first channel only: with two channels these are samples 0, 2, 4 and so on.
            for (size_t i = 0; i < block.size(); i += SPEAKER_CHANNELS)
                _heard.push_back(block[i]);
            // The recording starts as LENGTH zeros and is cut back to LENGTH after each block, so
            // there are always enough samples for this subtraction.
            _heard.erase(_heard.begin(), _heard.end() - LENGTH);
        });
    }

    std::vector<float> heard() {
        std::lock_guard lock(_mutex);
        return _heard;
    }

private:
    static constexpr auto LENGTH = std::ptrdiff_t(HEARD_SECONDS * SAMPLE_RATE);

    std::mutex _mutex;
    std::vector<float> _heard = std::vector<float>(LENGTH);
};

class SyntheticDevices::Set : public Devices {
public:
    Set(std::vector<Color> colors, std::vector<double> tones, std::shared_ptr<SpeakerDevice> speaker)
        : _colors(std::move(colors)), _tones(std::move(tones)), _speaker(std::move(speaker)) {}

    std::vector<std::string> cameraNames() override { return numbered("Camera", _colors.size()); }
    std::vector<std::string> microphoneNames() override { return numbered("Microphone", _tones.size()); }
    std::shared_ptr<CameraDevice> camera(size_t index) override {
        // An index past the end gives a null pointer, not an exception.
        return index < _colors.size() ? std::make_shared<ColorCamera>(_colors[index]) : nullptr;
    }
    std::shared_ptr<MicrophoneDevice> microphone(size_t index) override {
        return index < _tones.size() ? std::make_shared<ToneMicrophone>(_tones[index]) : nullptr;
    }
    std::shared_ptr<SpeakerDevice> speaker() override { return _speaker; }

private:
    std::vector<Color> _colors;
    std::vector<double> _tones;
    std::shared_ptr<SpeakerDevice> _speaker;
};

SyntheticDevices::SyntheticDevices(std::vector<Color> colors, std::vector<double> tones)
    : _recorder(std::make_shared<Recorder>()) {
    Devices::install(std::make_shared<Set>(std::move(colors), std::move(tones), _recorder));
    Sound::setObserver([this](const Sound& sound) { _soundsStarted.push_back(sound.name()); });
}

SyntheticDevices::~SyntheticDevices() {
    // The observer holds `this`, so it has to go before the list of names does.
    Sound::setObserver({});
    // What still plays must not come out of a real speaker.
    Devices::install(std::make_shared<Set>(std::vector<Color>(), std::vector<double>(), nullptr));
}

std::vector<int> SyntheticDevices::tones() const {
    // A tone must be the strongest within 5 steps, or 50 Hz, on either side, so the spread of one
    // tone over nearby steps is not reported as several.
    constexpr int NEIGHBOURS = 5;
    const std::vector<float> heard = _recorder->heard();
    std::vector<double> spectrum;
    for (int hertz = LOWEST_TONE; hertz <= HIGHEST_TONE; hertz += TONE_STEP)
        spectrum.push_back(amplitudeAt(heard, hertz));
    std::vector<int> tones;
    // Leaving out five steps at each end keeps the comparison inside the spectrum, so what can be
    // reported runs from 150 to 2950 Hz. Index 34 gives 100 + 10 * 34 = 440. Of equal neighbours
    // `max_element` picks the first, so a tie counts once.
    for (auto at = spectrum.begin() + NEIGHBOURS; at < spectrum.end() - NEIGHBOURS; ++at)
        if (*at > FAINTEST_TONE && std::max_element(at - NEIGHBOURS, at + NEIGHBOURS + 1) == at)
            tones.push_back(LOWEST_TONE + TONE_STEP * int(at - spectrum.begin()));
    return tones;
}

bool SyntheticDevices::hears(double tone) const {
    // Unlike `tones`, this asks for no peak, so a strong tone close by can count as well.
    return amplitudeAt(_recorder->heard(), tone) > FAINTEST_TONE;
}

double SyntheticDevices::loudness() const {
    const std::vector<float> heard = _recorder->heard();
    // The root of twice the mean square is the amplitude of a sine: one of 0.2 has a mean square
    // of 0.02 and gives 0.2. Two such tones of different pitch give about 0.28, not 0.4.
    return std::sqrt(2 * std::inner_product(heard.begin(), heard.end(), heard.begin(), 0.0) / double(heard.size()));
}

std::vector<std::string> SyntheticDevices::soundsPlaying() {
    std::vector<std::string> names;
    for (Object* object : Object::all())
        if (const auto* channel = dynamic_cast<SoundChannel*>(object);
            channel && channel->alive() && channel->playing())
            names.push_back(channel->sound()->name());
    return names;
}

int SyntheticDevices::pictureAge(int number) {
    // The mask keeps the age right when the code has started again in between: with 16 bits, 5 now
    // and 65530 in the picture make 11 ms. Ages longer than one round of the code cannot be told
    // apart from shorter ones.
    return (barCodeOfNow() - number) & BAR_CODE_MASK;
}

} // namespace qb::test
