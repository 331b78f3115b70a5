// How a microphone's sound is cleaned and encoded.
#pragma once

#include <optional>
#include <string>

namespace qb {

struct SoundCodec {
    static constexpr const char* NELLYMOSER = "NellyMoser";
    static constexpr const char* SPEEX = "Speex";
    SoundCodec() = delete;
};

struct SoundEncoding {
    std::string codec = SoundCodec::NELLYMOSER;
    int rate = 44;           ///< kHz: 8, 11, 22 or 44. Speex always takes 16.
    int encodeQuality = 6;   ///< 0 to 10. Speex only: the other codec has one quality.
    int framesPerPacket = 1; ///< Speex only, of 20 ms each.
    bool operator==(const SoundEncoding&) const = default;
};

struct EchoCancelling {
    static constexpr const char* FULL_DUPLEX = "fullDuplex";
    static constexpr const char* OFF = "off";

    std::string mode = FULL_DUPLEX;
    bool autoGain = false;
    int echoPath = 128; ///< The longest echo that is removed, in milliseconds.
    bool nonLinearProcessing = true;
};

struct MicrophoneSettings {
    SoundEncoding encoding;
    std::optional<EchoCancelling> enhancedOptions;
    bool useEchoSuppression = false;
    double silenceLevel = 0;
    double silenceTimeout = 2000;
};

} // namespace qb
