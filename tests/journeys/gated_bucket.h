// A gate before the upload bucket, which a journey closes or holds to see an upload fail or stay in progress.
#pragma once

#include "base/json.h"
#include "base/text.h"
#include "journeys/navigation_steps.h"
#include "support/client.h"
#include "support/environment.h"
#include "support/port_gate.h"
#include "support/service_process.h"

#include <filesystem>
#include <vector>

namespace qb::test {

/// Ann's client posts its uploads through a gate that the test can close; everything else goes straight to the service.
struct GatedBucket {
    explicit GatedBucket(const ServiceProcess& service, const TemporaryFolder& folder)
        : gate(portOf(parseJson(readFile(service.deploymentPath()))["uploadUrl"].text())), path(folder / "gated.json") {
        std::string text = readFile(service.deploymentPath());
        const std::string bucket = parseJson(text)["uploadUrl"].text();
        const std::string gated = concat("https://127.0.0.1:", gate.port(), bucket.substr(bucket.rfind('/')));
        text.replace(text.find(bucket), bucket.size(), gated);
        writeFile(path, text);
    }

    /// Holds every transfer; the client picks the files in the project that it shows, and presses "Upload".
    void uploadHeld(Client& client, const std::vector<std::string>& files) {
        gate.hold();
        NavigationSteps::uploadFiles(client, files, std::filesystem::path(files.back()).filename().string());
    }

    static int portOf(const std::string& address) {
        const std::size_t colon = address.rfind(':');
        return std::stoi(address.substr(colon + 1, address.find('/', colon) - colon - 1));
    }

    PortGate gate;
    std::string path;
};

} // namespace qb::test
