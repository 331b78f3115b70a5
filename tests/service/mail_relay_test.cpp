/*
 * Runs the service against a test SMTP relay and follows a mail from the call that causes it to
 * the relay or to the folder where it ends up. A request for a new password puts a mail in the
 * outbox of the state folder, from which a courier sends it apart from the call. The tests
 * therefore wait for the relay's next mail, for a line in the service's errors or for a change in
 * the folders. They cover encryption, login, retries, refusals, bad settings and a damaged spool
 * file.
 */
#include "base/text.h"
#include "service/state_folder.h"
#include "support/service_client.h"
#include "support/smtp_server.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <thread>
#include <unistd.h>

namespace qb::test {
namespace {

using namespace testing;

constexpr const char* RELAY_USER = "studio";
// The colon, the spaces and the ampersand must come through the settings file unchanged for the
// login to succeed.
constexpr const char* RELAY_PASSWORD = "relay pass: 7 words & more";
constexpr auto POLL = std::chrono::milliseconds(20);
// 3000 polls of 20 ms make a limit of about 60 seconds.
constexpr int POLLS = 3000;

// Takes the options by value, so the caller's list stays as it was. The additions go last, where
// they override an earlier option of the same name.
std::vector<std::string> with(std::vector<std::string> options, const std::vector<std::string>& more) {
    options.insert(options.end(), more.begin(), more.end());
    return options;
}

/// The file names in one of the state folder's folders.
std::vector<std::string> filesIn(const std::string& folder) {
    std::vector<std::string> names;
    // A directory is listed in no fixed order, so callers check only for emptiness, a count or a
    // single name.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename());
    return names;
}

// The client has no user, as someone who forgot a password cannot sign in. Status 200 does not
// mean that the mail went out: the call gives it even while the relay is stopped.
void askForPassword(const ServiceProcess& service, const TestUser& user) {
    ServiceClient visitor(service);
    ASSERT_EQ(visitor.status("Service_Auth.recoverPassword", {user.email}), 200);
}

/// The courier works beside the calls: the test sees what it did in the state folder and in the service's errors.
bool eventually(const std::function<bool()>& condition) {
    // The condition is tried before the first sleep, so one that already holds costs no wait.
    for (int polls = 0; polls < POLLS; ++polls, std::this_thread::sleep_for(POLL))
        if (condition())
            return true;
    return false;
}

void waitForError(const ServiceProcess& service, const std::string& text) {
    // The result is not needed: the assertion below looks again and, on failure, prints all that
    // the service wrote.
    eventually([&] { return containsText(service.errors(), text); });
    ASSERT_THAT(service.errors(), HasSubstr(text));
}

/// The relay has the mail before its answer reaches the courier, which then takes it out of the spool.
void expectOutboxEmptied(const ServiceProcess& service) {
    const std::string outbox = service::StateFolder(service.stateFolder()).outbox();
    EXPECT_TRUE(eventually([&] { return filesIn(outbox).empty(); })) << join(filesIn(outbox), ", ");
}

TEST(MailRelay, EachKindOfTlsCarriesTheMailSignedInAndNothingIsWrittenToTheFolder) {
    for (const char* tls : {"starttls", "tls"}) {
        SCOPED_TRACE(tls);
        // The relay starts first because the service's options need its port, and it outlives the
        // service, which is declared later.
        SmtpServer relay({.tls = tls, .user = RELAY_USER, .password = RELAY_PASSWORD});
        TemporaryFolder settings;
        // The password goes in through the settings file, not on the command line.
        writeFile(settings / "service.conf", concat("smtp-password = ", RELAY_PASSWORD, "\n"));
        ServiceProcess service(with(relay.relayOptions(), {"--config", settings / "service.conf"}));
        EXPECT_THAT(service.output(), HasSubstr(concat("Mail goes through the relay 127.0.0.1:", relay.port())));
        const TestUser ann = service.addUser("Ann");
        askForPassword(service, ann);

        const ReceivedMail mail = relay.next();
        EXPECT_EQ(mail.from, "review@studio.test");
        EXPECT_THAT(mail.to, ElementsAre(ann.email));
        EXPECT_EQ(mail.user, RELAY_USER);
        EXPECT_TRUE(mail.encrypted);
        EXPECT_EQ(mail.header("To"), ann.email);
        EXPECT_EQ(mail.header("From"), "Quillbrook <review@studio.test>");
        EXPECT_EQ(mail.header("Subject"), "Your new Quillbrook password");
        EXPECT_THAT(mail.header("Message-ID"), EndsWith("@studio.test>"));
        EXPECT_THAT(mail.body(), HasSubstr("\nPassword: "));
        expectOutboxEmptied(service);
        // This folder takes mail that is not delivered, so it stays empty when the relay accepts
        // everything.
        EXPECT_THAT(filesIn(service::StateFolder(service.stateFolder()).mail()), IsEmpty());
        EXPECT_THAT(service.errors(), Not(HasSubstr(RELAY_PASSWORD)));
    }
}

// Neither the mail nor the password goes to a relay that shows no certificate that the service trusts.
TEST(MailRelay, ARelayThatCannotProveItselfIsGivenNothing) {
    struct Case {
        const char* tls;
        std::vector<std::string> options;
    };
    const Case cases[] = {
        // Certificates that no authority of the system signed.
        {"starttls", {}},
        {"tls", {}},
        // One that offers no STARTTLS, and would take the login in the clear.
        {"none", {"--smtp-tls", "starttls"}},
    };
    for (const Case& unproven : cases) {
        SCOPED_TRACE(unproven.tls);
        SmtpServer relay({.tls = unproven.tls, .user = RELAY_USER, .password = RELAY_PASSWORD});
        std::vector<std::string> options = relay.relayOptions();
        // The relay's own options name its certificate authority. Taking out the option and its
        // value, two entries, leaves only the system's authorities, which do not know the relay.
        // The case with options of its own keeps the authority, so there it is the lack of
        // STARTTLS alone that stops the mail.
        const auto authority = std::ranges::find(options, "--smtp-ca");
        if (unproven.options.empty())
            options.erase(authority, authority + 2);
        TemporaryFolder settings;
        writeFile(settings / "service.conf", concat("smtp-password = ", RELAY_PASSWORD, "\n"));
        // The case's options come after the relay's, so STARTTLS is demanded even though the
        // relay's own options say otherwise.
        ServiceProcess service(with(with(options, unproven.options), {"--config", settings / "service.conf"}));
        const TestUser ann = service.addUser("Ann");
        askForPassword(service, ann);
        // This line shows that an attempt was made and failed; without waiting for it, the relay
        // could be empty only because the courier had not tried yet.
        waitForError(service, "to ann@example.com waits");
        EXPECT_THAT(relay.received(), IsEmpty());
        EXPECT_THAT(service.errors(), Not(HasSubstr(RELAY_PASSWORD)));
    }
}

TEST(MailRelay, MailWaitsForTheRelayAcrossARestartAndIsTriedAgainWhileTheServiceRuns) {
    SmtpServer relay;
    ServiceProcess service(relay.relayOptions());
    const TestUser ann = service.addUser("Ann");
    const TestUser bob = service.addUser("Bob");

    // Stopped before the request, so that the first attempt is sure to fail.
    relay.stop();
    askForPassword(service, ann);
    waitForError(service, "to ann@example.com waits, tried again in 1 s");
    // The service is down before the relay comes back, so the mail can only arrive if the new
    // process finds it in the spool.
    service.stop();
    relay.start();
    service.start();
    EXPECT_THAT(relay.next().to, ElementsAre(ann.email));

    // This time the service keeps running, and its own retry must bring the mail.
    relay.stop();
    askForPassword(service, bob);
    waitForError(service, "to bob@example.com waits");
    relay.start();
    // The next mail being bob's also shows that ann's was not sent a second time before it.
    EXPECT_THAT(relay.next().to, ElementsAre(bob.email));
    expectOutboxEmptied(service);
}

TEST(MailRelay, ARefusedLoginKeepsTheMailUntilThePasswordFileIsMendedAndNeverShowsThePassword) {
    SmtpServer relay({.user = RELAY_USER, .password = RELAY_PASSWORD});
    TemporaryFolder settings;
    const std::string passwordFile = settings / "smtp-password";
    // The wrong password is a secret too, and must not appear in the errors either.
    writeFile(passwordFile, "an old password\n");
    ServiceProcess service(with(relay.relayOptions(), {"--smtp-password-file", passwordFile}));
    const TestUser ann = service.addUser("Ann");
    askForPassword(service, ann);
    waitForError(service, "to ann@example.com waits");
    EXPECT_THAT(relay.received(), IsEmpty());
    EXPECT_THAT(service.errors(), Not(HasSubstr("an old password")));

    // The mail asked for before the mend must go out after the restart, without a second request.
    writeFile(passwordFile, concat(RELAY_PASSWORD, "\n"));
    service.restart();
    EXPECT_THAT(relay.next().to, ElementsAre(ann.email));
    EXPECT_THAT(service.errors(), Not(HasSubstr(RELAY_PASSWORD)));
}

// A refusal for one recipient holds back neither the mail to others nor, when it is lasting, the spool.
TEST(MailRelay, ARecipientRefusedForGoodIsGivenUpAndOnePutOffWaitsAloneWhileTheRestGoOut) {
    // Each entry is an address and the reply it gets. In SMTP a code from 400 to 499 is a refusal
    // for now and one from 500 to 599 is lasting, so cat's mail is kept for another try and
    // ghost's is given up.
    SmtpServer relay({.refusals = {"cat@example.com=451 Mailbox busy", "ghost@example.com=550 No such user"}});
    ServiceProcess service(relay.relayOptions());
    const TestUser cat = service.addUser("Cat");
    const TestUser ghost = service.addUser("Ghost");
    const TestUser ann = service.addUser("Ann");
    // Ann asks last, so her mail has both refused ones ahead of it and would be late if either
    // blocked the queue.
    for (const TestUser& user : {cat, ghost, ann})
        askForPassword(service, user);

    EXPECT_THAT(relay.next().to, ElementsAre(ann.email));
    waitForError(service, "to ghost@example.com given up, the relay refused it");
    const service::StateFolder folder(service.stateFolder());
    // A mail given up is not lost: it leaves the outbox and is kept as a readable file in the mail
    // folder.
    const std::vector<std::string> kept = filesIn(folder.mail());
    ASSERT_THAT(kept, ElementsAre(StartsWith("undelivered-")));
    EXPECT_THAT(readFile(folder.mail() + "/" + kept[0]), HasSubstr("To: ghost@example.com\n"));
    // Tried again after the others had gone.
    waitForError(service, "to cat@example.com waits, tried again in 2 s");
    // Only cat's mail is left in the outbox. The wait of 2 s belongs to a later try, since a first
    // failure names 1 s.
    EXPECT_THAT(filesIn(folder.outbox()), SizeIs(1));
}

// Exit status 2 stops the system service from starting again, which only a change of the settings mends.
TEST(MailRelay, SettingsThatWouldSendThePasswordInTheClearOrTrustNoRelayEndTheServiceWithCodeTwo) {
    const TemporaryFolder folder;
    writeFile(folder / "not-readable.pem", "");
    // The file exists but cannot be opened, which is another case than a missing one.
    std::filesystem::permissions(folder / "not-readable.pem", std::filesystem::perms::none);
    const std::vector<std::string> relay{"--smtp-host", "mail.example.org", "--smtp-from", "review@studio.test"};
    // Each case pairs the options with the words expected in the errors. An address of a private
    // network still counts as sending in the clear, and a folder given as the authority fails like
    // a missing file.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--smtp-tls", "none", "--smtp-user", RELAY_USER}, "in the clear to mail.example.org"},
        {{"--smtp-host", "10.1.2.3", "--smtp-tls", "none", "--smtp-user", RELAY_USER}, "in the clear to 10.1.2.3"},
        {{"--smtp-ca", folder / "missing.pem"}, "cannot read the relay's certificate authority"},
        {{"--smtp-ca", folder.path()}, "cannot read the relay's certificate authority"},
    };
    for (const auto& [options, reason] : cases) {
        std::vector<std::string> command{programPath("quillbrook-service"), "--state", folder / "state"};
        command = with(with(command, relay), options);
        PipedProcess service(command, {}, folder / "errors.log");
        // The service must end by itself with this code; a reason in the errors alone would not
        // do.
        EXPECT_EQ(service.finish(60), 2) << reason;
        EXPECT_THAT(readFile(folder / "errors.log"), HasSubstr(reason));
    }
    // Root reads any file, whatever its permissions.
    if (::geteuid() != 0) {
        PipedProcess service(with(with({programPath("quillbrook-service"), "--state", folder / "state"}, relay),
                                  {"--smtp-ca", folder / "not-readable.pem"}),
                             {}, folder / "errors.log");
        EXPECT_EQ(service.finish(60), 2);
    }

