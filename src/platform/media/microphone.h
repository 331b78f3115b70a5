// A microphone. It listens only while a stream publishes it.
#pragma once

#include "base/ref.h"
#include "platform/media/microphone_settings.h"

#include <atomic>
#include <optional>
#include <vector>

namespace qb {

class MicrophoneDevice;
struct MicrophoneBlock;
template <class Item> class Capture;

class Microphone : public Object {
public:
    /// The default microphone comes first.
    static std::vector<std::string> names();
    /// Empty when there is none at that position.
    static Ref<Microphone> getMicrophone(size_t index = 0);
    /// The same, with the speaker's echo cancelled.
    static Ref<Microphone> getEnhancedMicrophone(size_t index = 0);

    Microphone(std::string name, std::shared_ptr<MicrophoneDevice> device);
    ~Microphone() override;

    const std::string& name() const { return _name; }

    double gain() const { return _gain; }
    /// From 0 to 100, where 50 leaves the sound as it is. Holds at once.
    void setGain(double gain);

    const SoundEncoding& encoding() const { return _settings.encoding; }
    void setEncoding(const SoundEncoding& encoding);

    double silenceLevel() const { return _settings.silenceLevel; }
    double silenceTimeout() const { return _settings.silenceTimeout; }
    /// Nothing is sent once the sound has stayed below the level (0 to 100) for so many milliseconds.
    void setSilenceLevel(double level, double timeout = 2000);

    /// Nothing for a plain microphone.
    const std::optional<EchoCancelling>& enhancedOptions() const { return _settings.enhancedOptions; }
    void setEnhancedOptions(const EchoCancelling& options);
    bool useEchoSuppression() const { return _settings.useEchoSuppression; }
    /// Makes a plain microphone cancel echo too, with the default options.
    void setUseEchoSuppression(bool use);

    bool capturing() const;
    /// For the classes of this folder that take the sound.
    Capture<MicrophoneBlock>& capture() { return *_capture; }

private:
    void configure();

    std::string _name;
    std::shared_ptr<MicrophoneDevice> _device;
    MicrophoneSettings _settings;
    std::atomic<double> _gain = 50;
    std::unique_ptr<Capture<MicrophoneBlock>> _capture;
};

} // namespace qb
