#pragma once

#include "base/ref.h"

namespace qb {

class Camera;
class Microphone;

/// The chosen camera and microphone. The choice lasts for the run; the devices are held only during a conference.
class AudioVideoSettings {
public:
    AudioVideoSettings() = delete;

    /// Finds the front camera, and that of a screen-capture program. The first use of any of the others does it.
    static void config();

    /// Prepare the chosen device, with the settings of the one before it.
    static void setCamera();
    static void setMic();
    static void clearCamera();
    static void clearMic();
    /// Empty outside a conference, and without such a device.
    static Ref<Camera> camera();
    static Ref<Microphone> mic();

    /// Positions in the lists of device names. A writer also replaces a prepared device.
    static unsigned cameraIndex();
    static void setCameraIndex(unsigned index);
    static unsigned micIndex();
    static void setMicIndex(unsigned index);
    /// -1 when there is none.
    static int screenCaptureAppIndex();

    /// From 0 to 100.
    static double micVolume();
    static void setMicVolume(double volume);
};

} // namespace qb
