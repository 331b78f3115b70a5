// What the service makes at its first start and finds again at every later one: keys, certificate and ports.
#pragma once

#include "service/site.h"
#include "service/system/descriptor.h"

#include <functional>

namespace qb::service {

struct Options;

struct Ports {
    int https = 0;
    int http = 0;
    int rtmp = 0;
};

/// Held for as long as the service runs. Throws when another service uses the folder.
Descriptor lockStateFolder(const StateFolder& folder);
/// Makes the keys and the certificate if they are missing. The site's addresses are still empty.
Site installSite(const StateFolder& folder, const Options& options);

/// Those of the options, else those of the last run, else 0.
Ports wantedPorts(const StateFolder& folder, const Options& options);
/// Listens on `wanted`, or for 0 on a free port, and returns the port. Throws when it is taken.
int takePort(int wanted, const std::string& purpose, const std::function<bool(int port)>& listen);

/// Tells clients where the service is and how to trust it.
void writeDeployment(const Site& site, const std::string& host, const Ports& ports);

} // namespace qb::service
