/*
 * Turns the command line and the configuration files it names into one checked Options value, or
 * throws std::invalid_argument with a message. A single table holds each option's name,
 * placeholder, help text and storing function, and serves the command line, the files and the
 * usage text alike. The files are applied first and the remaining arguments after them, so that a
 * later write to the same field wins. Checks that concern several options together come last, when
 * all the fields have their final values.
 */
#include "service/options.h"

#include "base/text.h"
#include "service/mail/message.h"

#include <arpa/inet.h>
#include <filesystem>
#include <fstream>

namespace qb::service {
namespace {

constexpr int HIGHEST_PORT = 65535;
// Seven days, or 604800 seconds; in milliseconds that is still far inside 64 bits.
constexpr double MOST_LOCKOUT_SECONDS = 7 * 24 * 3600;

int portFrom(const std::string& text) {
    const double port = toNumber(text);
    // Only a whole number in range survives both the truncation and the clamp unchanged: 80.5
    // turns into 80 and 70000 into 65535, so both are refused, while 0 passes. Empty text is
    // refused whatever number it converts to.
    if (text.empty() || port != clamped(std::trunc(port), 0, HIGHEST_PORT))
        throw std::invalid_argument(text + " is not a port");
    return toInt(port);
}

RelayTls tlsFrom(const std::string& text) {
    constexpr std::pair<std::string_view, RelayTls> MODES[] = {
        {"starttls", RelayTls::StartTls}, {"tls", RelayTls::Implicit}, {"none", RelayTls::None}};
    // The word has to match exactly, so "TLS" in capitals is refused.
    const auto mode = std::ranges::find(MODES, text, &std::pair<std::string_view, RelayTls>::first);
    if (mode == std::end(MODES))
        throw std::invalid_argument(concat("smtp-tls is starttls, tls or none, not \"", text, "\""));
    return mode->second;
}

std::int64_t secondsFrom(const std::string& text) {
    const double seconds = toNumber(text);
    // Written as a negated comparison so that a NaN, which fails every ordering, is refused too.
    // 60 passes; 0, 0.5 and 1.5 do not.
    if (text.empty() || !(seconds >= 1) || seconds != std::trunc(seconds))
        throw std::invalid_argument(text + " is not a whole number of seconds");
    return static_cast<std::int64_t>(seconds);
}

bool isReadableFile(const std::string& path) {
    std::error_code unreadable;
    // With the error code, a missing path gives false and not an exception. The type test keeps
    // folders out, which some systems let a stream open; opening the file then shows whether this
    // process may read it.
    return std::filesystem::is_regular_file(path, unreadable) && std::ifstream(path).good();
}

// Read at the start, so that a file that cannot be read is a mistake of the settings, which a restart cannot mend.
std::string passwordIn(const std::string& path) {
    if (!isReadableFile(path))
        throw std::invalid_argument("cannot read the SMTP password from " + path);
    std::ifstream file(path);
    std::string password((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Text files usually end in a line break that is no part of the password. All trailing ones
    // go, so that "pw\r\n" gives "pw", but spaces stay, since they may belong to it.
    while (!password.empty() && (password.back() == '\n' || password.back() == '\r'))
        password.pop_back();
    return password;
}

/// Only there does a login without encryption stay off the network.
bool isLoopback(const std::string& host) {
    unsigned char address[16];
    if (inet_pton(AF_INET, host.c_str(), address) == 1)
        return address[0] == 127;
    constexpr unsigned char V6_LOOPBACK[16] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    if (inet_pton(AF_INET6, host.c_str(), address) == 1)
        return std::ranges::equal(address, V6_LOOPBACK);
    // A name is judged by its spelling, with no lookup. The dot in the suffix keeps a name such as
    // "notlocalhost" out.
    const std::string name = toLowerCase(host);
    return name == "localhost" || name.ends_with(".localhost");
}

// The sender is needed in every envelope; an account at the relay is most often named by its address.
void completeRelay(MailRelay& relay) {
    // Without a relay the other smtp settings are not checked against each other, and no password
    // file is read.
    if (!relay.isSet())
        return;
    // A given smtp-from is kept; the user name stands in only when it is an address itself.
    // Whatever is still empty or malformed after that fails the next check.
    if (relay.from.empty() && isEnvelopeAddress(relay.user))
        relay.from = relay.user;
    if (!isEnvelopeAddress(relay.from))
        throw std::invalid_argument("with smtp-host, smtp-from needs the address that the mail comes from");
    // This has to come before the file is read, since its text goes into the same field and would
    // replace the given password unnoticed.
    if (!relay.password.empty() && !relay.passwordFile.empty())
        throw std::invalid_argument("give smtp-password or smtp-password-file, not both");
    if (!relay.passwordFile.empty())
        relay.password = passwordIn(relay.passwordFile);
    // Without a user there is no login to protect, so an unencrypted relay elsewhere is accepted
    // then.
    if (relay.tls == RelayTls::None && !relay.user.empty() && !isLoopback(relay.host))
        throw std::invalid_argument(concat("smtp-tls = none would send the relay's password in the clear to ",
                                           relay.host, "; it is for a relay on this machine only"));
    // Otherwise every mail would wait for a relay that it can never trust.
    if (!relay.certificateAuthority.empty() && !isReadableFile(relay.certificateAuthority))
        throw std::invalid_argument("cannot read the relay's certificate authority " + relay.certificateAuthority);
}

/// Some 27 years, which keeps a session's end within the range of the store's times.
constexpr std::size_t MOST_DAYS = 10'000;

std::size_t countFrom(const std::string& text) {
    const double count = toNumber(text);
    // The smallest count is 1, so no limit set through here can be zero.
    if (text.empty() || !(count >= 1) || count != std::trunc(count))
        throw std::invalid_argument(text + " is not a count");
    return static_cast<std::size_t>(count);
}

std::int64_t lockoutFrom(const std::string& text) {
    const double seconds = toNumber(text);
    // A fraction is allowed here, unlike in secondsFrom: 0.5 becomes 500 milliseconds. The range
    // is tested before the multiplication and the cast, which therefore never see a NaN or a
    // number too large.
    if (text.empty() || !(seconds > 0 && seconds <= MOST_LOCKOUT_SECONDS))
        throw std::invalid_argument(text + " is not a number of seconds");
    return static_cast<std::int64_t>(seconds * 1000);
}

// Players choose a video's quality by rewriting every "100" in its address.
void refuseHundred(const Options& options) {
    // Both are searched as one address, where the colon keeps their digits apart: a host ending in
    // "10" followed by port 0 does not match, but port 10043 does.
    if (containsText(concat(options.host, ":", options.httpsPort), "100"))
        throw std::invalid_argument("the host and the HTTPS port must not contain \"100\"");
}

// One row of the table. An empty `value` marks a flag; any other text is the placeholder for the
// usage text, and tells both the command line and the files that a value must follow. `apply` is a
// plain function pointer, so the lambdas in the table cannot capture anything. It may throw
// std::invalid_argument when its text does not convert.
struct Option {
    std::string_view name;
    std::string_view value;
    std::string_view meaning;
    void (*apply)(Options&, const std::string&);
};

// The usage text lists the rows in this order, and a lookup takes the first match, so names must
// be unique. A new row works in files as well unless NOT_IN_FILES names it. --session-days is
// capped, not refused, above its limit: 20000 becomes 10000, and the cap comes before the cast to
// int.
constexpr Option OPTIONS[] = {
    // Its files are applied before the other options (applyConfigFiles).
    {"--config", "FILE", "read options from this file's \"name = value\" lines; the command line wins",
     [](Options&, const std::string&) {}},
    {"--state", "FOLDER", "where everything is kept; required",
     [](Options& o, const std::string& v) { o.stateFolder = v; }},
    {"--demo", "", "add demo users and a workspace, and print their passwords",
     [](Options& o, const std::string&) { o.demo = true; }},
    {"--listen", "ADDRESS", "listen there in place of 127.0.0.1",
     [](Options& o, const std::string& v) { o.listen = v; }},
    {"--host", "NAME", "how clients reach this machine, if not as 127.0.0.1",
     [](Options& o, const std::string& v) { o.host = v; }},
    {"--https-port", "PORT", "the gateway, uploads and media",
     [](Options& o, const std::string& v) { o.httpsPort = portFrom(v); }},
    {"--http-port", "PORT", "pictures and unencrypted uploads",
     [](Options& o, const std::string& v) { o.httpPort = portFrom(v); }},
    {"--rtmp-port", "PORT", "the channel, streams and peer introduction",
     [](Options& o, const std::string& v) { o.rtmpPort = portFrom(v); }},
    {"--rtmp-per-address", "COUNT", "how many RTMP connections one address may hold at once; 256 if not given",
     [](Options& o, const std::string& v) { o.rtmpPerAddress = countFrom(v); }},
    {"--dropbox", "FOLDER", "offer this folder to every user as his Dropbox",
     [](Options& o, const std::string& v) { o.dropboxFolder = v; }},
    {"--box", "FOLDER", "offer this folder to every user as his Box storage",
     [](Options& o, const std::string& v) { o.boxFolder = v; }},
    {"--google", "FILE", "offer signing in with Google, with the client and addresses in this JSON file",
     [](Options& o, const std::string& v) { o.googleSettings = v; }},
    {"--installers", "FOLDER", "offer the client installers in this folder, and tell clients of the newest",
     [](Options& o, const std::string& v) { o.installersFolder = v; }},
    {"--smtp-host", "HOST", "send mail through this SMTP relay; without it, mail is written to STATE/mail",
     [](Options& o, const std::string& v) { o.mailRelay.host = v; }},
    {"--smtp-port", "PORT", "the relay's port, if not 587 for starttls, 465 for tls or 25 for none",
     [](Options& o, const std::string& v) { o.mailRelay.port = portFrom(v); }},
    {"--smtp-tls", "MODE", "starttls (the default), tls from the first byte, or none for a relay on this machine",
     [](Options& o, const std::string& v) { o.mailRelay.tls = tlsFrom(v); }},
    {"--smtp-user", "NAME", "sign in to the relay as this user",
     [](Options& o, const std::string& v) { o.mailRelay.user = v; }},
    {"--smtp-password", "PASSWORD", "the relay's password; in a --config file only",
     [](Options& o, const std::string& v) { o.mailRelay.password = v; }},
    {"--smtp-password-file", "FILE", "read the relay's password from this file",
     [](Options& o, const std::string& v) { o.mailRelay.passwordFile = v; }},
    {"--smtp-ca", "FILE", "trust the relay's certificate if this certificate or authority signed it",
     [](Options& o, const std::string& v) { o.mailRelay.certificateAuthority = v; }},
    {"--smtp-from", "ADDRESS", "the address that mail comes from; smtp-user, if that is an address",
     [](Options& o, const std::string& v) { o.mailRelay.from = v; }},
    {"--smtp-retry", "SECONDS", "the first wait before mail that the relay put off is tried again (60); it doubles",
     [](Options& o, const std::string& v) { o.mailRelay.retrySeconds = secondsFrom(v); }},
    {"--backup", "FILE", "write a backup of the state folder to this file, also while the service runs, and end",
     [](Options& o, const std::string& v) { o.backupFile = v; }},
    {"--restore", "FILE", "replace the state folder's store, media and keys with this backup's; the service is stopped",
     [](Options& o, const std::string& v) { o.restoreFile = v; }},
    {"--lockout", "SECONDS", "how long repeated wrong passwords lock an address out (900)",
     [](Options& o, const std::string& v) { o.lockoutMs = lockoutFrom(v); }},
    {"--session-days", "DAYS", "end every session this many days after its sign-in, however often it is used (90)",
     [](Options& o, const std::string& v) { o.sessionDays = static_cast<int>(std::min(countFrom(v), MOST_DAYS)); }},
    {"--session-sweep", "SECONDS", "how often sessions that have run out are closed, with their channels (60)",
     [](Options& o, const std::string& v) { o.sessionSweepSeconds = secondsFrom(v); }},
    {"--certificate", "FILE", "present this certificate chain (PEM) in place of one made here; SIGHUP reads it again",
     [](Options& o, const std::string& v) { o.certificate = v; }},
    {"--private-key", "FILE", "the key of --certificate (PEM)",
     [](Options& o, const std::string& v) { o.privateKey = v; }},
    {"--http-per-address", "COUNT", "how many connections one address may hold on each HTTP port; 256 if not given",
     [](Options& o, const std::string& v) { o.httpPerAddress = countFrom(v); }},
    {"--cheap-hashes", "", "hash passwords weakly; for tests only",
     [](Options& o, const std::string&) { o.hashCost = HashCost::Cheap; }},
    {"--help", "", "show this text", [](Options& o, const std::string&) { o.help = true; }},
    {"--version", "", "show the version", [](Options& o, const std::string&) { o.version = true; }},
};

// Must stay equal to the name in the table's first row, whose function does nothing:
// applyConfigFiles finds the option by this constant and takes it out of the arguments.
constexpr std::string_view CONFIG = "--config";
/// What only the command line can ask for.
constexpr std::string_view NOT_IN_FILES[] = {CONFIG, "--help", "--version", "--backup", "--restore"};
/// Secrets, which every user of the machine could read in a command line.
constexpr std::string_view ONLY_IN_FILES[] = {"--smtp-password"};
// Compared exactly, so "True" is neither on nor off and is refused.
constexpr std::string_view FLAG_ON[] = {"true", "yes", "on"};
constexpr std::string_view FLAG_OFF[] = {"false", "no", "off"};

// Null when there is no such option, otherwise a pointer into the static table, which stays valid.
// The whole word must match, so that neither an abbreviation nor "--http-port=80" is found.
const Option* optionNamed(std::string_view name) {
    const auto option = std::ranges::find(OPTIONS, name, &Option::name);
    return option == std::end(OPTIONS) ? nullptr : option;
}

/// Applies one "name = value" line of a configuration file.
void applySetting(Options& options, const std::string& line) {
    // Only the first equals sign divides the line, so a value may hold more of them:
    // "smtp-password = a=b" gives "a=b".
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos)
        throw std::invalid_argument("expected \"name = value\"");
    // The table's names carry the dashes and the file's do not; a line that writes them anyway
    // looks for "----demo" and fails.
    const std::string name = concat("--", trimmed(line.substr(0, equals)));
    const std::string value = trimmed(line.substr(equals + 1));
    const Option* option = optionNamed(name);
    // Options that belong to the command line alone get the same answer as names that do not
    // exist.
    if (!option || std::ranges::find(NOT_IN_FILES, name) != std::end(NOT_IN_FILES))
        throw std::invalid_argument("unknown option " + name.substr(2));
    // An option with a placeholder needs text after the equals sign. A flag runs its function for
    // a word that means on, is left as it was for one that means off, and refuses anything else,
    // empty text included.
    if (!option->value.empty()) {
        if (value.empty())
            throw std::invalid_argument(name.substr(2) + " needs a value");
        option->apply(options, value);
    } else if (std::ranges::find(FLAG_ON, value) != std::end(FLAG_ON)) {
        option->apply(options, value);
    } else if (std::ranges::find(FLAG_OFF, value) == std::end(FLAG_OFF)) {
        throw std::invalid_argument(concat(name.substr(2), " is true or false, not \"", value, "\""));
    }
}

// Each setting is the long option of the same name, so that every option of the table can be kept in a file.
void applyFile(Options& options, const std::string& path) {
    std::ifstream file(path);
    if (!file)
        throw std::invalid_argument("cannot read " + path);
    std::string line;
    // The count goes up in the loop's header, so that skipped lines are counted too and the number
    // in a message is the one an editor shows.
    for (int number = 1; std::getline(file, line); ++number) {
        const std::string setting = trimmed(line);
        // Only a # at the start of the line makes a comment; a later one is part of the value, as
        // a password may need.
        if (setting.empty() || setting.front() == '#')
            continue;
        try {
            applySetting(options, setting);
        } catch (const std::invalid_argument& error) {
            // The messages from the converters know nothing of where the text stood, so the path
            // and line go in front, as in "service.conf:3: ".
            throw std::invalid_argument(concat(path, ":", number, ": ", error.what()));
        }
    }
}

/// Applies the files of --config, and returns the rest of the command line, which is applied after them and so wins.
std::vector<std::string> applyConfigFiles(Options& options, const std::vector<std::string>& arguments) {
    // Files are applied in the order they are named, so a later one overrides an earlier one.
    std::vector<std::string> rest;
    for (auto next = arguments.begin(); next != arguments.end(); ++next) {
        // Each --config uses up two words: the increment in the condition below steps onto the
        // file's name, and the loop's own steps past it. At the end of the list it throws before
        // the iterator is read or moved again.
        if (*next != CONFIG)
            rest.push_back(*next);
        else if (++next == arguments.end())
            throw std::invalid_argument(concat(CONFIG, " needs a value"));
        else
            applyFile(options, *next);
    }
    return rest;
}

} // namespace

Options Options::parse(const std::vector<std::string>& commandLine) {
    Options options;
    const std::vector<std::string> arguments = applyConfigFiles(options, commandLine);
    for (auto next = arguments.begin(); next != arguments.end(); ++next) {
        const Option* option = optionNamed(*next);
        if (!option)
            throw std::invalid_argument("unknown option " + *next);
        // Tested here and not in the option's own function, which applySetting calls as well.
        if (std::ranges::find(ONLY_IN_FILES, *next) != std::end(ONLY_IN_FILES))
            throw std::invalid_argument(concat(*next, " is read from a --config file only, since every user of this "
                                                      "machine can read a command line"));
        // The iterator moves only for an option that takes a value, and then stands on that value,
        // taken as it is even when it begins with dashes. For a flag it stays on the flag's own
        // name, which the flag's function ignores.
        if (!option->value.empty() && ++next == arguments.end())
            throw std::invalid_argument(concat(option->name, " needs a value"));
        option->apply(options, *next);
    }
    // Help and version need no state folder, so they can be asked for alone.
    if (options.stateFolder.empty() && !options.help && !options.version)
        throw std::invalid_argument("--state is required");
    if (!options.backupFile.empty() && !options.restoreFile.empty())
        throw std::invalid_argument("give --backup or --restore, not both");
    // Both empty or both given compare equal; only one without the other differs.
    if (options.certificate.empty() != options.privateKey.empty())
        throw std::invalid_argument("--certificate and --private-key go together");
    // Run after the whole command line is in, so that the order of the options does not matter:
    // --smtp-from may come before --smtp-host.
    refuseHundred(options);
    completeRelay(options.mailRelay);
    return options;
}

std::string Options::usage() {
    constexpr std::size_t MEANING_COLUMN = 22;
    std::string text = "Usage: quillbrook-service --state FOLDER [option]...\n\n";
    for (const Option& option : OPTIONS) {
        std::string line = concat("  ", option.name, " ", option.value);
        // Pads to the column, but with at least one space after a long name. "--demo" makes a line
        // of 9 characters, filled up to 22; "--http-per-address COUNT" makes 26, which becomes 27,
        // so its meaning starts further right.
        line.resize(std::max(line.size() + 1, MEANING_COLUMN), ' ');
        text += concat(line, option.meaning, "\n");
    }
    return text + "\nA port that is 0 or not given is the one of the last run, or a free one.\n"
                  "Clients find the service through deployment.json in the state folder.\n"
                  "In a --config file, \"name = value\" sets --name, \"name = true\" a flag; # begins a comment.\n";
}

} // namespace qb::service
