// Cameras that show a colour, microphones that play a tone, and a speaker that tells what it would have played.
#pragma once

#include "base/geometry.h"
#include "platform/media/devices.h"

namespace qb::test {

/// Stands in for the machine's devices for the life of this object.
class SyntheticDevices {
public:
    /// One camera for each colour ("Camera 1" and so on), one microphone for each tone in hertz ("Microphone 1").
    explicit SyntheticDevices(std::vector<Color> colors = {0x2080E0}, std::vector<double> tones = {440});
    SyntheticDevices(const SyntheticDevices&) = delete;
    ~SyntheticDevices();

    /// The tones that stand out of the speaker's last quarter second, lowest first, to the nearest 10 Hz.
    std::vector<int> tones() const;
    bool hears(double tone) const;
    /// The amplitude of the same stretch, between 0 and 1.
    double loudness() const;

    /// The names of all sounds that have started, in order, and of those that are playing now.
    const std::vector<std::string>& soundsStarted() const { return _soundsStarted; }
    static std::vector<std::string> soundsPlaying();

    /// A camera's picture has the time of its capture as its bar code. Given that `pictureNumber`, this tells how many
    /// milliseconds ago it was, in any process of this machine.
    static int pictureAge(int number);

private:
    class Recorder;
    class Set;

    std::shared_ptr<Recorder> _recorder;
    std::vector<std::string> _soundsStarted;
};

} // namespace qb::test
