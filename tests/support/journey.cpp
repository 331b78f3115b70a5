#include "support/journey.h"

namespace qb::test {

Client& Journey::startClient(const std::string& name, ClientOptions options) {
    const std::size_t turn = _clients.size() % TONES.size();
    options.arguments.insert(options.arguments.begin(),
                             {"--deployment", service.deploymentPath(), "--cameras", hexText(CAMERA_COLORS[turn], 6),
                              "--tones", concat(TONES[turn])});
    return _clients.emplace_back(name, std::move(options));
}

} // namespace qb::test