    // A relay on this machine takes the login without encryption.
    SmtpServer local({.tls = "none", .user = RELAY_USER, .password = RELAY_PASSWORD});
    TemporaryFolder settings;
    writeFile(settings / "service.conf", concat("smtp-password = ", RELAY_PASSWORD, "\n"));
    ServiceProcess service(with(local.relayOptions(), {"--config", settings / "service.conf"}));
    const TestUser ann = service.addUser("Ann");
    askForPassword(service, ann);
    const ReceivedMail mail = local.next();
    EXPECT_EQ(mail.user, RELAY_USER);
    EXPECT_FALSE(mail.encrypted);
}

// Read at every turn, it would be passed over for ever.
TEST(MailRelay, ASpoolFileThatHoldsNoMailIsSetAsideOnceAndTheRestGoOut) {
    SmtpServer relay;
    ServiceProcess service(relay.relayOptions());
    const service::StateFolder folder(service.stateFolder());
    const std::string broken = folder.outbox() + "/00000000-000000-0-broken.json";
    // JSON that breaks off inside a string, as a half-written file would.
    writeFile(broken, "{\"to\": \"ann@exa");
    // The restart makes the service meet the file as one left over from an earlier run.
    service.restart();
    const TestUser ann = service.addUser("Ann");
    askForPassword(service, ann);
    EXPECT_THAT(relay.next().to, ElementsAre(ann.email));
    // A second mail makes the courier go through the outbox again after the bad file was set
    // aside.
    askForPassword(service, ann);
    EXPECT_THAT(relay.next().to, ElementsAre(ann.email));
    // The file is renamed, not deleted, so its content can still be looked at.
    const std::vector<std::string> aside{"00000000-000000-0-broken.json.bad"};
    // An exact match also shows that both mails to ann have left the outbox.
    EXPECT_TRUE(eventually([&] { return filesIn(folder.outbox()) == aside; })) << join(filesIn(folder.outbox()), ", ");
    EXPECT_THAT(relay.received(), IsEmpty());
    const std::vector<std::string> lines = split(service.errors(), "\n");
    // Counts lines that hold the full path. The new name begins with the same path, so a later
    // line about the renamed file would be counted too.
    EXPECT_EQ(std::ranges::count_if(lines, [&](const std::string& line) { return containsText(line, broken); }), 1);
}

} // namespace
} // namespace qb::test
