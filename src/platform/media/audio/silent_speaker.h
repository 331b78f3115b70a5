// Stands in for a missing sound device: takes sound at the pace of the wall clock, so that everything plays on.
#pragma once

#include "platform/media/devices.h"

namespace qb {

class SilentSpeaker : public SpeakerDevice {
public:
    void run(std::stop_token stop, const Fill& fill) override;
};

} // namespace qb
