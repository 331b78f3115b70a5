#include "service/options.h"

#include "base/text.h"

#include <fstream>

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

constexpr std::string_view CONFIG = "--config";
/// What only the command line can ask for.
constexpr std::string_view NOT_IN_FILES[] = {CONFIG, "--help", "--version"};
constexpr std::string_view FLAG_ON[] = {"true", "yes", "on"};
constexpr std::string_view FLAG_OFF[] = {"false", "no", "off"};

const Option* optionNamed(std::string_view name) {
    const auto option = std::ranges::find(OPTIONS, name, &Option::name);
    return option == std::end(OPTIONS) ? nullptr : option;
}

/// Applies one "name = value" line of a configuration file.
void applySetting(Options& options, const std::string& line) {
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos)
        throw std::invalid_argument("expected \"name = value\"");
    const std::string name = concat("--", trimmed(line.substr(0, equals)));
    const std::string value = trimmed(line.substr(equals + 1));
    const Option* option = optionNamed(name);
    if (!option || std::ranges::find(NOT_IN_FILES, name) != std::end(NOT_IN_FILES))
        throw std::invalid_argument("unknown option " + name.substr(2));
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
    for (int number = 1; std::getline(file, line); ++number) {
        const std::string setting = trimmed(line);
        if (setting.empty() || setting.front() == '#')
            continue;
        try {
            applySetting(options, setting);
        } catch (const std::invalid_argument& error) {
            throw std::invalid_argument(concat(path, ":", number, ": ", error.what()));
        }
    }
}

/// Applies the files of --config, and returns the rest of the command line, which is applied after them and so wins.
std::vector<std::string> applyConfigFiles(Options& options, const std::vector<std::string>& arguments) {
    std::vector<std::string> rest;
    for (auto next = arguments.begin(); next != arguments.end(); ++next) {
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
                  "Clients find the service through deployment.json in the state folder.\n"
                  "In a --config file, \"name = value\" sets --name, \"name = true\" a flag; # begins a comment.\n";
}

} // namespace qb::service
