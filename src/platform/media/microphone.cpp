/*
 * Offers a capture device with settings that may change at any time. Apart from `setGain`, the
 * setters store their value and call `configure`, which gives `_capture` a new source. When run,
 * that source builds a `MicrophoneChain` from the settings and feeds it from the device.
 */
#include "platform/media/microphone.h"

#include "platform/media/capture/microphone_chain.h"

#include <algorithm>

namespace qb {

std::vector<std::string> Microphone::names() {
    return Devices::current().microphoneNames();
}

Ref<Microphone> Microphone::getMicrophone(size_t index) {
    const std::vector<std::string> all = names();
    // A position past the end and a device that cannot be had both end in an empty `Ref`.
    const auto device = index < all.size() ? Devices::current().microphone(index) : nullptr;
    return device ? make<Microphone>(all[index], device) : nullptr;
}

Ref<Microphone> Microphone::getEnhancedMicrophone(size_t index) {
    const Ref<Microphone> microphone = getMicrophone(index);
    // Empty braces mean the defaults of `EchoCancelling`: full duplex, with echoes of up to 128
    // ms.
    if (microphone)
        microphone->setEnhancedOptions({});
    return microphone;
}

Microphone::Microphone(std::string name, std::shared_ptr<MicrophoneDevice> device)
    : _name(std::move(name)), _device(std::move(device)), _capture(std::make_unique<Capture<MicrophoneBlock>>()) {
    // The capture thread listens to the speaker, which has to be made on this one.
    Speaker::instance();
    configure();
}

Microphone::~Microphone() = default;

void Microphone::setGain(double gain) {
    // Needs no `configure`: the value is atomic and the source reads it through `this`.
    _gain = std::clamp(gain, 0.0, 100.0);
}

void Microphone::setEncoding(const SoundEncoding& encoding) {
    _settings.encoding = encoding;
    configure();
}

void Microphone::setSilenceLevel(double level, double timeout) {
    _settings.silenceLevel = level;
    _settings.silenceTimeout = timeout;
    configure();
}

void Microphone::setEnhancedOptions(const EchoCancelling& options) {
    _settings.enhancedOptions = options;
    configure();
}

void Microphone::setUseEchoSuppression(bool use) {
    _settings.useEchoSuppression = use;
    configure();
}

bool Microphone::capturing() const {
    return _capture->running();
}

void Microphone::configure() {
    // The settings are copied, so a setter can change `_settings` while the source runs elsewhere.
    // `_device` and `_gain` are reached through `this`; `_capture` is declared last and therefore
    // destroyed before them.
    _capture->setSource([this, settings = _settings](std::stop_token stop, const auto& take) {
        MicrophoneChain chain(settings, _device->hearsSpeaker(), _gain, take);
        // The chain lives on this stack frame and is bound by address, so `run` must not call it
        // after returning.
        _device->run(stop, std::bind_front(&MicrophoneChain::push, &chain));
    });
}

} // namespace qb
