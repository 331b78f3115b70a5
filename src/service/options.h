// The service's command line.
#pragma once

#include "service/mail/mail_relay.h"
#include "service/system/crypto.h"

#include <vector>

namespace qb::service {

struct Options {
    std::string stateFolder;
    /// The address to listen on.
    std::string listen = "127.0.0.1";
    /// The name or address under which clients reach the service.
    std::string host = "127.0.0.1";
    /// 0 is the port of the last run, or a free one.
    int httpsPort = 0;
    int httpPort = 0;
    int rtmpPort = 0;
    /// How many RTMP connections one address may hold at once.
    std::size_t rtmpPerAddress = 256;
    HashCost hashCost = HashCost::Normal;
    static constexpr std::int64_t DEFAULT_LOCKOUT_MS = 15 * 60 * 1000;
    std::int64_t lockoutMs = DEFAULT_LOCKOUT_MS;
    /// How long a session lasts from its opening, however often it is used.
    static constexpr int DEFAULT_SESSION_DAYS = 90;
    int sessionDays = DEFAULT_SESSION_DAYS;
    /// How often the sessions that have run out are closed, and their channels with them.
    std::int64_t sessionSweepSeconds = 60;
    /// The folders that stand for every user's Dropbox and Box storage; empty when that store is not offered.
    std::string dropboxFolder;
    std::string boxFolder;
    /// A JSON file with the client id, secret and addresses of Google's sign-in; empty without Google.
    std::string googleSettings;
    /// A folder of client installers, whose newest version clients are told of; empty when none are offered.
    std::string installersFolder;
    /// Unset when mail is written to STATE/mail.
    MailRelay mailRelay;
    /// Set, the program backs the state folder up into this file, or restores it from this file, and ends.
    std::string backupFile;
    std::string restoreFile;
    /// The secure port's certificate chain and key, in PEM; when not given, the service makes a certificate itself.
    std::string certificate;
    std::string privateKey;
    /// Open connections that one address may hold on each HTTP port.
    std::size_t httpPerAddress = 256;
    bool demo = false;
    bool help = false;
    bool version = false;

    /// Reads the files of --config too. Throws std::invalid_argument, with a message for the user.
    static Options parse(const std::vector<std::string>& arguments);
    static std::string usage();
};

} // namespace qb::service
