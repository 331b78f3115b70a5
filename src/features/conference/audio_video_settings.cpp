/*
 * Keeps one process-wide record of the chosen camera and microphone and prepares the devices on
 * demand. Accessors reach the record through state(), whose first use runs config() to look up the
 * camera names. The set functions open a device at the stored index, carry settings over from the
 * one held before, and keep it until a clear function drops it. Changing an index or the volume is
 * always remembered, but touches a device only while one is held.
 */
#include "features/conference/audio_video_settings.h"

#include "base/lists.h"
#include "platform/media/camera.h"
#include "platform/media/microphone.h"
#include "platform/system/platform.h"

namespace qb {

namespace {

constexpr int PICTURE_WIDTH = 640;
constexpr int PICTURE_HEIGHT = 480;
constexpr double PICTURES_PER_SECOND = 15;
constexpr int ANY_BANDWIDTH = 0;
constexpr int DEFAULT_QUALITY = 80;
constexpr double SILENCE_TIMEOUT = 2000;
constexpr const char* SCREEN_CAPTURE_CAMERA = "VHScrCap";

struct State {
    bool configured = false;
    Ref<Camera> camera;
    Ref<Microphone> mic;
    unsigned cameraIndex = 0;
    unsigned micIndex = 0;
    double micVolume = 60;
    int screenCaptureAppIndex = -1;
};

// Gives the record without triggering the lookup, so config() can fill it without going through
// state().
State& unconfigured() {
    static State instance;
    return instance;
}

/// The devices are first looked at when a call or its settings need them, not at start-up.
State& state() {
    // The flag is raised before config() runs, so a use of state() during the lookup returns
    // instead of starting it again.
    State& kept = unconfigured();
    if (!std::exchange(kept.configured, true))
        AudioVideoSettings::config();
    return kept;
}

bool isFrontCamera(const std::string& name) {
    return name == "1" || name == "Front Camera";
}

void applyDefaults(Microphone& mic) {
    mic.setEncoding({.codec = SoundCodec::NELLYMOSER, .rate = 44, .encodeQuality = 10, .framesPerPacket = 1});
    mic.setGain(state().micVolume);
    mic.setSilenceLevel(0, SILENCE_TIMEOUT);
}

void copySettings(const Microphone& from, Microphone& to) {
    to.setEncoding(from.encoding());
    to.setGain(from.gain());
    to.setSilenceLevel(from.silenceLevel(), from.silenceTimeout());
}

} // namespace

void AudioVideoSettings::config() {
    const std::vector<std::string> names = Camera::names();
    State& kept = unconfigured();
    kept.configured = true;
    kept.screenCaptureAppIndex = indexOf(names, SCREEN_CAPTURE_CAMERA);
    // The names become a list of flags and the first true one wins: "0", "1" gives false, true and
    // so index 1. With no match the -1 is raised to 0, the first camera. Running this again
    // overwrites an index chosen since.
    kept.cameraIndex = static_cast<unsigned>(std::max(0, indexOf(mapped(names, isFrontCamera), true)));
}

void AudioVideoSettings::setCamera() {
    // Read before the held camera is replaced, or its quality would be lost.
    const int quality = camera() ? camera()->quality() : DEFAULT_QUALITY;
    const Ref<Camera> chosen = Camera::getCamera(cameraIndex());
    state().camera = chosen ? chosen : Camera::getCamera();
    if (!camera())
        return;
    camera()->setMode(PICTURE_WIDTH, PICTURE_HEIGHT, PICTURES_PER_SECOND);
    camera()->setQuality(ANY_BANDWIDTH, quality);
}

void AudioVideoSettings::setMic() {
    // This reference keeps the old microphone alive until its settings are copied, since
    // state().mic is overwritten in between.
    const Ref<Microphone> previous = mic();
    const Ref<Microphone> enhanced = Microphone::getEnhancedMicrophone(micIndex());
    state().mic = enhanced ? enhanced : Microphone::getMicrophone(micIndex());
    if (!mic())
        return;
    if (previous)
        copySettings(*previous, *mic());
    else
        applyDefaults(*mic());
    mic()->setUseEchoSuppression(true);
    // Without an enhanced microphone the plain one is in use, and these options have nothing to
    // apply to.
    if (enhanced && !Platform::isIOS())
        enhanced->setEnhancedOptions(
            {.mode = EchoCancelling::FULL_DUPLEX, .autoGain = false, .echoPath = 128, .nonLinearProcessing = true});
}

void AudioVideoSettings::clearCamera() {
    state().camera = nullptr;
}

void AudioVideoSettings::clearMic() {
    state().mic = nullptr;
}

Ref<Camera> AudioVideoSettings::camera() {
    return state().camera;
}

Ref<Microphone> AudioVideoSettings::mic() {
    return state().mic;
}

unsigned AudioVideoSettings::cameraIndex() {
    return state().cameraIndex;
}

void AudioVideoSettings::setCameraIndex(unsigned index) {
    state().cameraIndex = index;
    if (camera())
        setCamera();
}

unsigned AudioVideoSettings::micIndex() {
    return state().micIndex;
}

void AudioVideoSettings::setMicIndex(unsigned index) {
    state().micIndex = index;
    if (mic())
        setMic();
}

int AudioVideoSettings::screenCaptureAppIndex() {
    return state().screenCaptureAppIndex;
}

double AudioVideoSettings::micVolume() {
    return state().micVolume;
}

void AudioVideoSettings::setMicVolume(double volume) {
    // Stored even when no microphone is held; applyDefaults() then uses it as the gain of the
    // first one prepared.
    state().micVolume = volume;
    if (mic())
        mic()->setGain(volume);
}

} // namespace qb
