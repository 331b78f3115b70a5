// The cameras, microphones and speaker of this machine. Tests put synthetic ones in their place.
// A device is made on the main thread; `run` is then called on a thread of its own, and returns when it is told to
// stop or when the device fails.
#pragma once

#include "platform/media/media_time.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <stop_token>
#include <string>
#include <vector>

namespace qb {

/// All sound inside the client has this rate. Microphones give one channel; the speaker takes two, interleaved.
constexpr int SAMPLE_RATE = 44100;
constexpr int SPEAKER_CHANNELS = 2;

struct CameraMode {
    int width = 320;
    int height = 240;
    double fps = 15;
    bool operator==(const CameraMode&) const = default;
};

/// Pixels that a camera lends for the length of one call. RGB32 is one 0xffRRGGBB word a pixel.
struct RawPicture {
    enum class Format { RGB32, YUYV, UYVY, NV12, YUV420 };

    Format format = Format::RGB32;
    int width = 0;
    int height = 0;
    const uint8_t* planes[4] = {};
    int strides[4] = {};
};

class CameraDevice {
public:
    using Deliver = std::function<void(const RawPicture&)>;

    virtual ~CameraDevice() = default;
    /// Comes as near to the mode as the device can.
    virtual void run(std::stop_token stop, CameraMode mode, const Deliver& deliver) = 0;
};

class MicrophoneDevice {
public:
    using Deliver = std::function<void(std::span<const float>)>;

    virtual ~MicrophoneDevice() = default;
    virtual void run(std::stop_token stop, const Deliver& deliver) = 0;
    /// Whether what the speaker plays can come back through this device.
    virtual bool hearsSpeaker() const { return true; }
};

class SpeakerDevice {
public:
    using Fill = std::function<void(std::span<float> block, Instant heardAt)>;

    virtual ~SpeakerDevice() = default;
    virtual void run(std::stop_token stop, const Fill& fill) = 0;
};

class Devices {
public:
    /// The machine's own devices, which are not looked at before the first question, unless others were installed.
    static Devices& current();
    /// An empty pointer brings the machine's own back.
    static void install(std::shared_ptr<Devices> devices);

    virtual ~Devices() = default;
    virtual std::vector<std::string> cameraNames() = 0;
    virtual std::vector<std::string> microphoneNames() = 0;
    /// These three are empty when there is no such device.
    virtual std::shared_ptr<CameraDevice> camera(size_t index) = 0;
    virtual std::shared_ptr<MicrophoneDevice> microphone(size_t index) = 0;
    virtual std::shared_ptr<SpeakerDevice> speaker() = 0;
};

} // namespace qb
