/*
 * Prepares a state folder for the service and writes down how clients reach it. `installSite`
 * gathers keys, certificate and options into a `Site`. `wantedPorts` takes ports from the options
 * or the last deployment file, and `takePort` settles on one that can be listened on.
 * `writeDeployment` comes after these, since it needs the ports and the site's `secureUrl` and
 * `plainUrl`, which `installSite` does not set. The lock belongs before all of it, as
 * `installSite` empties the scratch folder.
 */
#include "service/installation.h"

#include "base/json.h"
#include "base/text.h"
#include "service/channel/channel_rules.h"
#include "service/mail/mail_courier.h"
#include "service/options.h"
#include "service/system/certificate.h"
#include "service/system/files.h"
#include "service/system/time.h"

#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>

#include <random>

namespace qb::service {
namespace {

// Below the range that the system lends to outgoing connections, so that the port is still free at the next start.
constexpr int LOWEST_FREE_PORT = 20000;
constexpr int HIGHEST_FREE_PORT = 32000;
constexpr int FREE_PORT_TRIES = 200;

// A key lasts across starts while its file has the exact size. Any other length, an empty file
// included, is overwritten with fresh random bytes.
std::string keyNamed(const StateFolder& folder, const std::string& name) {
    std::string key = readFile(folder.key(name));
    if (key.size() != SEALING_KEY_SIZE)
        replaceFile(folder.key(name), key = randomBytes(SEALING_KEY_SIZE));
    return key;
}

void installCertificate(const StateFolder& folder, const std::string& host) {
    if (certificateCovers(readFile(folder.certificate()), host) && !readFile(folder.privateKey()).empty())
        return;
    const Certificate made = makeCertificate(host);
    // The key is written first. When the host has changed, a stop between the two writes leaves
    // the old certificate, which does not cover the new host, so the next start makes both again.
    replaceFile(folder.privateKey(), made.privateKeyPem);
    replaceFile(folder.certificate(), made.certificatePem);
}

int portIn(const Value& address) {
    // Takes what follows the last colon: "localhost:20443" gives 20443.
    return toInt(parseInt(split(address.text(), ":").back()));
}

constexpr const char* GOOGLE_REDIRECT_PATH = "/google/oauth2callback";

/// The file names Google's addresses and this installation's client; the service keeps the user details address.
void takeGoogleSettings(Site& site, const std::string& file) {
    if (file.empty())
        return;
    // A mistake of the settings, which a restart cannot mend.
    std::error_code unreadable;
    // With an `error_code` the test does not throw, so a missing file becomes an empty value and
    // is refused below by name.
    Value settings = std::filesystem::is_regular_file(file, unreadable) ? parseJson(readFile(file)) : Value();
    if (!settings.isRecord() || settings["clientId"].text().empty())
        throw std::invalid_argument(file + " holds no Google settings with a \"clientId\"");
    site.googleUserInfoUrl = settings["userInfoUrl"].text();
    // Removed before the record is stored, as `writeDeployment` copies that record into the
    // deployment file.
    settings.remove("userInfoUrl");
    site.google = settings;
}

} // namespace

Descriptor lockStateFolder(const StateFolder& folder) {
    // The lock lasts while this descriptor is open, so the caller must hold it as long as the
    // service runs. `O_CLOEXEC` keeps started programs from inheriting it, and the lock with it.
    Descriptor lock(::open(folder.root().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (::flock(lock.get(), LOCK_EX | LOCK_NB) != 0)
        throw std::runtime_error("another service is already using " + folder.root());
    return lock;
}

Site installSite(const StateFolder& folder, const Options& options) {
    folder.emptyScratch();
    Site site{folder, options.hashCost, keyNamed(folder, "sealing"), keyNamed(folder, "bucket"),
              keyNamed(folder, "media")};
    site.selfSigned = options.certificate.empty();
    if (site.selfSigned)
        installCertificate(folder, options.host);
    site.certificatePath = site.selfSigned ? folder.certificate() : options.certificate;
    site.privateKeyPath = site.selfSigned ? folder.privateKey() : options.privateKey;
    site.dropboxFolder = options.dropboxFolder;
    takeGoogleSettings(site, options.googleSettings);
    site.boxFolder = options.boxFolder;
    site.installersFolder = options.installersFolder;
    if (options.mailRelay.isSet())
        site.courier = std::make_shared<MailCourier>(folder, options.mailRelay);
    site.lockoutMs = options.lockoutMs;
    // Widened before multiplying: 30 days are 2,592,000,000 ms, more than a 32-bit int holds.
    site.sessionLifetimeMs = std::int64_t{options.sessionDays} * DAY_MS;
    return site;
}

// An option of 0 counts as not given; the port of the last deployment is then asked for again, so
// that a restart keeps its address.
Ports wantedPorts(const StateFolder& folder, const Options& options) {
    const Value last = parseJson(readFile(folder.deployment()));
    return {options.httpsPort ? options.httpsPort : portIn(last["domain"]),
            options.httpPort ? options.httpPort : portIn(last["pictureHost"]),
            options.rtmpPort ? options.rtmpPort : portIn(last["rtmp"])};
}

// A wanted port gets one try and no substitute, while 0 asks for a random one.
int takePort(int wanted, const std::string& purpose, const std::function<bool(int port)>& listen) {
    if (wanted) {
        if (!listen(wanted))
            throw std::runtime_error(concat("cannot listen on port ", wanted,
                                            ": it is taken or not allowed. Stop what "
                                            "uses it, or name another with --",
                                            purpose, "-port"));
        return wanted;
    }
    std::random_device random;
    for (int tries = 0; tries < FREE_PORT_TRIES; ++tries) {
        // Both ends can be drawn. A port such as 21004 is passed over before `listen` is called,
        // and still uses up one try.
        const int port = std::uniform_int_distribution(LOWEST_FREE_PORT, HIGHEST_FREE_PORT)(random);
        // Players rewrite every "100" in a video's address.
        if (!containsText(concat(port), "100") && listen(port))
            return port;
    }
    throw std::runtime_error("cannot listen on any port of that address");
}

void writeDeployment(const Site& site, const std::string& host, const Ports& ports) {
    const std::string channelRoot = concat("://", host, ":", ports.rtmp, "/");
    Value deployment = Value::record({{"domain", concat(host, ":", ports.https)},
                                      {"rtmp", concat("rtmp", channelRoot, CHANNEL_APPLICATION)},
                                      {"rtmfp", concat("rtmfp", channelRoot, INTRODUCTION_APPLICATION)},
                                      {"pictureHost", site.plainUrl},
                                      {"uploadUrl", site.secureUrl + "/bucket"},
                                      {"uploadUrlInsecure", site.plainUrl + "/bucket"}});
    if (site.selfSigned)
        deployment.set("certificate", readFile(site.certificatePath));
    if (!site.installersFolder.empty())
        deployment.set("webHost", concat(host, ":", ports.https));
    if (site.google.isRecord()) {
        // The default redirect address is set on a copy, and only when the settings name none, so
        // `site.google` stays as it was read.
        Value google = site.google.clone();
        if (google["redirectUrl"].text().empty())
            google.set("redirectUrl", site.secureUrl + GOOGLE_REDIRECT_PATH);
        deployment.set("google", google);
    }
    replaceFile(site.folder.deployment(), toJson(deployment) + "\n");
}

} // namespace qb::service
