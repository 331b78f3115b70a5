// Makes the self-signed certificate that the service's clients are told to trust.
#pragma once

#include <string>

namespace qb::service {

struct Certificate {
    std::string certificatePem;
    std::string privateKeyPem;
};

/// Valid for `host` (a name or an address) and for the loopback names.
Certificate makeCertificate(const std::string& host);
bool certificateCovers(const std::string& certificatePem, const std::string& host);

} // namespace qb::service
