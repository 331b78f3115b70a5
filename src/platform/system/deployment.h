#pragma once

#include "platform/system/local_file.h"

#include <stdexcept>
#include <string>

namespace qb {

/// Its text is one line, fit to be shown to the user.
struct DeploymentError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Where this installation finds its service, and the keys that were issued to it. None of this is built into the code.
struct Deployment {
    struct Google {
        std::string clientId;
        std::string iosClientId;
        std::string clientSecret;
        std::string authUrl;
        std::string tokenUrl;
        std::string revokeUrl;
        std::string apiUrl;
        std::string redirectUrl;

        bool isConfigured() const { return !clientId.empty(); }
    };

    std::string domain; ///< host or host:port
    std::string rtmp;
    std::string rtmfp;        ///< where peers are introduced to each other
    std::string developerKey; ///< what the introduction service issued for this application, if it asks for one
    std::string pictureHost;
    std::string webHost; ///< where installers are offered
    std::string uploadUrl;
    std::string uploadUrlInsecure;
    std::string certificate; ///< PEM, trusted beside the system's authorities
    Google google;

    /// The settings of this process.
    static const Deployment& current();
    static void setCurrent(Deployment deployment);

    /// Reads a JSON file whose keys are the names above. Throws `DeploymentError`.
    static Deployment load(const LocalFile& file);

    /// Points the client at another domain. A picture host at or under the old domain moves along.
    void moveToDomain(const std::string& newDomain);
};

} // namespace qb
