// What stays fixed while the service runs: its folder, its addresses, its keys and the way out for its mail.
#pragma once

#include "base/value.h"
#include "service/media/media_pass.h"
#include "service/options.h"
#include "service/state_folder.h"
#include "service/system/crypto.h"
#include "service/system/time.h"

#include <memory>

namespace qb::service {

class MailCourier;

struct Site {
    StateFolder folder;
    HashCost hashCost = HashCost::Normal;
    /// Encrypts the secrets that the store keeps for users.
    std::string sealingKey;
    /// Signs the upload forms of sessions.
    std::string bucketKey;
    /// Proves whom a media address was given to.
    std::string mediaKey;
    /// "https://host:port", the gateway.
    std::string secureUrl;
    /// "http://host:port", the picture host.
    std::string plainUrl;
    /// What the cloud stores list; empty when one is not offered.
    std::string dropboxFolder;
    std::string boxFolder;
    /// What the secure port presents: the certificate that the service made itself, which the deployment file then
    /// carries to its clients, or one that an authority signed, which clients check against the system's.
    std::string certificatePath;
    std::string privateKeyPath;
    bool selfSigned = true;
    /// The client installers offered; empty when there are none.
    std::string installersFolder;
    /// The client id, secret and addresses of Google's sign-in, which the clients are given; undefined without Google.
    Value google;
    /// Where the service asks who holds a Google access token.
    std::string googleUserInfoUrl;
    /// Takes the mail to the SMTP relay; empty without a relay, when mail is written to STATE/mail.
    std::shared_ptr<MailCourier> courier;
    /// How long repeated wrong passwords lock an address or a source out; failures are forgotten after as long.
    std::int64_t lockoutMs = Options::DEFAULT_LOCKOUT_MS;
    /// How long a session lasts from its opening; it ends sooner after a month without use.
    std::int64_t sessionLifetimeMs = Options::DEFAULT_SESSION_DAYS * DAY_MS;

    /// The passes of media addresses given so far, shared by the copies of the site.
    std::shared_ptr<const MediaPassTexts> passTexts = std::make_shared<MediaPassTexts>();

    /// The address of one of the media's files, for one viewer.
    std::string mediaUrl(const MediaPass& pass, const std::string& name) const {
        return secureUrl + "/media/" + pass.token + "/" + passTexts->text(pass, mediaKey) + "/" + name;
    }
};

} // namespace qb::service
