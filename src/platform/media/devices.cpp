/*
 * Holds the one shared set of devices, made on first use unless another was installed, and reopens
 * the speaker whenever that set is replaced.
 */
#include "platform/media/devices.h"

#include "platform/media/audio/speaker.h"
#include "platform/media/capture/system_devices.h"

namespace qb {

namespace {

std::shared_ptr<Devices> installed;

} // namespace

Devices& Devices::current() {
    if (!installed)
        installed = std::make_shared<SystemDevices>();
    return *installed;
}

void Devices::install(std::shared_ptr<Devices> devices) {
    installed = std::move(devices);
    Speaker::instance().reopen();
}

} // namespace qb
