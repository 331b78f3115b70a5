// Media that come over a slow line while the gateway and the channel answer at once, so that a video is still
// being downloaded when it is sought far ahead.
#pragma once

#include "base/text.h"
#include "support/client.h"
#include "support/environment.h"
#include "support/port_gate.h"
#include "support/service_process.h"

namespace qb::test {

/// The service is started again under a second loopback address, which its media addresses then name; a throttled
/// gate stands there before its HTTPS port. The clients' deployment reaches everything else on the first address.
struct SlowMedia {
    static constexpr const char* MEDIA_ADDRESS = "127.0.0.2";
    static constexpr const char* SERVICE_ADDRESS = "127.0.0.1";
    /// A 40-second clip of 640 by 360 pictures takes some 6 MB, so at this pace the whole of it needs minutes.
    static constexpr int BYTES_PER_SECOND = 30'000;

    explicit SlowMedia(ServiceProcess& service, const TemporaryFolder& folder, int bytesPerSecond = BYTES_PER_SECOND)
        : gate(gateBefore(service)), path(folder / "slow-media.json") {
        gate.throttle(bytesPerSecond);
        writeFile(path, replaceAll(readFile(service.deploymentPath()), MEDIA_ADDRESS, SERVICE_ADDRESS));
    }

    /// The service is restarted first, so that the gate forwards to the HTTPS port that it listens on now.
    static PortGate gateBefore(ServiceProcess& service) {
        service.restartWith({"--host", MEDIA_ADDRESS});
        const int port = service.port("domain");
        return PortGate(port, {MEDIA_ADDRESS, port});
    }

    ClientOptions clientOptions() const { return {.arguments = {"--deployment", path}}; }

    PortGate gate;
    /// For the clients' "--deployment".
    std::string path;
};

/// Whether a video's scrub bar shows its download ending before that share of the strip.
inline bool loadedEndsBefore(Client& client, double share) {
    const Rect strip = client.boundsOf(named("strip"));
    const Rect loaded = client.boundsOf(named("loadedPart"));
    return loaded.x + loaded.width < strip.x + share * strip.width;
}

/// Whether it shows the download beginning after that share: one that was asked for from a later key frame.
inline bool loadedBeginsAfter(Client& client, double share) {
    const Rect strip = client.boundsOf(named("strip"));
    return client.boundsOf(named("loadedPart")).x > strip.x + share * strip.width;
}

} // namespace qb::test
