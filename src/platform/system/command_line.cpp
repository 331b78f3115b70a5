/*
 * Turns the arguments into the process's deployment and profile folder. `apply` parses the words,
 * answers help and version at once, then checks the overrides, loads the deployment file, lays the
 * overrides on top and sets the profile last. The helpers throw on a mistake, and `apply` alone
 * prints it and turns it into an exit code.
 */
#include "platform/system/command_line.h"

#include "base/version.h"
#include "platform/system/deployment.h"
#include "platform/system/folders.h"

#include <QCommandLineParser>
#include <QStandardPaths>
#include <QUrl>
#include <cstdlib>
#include <iostream>

namespace qb {
namespace {

constexpr const char* HELP = R"(Usage: quillbrook [OPTION]...
Review media together with your team.

  --deployment FILE     the service's addresses and keys
                        (default: ~/.config/quillbrook/deployment.json)
  --domain HOST[:PORT]  use this service domain instead of the file's
  --rtmp URL            use this notification server instead of the file's
  --profile DIR         keep this user's settings in DIR
  -h, --help            show this text
  --version             show the version
)";

// A mistake in the arguments. `apply` appends a hint to the text, which therefore has to be a
// whole sentence.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

void parse(QCommandLineParser& parser, const std::vector<std::string>& arguments) {
    parser.addOption(QCommandLineOption(QStringList{"h", "help"}));
    parser.addOption(QCommandLineOption("version"));
    for (const char* name : {"deployment", "domain", "rtmp", "profile"})
        parser.addOption(QCommandLineOption(name, "", "value"));

    QStringList words;
    for (const std::string& argument : arguments)
        words << QString::fromStdString(argument);
    // `parse` reports a mistake by its result, where Qt's `process` would print it and end the
    // program itself.
    if (!parser.parse(words))
        throw UsageError(parser.errorText().toStdString());
    if (!parser.positionalArguments().isEmpty())
        throw UsageError("Unexpected argument '" + parser.positionalArguments().first().toStdString() + "'.");
}

bool isHostAndPort(const QString& text) {
    const QUrl url("https://" + text, QUrl::StrictMode);
    // Comparing the authority with the whole text refuses anything beyond host and port:
    // "host/path" has the authority "host". User info is part of the authority and needs its own
    // test. `QUrl` lowers the case of the host, so the text is lowered too.
    return url.isValid() && !url.host().isEmpty() && url.userInfo().isEmpty() && url.authority() == text.toLower();
}

bool isRtmpAddress(const QString& text) {
    const QUrl url(text, QUrl::StrictMode);
    return url.isValid() && !url.host().isEmpty() && (url.scheme() == "rtmp" || url.scheme() == "rtmps");
}

Deployment deploymentFile(const QCommandLineParser& parser) {
    const QString path = parser.isSet("deployment") ? parser.value("deployment")
                                                    : QStandardPaths::locate(QStandardPaths::GenericConfigLocation,
                                                                             "quillbrook/deployment.json");
    // Without a file in the default place the deployment starts empty, and `--domain` can still
    // complete it. A file named by the option has to load.
    return path.isEmpty() ? Deployment() : Deployment::load(LocalFile(path.toStdString()));
}

Deployment chosenDeployment(const QCommandLineParser& parser) {
    const QString domain = parser.value("domain");
    const QString rtmp = parser.value("rtmp");
    if (!domain.isEmpty() && !isHostAndPort(domain))
        throw UsageError("--domain takes a host name with an optional port.");
    if (!rtmp.isEmpty() && !isRtmpAddress(rtmp))
        throw UsageError("--rtmp takes an address such as rtmp://host:1935/qb.");

    Deployment deployment = deploymentFile(parser);
    // The file must be loaded by now, since the picture host moves along only if the old domain is
    // known.
    if (!domain.isEmpty())
        deployment.moveToDomain(domain.toStdString());
    if (!rtmp.isEmpty())
        deployment.rtmp = rtmp.toStdString();
    if (deployment.domain.empty())
        throw UsageError("No service is configured: give --deployment or --domain.");
    return deployment;
}

void useProfile(const LocalFile& folder) {
    Folders::setProfile(folder);
    // Asking for the folder now makes an unusable profile stop the program at its start.
    if (folder && !Folders::storage().isDirectory())
        throw UsageError("The profile folder " + folder.path() + " cannot be created.");
}

} // namespace

std::optional<int> CommandLine::apply(const std::vector<std::string>& arguments, std::ostream& out,
                                      std::ostream& errors) {
    try {
        QCommandLineParser parser;
        parse(parser, arguments);
        if (parser.isSet("help") || parser.isSet("version")) {
            // Help wins when both options are given.
            out << (parser.isSet("help") ? HELP : "quillbrook " + versionNumber() + '\n');
            return EXIT_SUCCESS;
        }
        // Set only after the deployment has passed its checks. If the profile then fails, it stays
        // set, but the caller gets an exit code.
        Deployment::setCurrent(chosenDeployment(parser));
        if (parser.isSet("profile"))
            useProfile(LocalFile(parser.value("profile").toStdString()));
        return std::nullopt;
    } catch (const UsageError& error) {
        errors << "quillbrook: " << error.what() << " See --help.\n";
    } catch (const DeploymentError& error) {
        // Such an error concerns the file and not the usage, so no hint at `--help` follows.
        errors << "quillbrook: " << error.what() << '\n';
    }
    return EXIT_BAD_USAGE;
}

std::optional<int> CommandLine::apply(int argc, const char* const* argv) {
    // The program's name stays in the list because the parser skips the first word.
    return apply({argv, argv + argc}, std::cout, std::cerr);
}

} // namespace qb
