// The machine's real devices, through Qt Multimedia. Nothing else in the client touches that module.
#pragma once

#include "platform/media/devices.h"

namespace qb {

class SystemDevices : public Devices {
public:
    SystemDevices();

    std::vector<std::string> cameraNames() override;
    std::vector<std::string> microphoneNames() override;
    std::shared_ptr<CameraDevice> camera(size_t index) override;
    std::shared_ptr<MicrophoneDevice> microphone(size_t index) override;
    std::shared_ptr<SpeakerDevice> speaker() override;
};

} // namespace qb
