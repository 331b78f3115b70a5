// Media that come over a slow line while the gateway and the channel answer at once, so that a video is still
// being downloaded when it is sought far ahead.
#pragma once

#include "base/text.h"
#include "support/environment.h"
#include "support/port_gate.h"
#include "support/service_process.h"

namespace qb::test {

/// The service is started again under a second loopback address, which its media addresses then name; a throttled
/// gate stands there before its HTTPS port. The clients' deployment reaches everything else on the first address.
struct SlowMedia {
    static constexpr const char* MEDIA_ADDRESS = "127.0.0.2";
    static constexpr const char* SERVICE_ADDRESS = "127.0.0.1";

    SlowMedia(ServiceProcess& service, const TemporaryFolder& folder, int bytesPerSecond)
        : gate(httpsPortUnder(service), {MEDIA_ADDRESS, service.port("domain")}), path(folder / "slow-media.json") {
        gate.throttle(bytesPerSecond);
        writeFile(path, replaceAll(readFile(service.deploymentPath()), MEDIA_ADDRESS, SERVICE_ADDRESS));
    }

    static int httpsPortUnder(ServiceProcess& service) {
        service.restartWith({"--host", MEDIA_ADDRESS});
        return service.port("domain");
    }

    PortGate gate;
    /// For the clients' "--deployment".
    std::string path;
};

} // namespace qb::test
