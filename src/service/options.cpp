#include "service/options.h"

#include "base/text.h"

namespace qb::service {
namespace {

constexpr int HIGHEST_PORT = 65535;

int portFrom(const std::string& text) {
    const double port = toNumber(text);
    if (text.empty() || port != clamped(std::trunc(port), 0, HIGHEST_PORT))
        throw std::invalid_argument(text + " is not a port");
    return toInt(port);
}

// Players choose a video's quality by rewriting every "100" in its address.
void refuseHundred(const Options& options) {
    if (containsText(concat(options.host, ":", options.httpsPort), "100"))
        throw std::invalid_argument("the host and the HTTPS port must not contain \"100\"");
}

struct Option {
    std::string_view name;
    std::string_view value;
    std::string_view meaning;
    void (*apply)(Options&, const std::string&);
};

constexpr Option OPTIONS[] = {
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
    {"--dropbox", "FOLDER", "offer this folder to every user as his Dropbox",
     [](Options& o, const std::string& v) { o.dropboxFolder = v; }},
    {"--box", "FOLDER", "offer this folder to every user as his Box storage",
     [](Options& o, const std::string& v) { o.boxFolder = v; }},
    {"--google", "FILE", "offer signing in with Google, with the client and addresses in this JSON file",
     [](Options& o, const std::string& v) { o.googleSettings = v; }},
    {"--installers", "FOLDER", "offer the client installers in this folder, and tell clients of the newest",
     [](Options& o, const std::string& v) { o.installersFolder = v; }},
    {"--cheap-hashes", "", "hash passwords weakly; for tests only",
     [](Options& o, const std::string&) { o.hashCost = HashCost::Cheap; }},
    {"--help", "", "show this text", [](Options& o, const std::string&) { o.help = true; }},
    {"--version", "", "show the version", [](Options& o, const std::string&) { o.version = true; }},
};

} // namespace

Options Options::parse(const std::vector<std::string>& arguments) {
    Options options;
    for (auto next = arguments.begin(); next != arguments.end(); ++next) {
        const auto option = std::ranges::find(OPTIONS, *next, &Option::name);
        if (option == std::end(OPTIONS))
            throw std::invalid_argument("unknown option " + *next);
        if (!option->value.empty() && ++next == arguments.end())
            throw std::invalid_argument(concat(option->name, " needs a value"));
        option->apply(options, *next);
    }
    if (options.stateFolder.empty() && !options.help && !options.version)
        throw std::invalid_argument("--state is required");
    refuseHundred(options);
    return options;
}

std::string Options::usage() {
    constexpr std::size_t MEANING_COLUMN = 22;
    std::string text = "Usage: quillbrook-service --state FOLDER [option]...\n\n";
    for (const Option& option : OPTIONS) {
        std::string line = concat("  ", option.name, " ", option.value);
        line.resize(std::max(line.size() + 1, MEANING_COLUMN), ' ');
        text += concat(line, option.meaning, "\n");
    }
    return text + "\nA port that is 0 or not given is the one of the last run, or a free one.\n"
                  "Clients find the service through deployment.json in the state folder.\n";
}

} // namespace qb::service
