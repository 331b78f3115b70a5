/*
 * Checks how the service's options are read from a config file together with the command line. The
 * tests write a small file into a temporary folder, pass its path with --config to
 * `Options::parse`, and look at the resulting options or at the message of the
 * std::invalid_argument thrown. Mistakes inside the file must be reported with its path and line,
 * and the mail relay's settings have rules of their own about where the password and the sender
 * come from.
 */
#include "service/options.h"

#include "support/environment.h"

#include <gmock/gmock.h>

namespace qb::service {
namespace {

using test::TemporaryFolder;
using test::writeFile;
using testing::HasSubstr;
using testing::ThrowsMessage;

// Blank lines and those starting with # are skipped, and spaces around name and value are dropped
// while those inside a value stay, as in "/srv/shared files".
TEST(ServiceConfigFile, ItsLinesAreTheLongOptionsAndTheCommandLineWins) {
    const TemporaryFolder folder;
    writeFile(folder / "service.conf", "# The team's service\n"
                                       "\n"
                                       "state = /var/lib/team\n"
                                       "  listen=0.0.0.0  \n"
                                       "host = review.example.org\n"
                                       "https-port = 8443\n"
                                       "dropbox = /srv/shared files\n"
                                       "demo = yes\n"
                                       "cheap-hashes = false\n");
    // One option stands before --config and one after it, so the command line must win wherever
    // its options are placed.
    const Options options =
        Options::parse({"--host", "first.example.org", "--config", folder / "service.conf", "--https-port", "9443"});
    EXPECT_EQ(options.stateFolder, "/var/lib/team");
    EXPECT_EQ(options.listen, "0.0.0.0");
    EXPECT_EQ(options.host, "first.example.org");
    EXPECT_EQ(options.httpsPort, 9443);
    EXPECT_EQ(options.dropboxFolder, "/srv/shared files");
    EXPECT_TRUE(options.demo);
    // A switch set to false in the file counts as not given, unlike `demo = yes`.
    EXPECT_EQ(options.hashCost, HashCost::Normal);
}

TEST(ServiceConfigFile, AMistakeNamesTheFileAndLine) {
    const TemporaryFolder folder;
    const std::string path = folder / "service.conf";
    const std::pair<std::string, std::string> cases[] = {
        {"colour = red", ":1: unknown option colour"},
        {"state = here\nlisten 0.0.0.0", ":2: expected \"name = value\""},
        {"demo = sometimes", ":1: demo is true or false, not \"sometimes\""},
        {"host =", ":1: host needs a value"},
        {"rtmp-port = 70000", ":1: 70000 is not a port"},
        {"config = other.conf", ":1: unknown option config"},
        {"help = true", ":1: unknown option help"},
    };
    for (const auto& [content, reason] : cases) {
        writeFile(path, content + "\n");
        EXPECT_THAT(
            [&] {
                // The state folder is given here so that the file's mistake is the one reported.
                Options::parse({"--state", "here", "--config", path});
            },
            ThrowsMessage<std::invalid_argument>(HasSubstr(path + reason)))
            << content;
    }
    EXPECT_THAT(
        [&] {
            Options::parse({"--config", folder / "missing.conf"});
        },
        ThrowsMessage<std::invalid_argument>(HasSubstr("cannot read " + folder / "missing.conf")));
    EXPECT_THAT(
        [] {
            Options::parse({"--state", "here", "--config"});
        },
        ThrowsMessage<std::invalid_argument>(HasSubstr("--config needs a value")));
}

TEST(ServiceConfigFile, TheRelaysPasswordIsTakenFromAFileAndItsSenderIsAnAddress) {
    const TemporaryFolder folder;
    const std::string path = folder / "service.conf";
    writeFile(path, "smtp-host = mail.example.org\n"
                    "smtp-tls = tls\n"
                    "smtp-user = review@example.org\n"
                    "smtp-password = a = b # c\n");
    const MailRelay relay = Options::parse({"--state", "here", "--config", path}).mailRelay;
    EXPECT_EQ(relay.host, "mail.example.org");
    // No port is set, so it follows from the kind of encryption: 465 for tls.
    EXPECT_EQ(relay.portOrDefault(), 465);
    EXPECT_EQ(relay.password, "a = b # c");
    // Without smtp-from the user's name serves as the sender, which works because it is an address
    // here.
    EXPECT_EQ(relay.from, "review@example.org");

    // These are added after the valid file above. "review" replaces the user that was an address,
    // so nothing is left to send from, and the password file clashes with the password already in
    // the config file.
    const std::pair<std::vector<std::string>, std::string> mistakes[] = {
        {{"--smtp-password", "secret"}, "--smtp-password is read from a --config file only"},
        {{"--smtp-tls", "ssl"}, "smtp-tls is starttls, tls or none, not \"ssl\""},
        {{"--smtp-user", "review", "--smtp-from", ""}, "smtp-from needs the address that the mail comes from"},
        {{"--smtp-password-file", folder / "password"}, "give smtp-password or smtp-password-file, not both"},
        {{"--smtp-retry", "0.5"}, "0.5 is not a whole number of seconds"},
    };
    for (const auto& [arguments, reason] : mistakes) {
        std::vector<std::string> commandLine{"--state", "here", "--config", path};
        commandLine.insert(commandLine.end(), arguments.begin(), arguments.end());
        EXPECT_THAT([&] { Options::parse(commandLine); }, ThrowsMessage<std::invalid_argument>(HasSubstr(reason)))
            << reason;
    }
    // A password file that cannot be read is a mistake of the settings too, which no restart mends.
    EXPECT_THAT(
        [&] {
            // Leaves out --config, whose smtp-password would otherwise clash with the password
            // file before that is read.
            Options::parse({"--state", "here", "--smtp-host", "mail.example.org", "--smtp-from", "review@example.org",
                            "--smtp-password-file", folder / "missing"});
        },
        ThrowsMessage<std::invalid_argument>(HasSubstr("cannot read the SMTP password from " + folder / "missing")));
}

} // namespace
} // namespace qb::service
