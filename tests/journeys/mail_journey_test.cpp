#include "journeys/navigation_steps.h"
#include "support/journey.h"
#include "support/sample_media.h"
#include "support/service_client.h"
#include "support/smtp_server.h"

#include <filesystem>

namespace qb::test {
namespace {

using namespace testing;

constexpr const char* RELAY_USER = "studio";
constexpr const char* RELAY_PASSWORD = "the relay's secret";

/// The team's SMTP relay, which is there before the service that mails through it.
struct TeamRelay {
    TeamRelay() { writeFile(secrets / "smtp-password", concat(RELAY_PASSWORD, "\n")); }

    std::vector<std::string> serviceOptions() const {
        std::vector<std::string> options = smtp.relayOptions();
        options.insert(options.end(), {"--smtp-password-file", secrets / "smtp-password"});
        return options;
    }

    SmtpServer smtp{{.user = RELAY_USER, .password = RELAY_PASSWORD}};
    TemporaryFolder secrets;
};

struct MailJourney : TeamRelay, Journey, NavigationSteps {
    MailJourney() : Journey(serviceOptions()) {}

    /// The address in a mail's text that leads to the service.
    std::string linkIn(const std::string& text) const {
        const std::string start = service.deployment()["domain"].text();
        const std::size_t at = text.find("https://" + start + "/");
        if (at == std::string::npos)
            return {};
        return text.substr(at, text.find_first_of(" \n", at) - at);
    }
};

// Ann invites Ivy, who has no account yet; the invitation reaches the team's relay, its link proves Ivy's address and
// lets her choose a password, and she signs in and finds the project that Ann shared.
TEST_F(MailJourney, AnInvitationMailedThroughTheRelayLetsTheInviteeSignInToTheSharedProject) {
    const Team team = service.addTeam();
    service.addFile(team.project, team.a, makeImage(folder / "storyboard.png"));
    Client& ann = signIn(team.a);
    ann.click("SETTINGS");
    ann.click(exactly("USERS").in("Tabulator"));
    ann.click("Invite new user");
    ann.fill(named("email"), "ivy@example.com");
    ann.click(exactly("Launch"));
    ann.click("Add this person");
    ann.sees(part("An invitation was sent to"));

    const ReceivedMail mail = smtp.next();
    EXPECT_THAT(mail.to, ElementsAre("ivy@example.com"));
    EXPECT_EQ(mail.user, RELAY_USER);
    EXPECT_TRUE(mail.encrypted);
    EXPECT_EQ(mail.header("Subject"), "Ann has invited you to Quillbrook");
    const std::string link = linkIn(mail.body());
    ASSERT_THAT(link, Not(IsEmpty())) << mail.body();
    EXPECT_TRUE(std::filesystem::is_empty(service.stateFolder() + "/mail"));

    ServiceClient browser(service);
    EXPECT_EQ(browser.acceptInvitation(link, "ivy's secret").status, 200);
    Client& ivy = startClient("Ivy");
    signIn(ivy, {.email = "ivy@example.com", .password = "ivy's secret"});
    // Her first start opens Ann's account, under the guide for newcomers.
    ivy.sees(exactly("Studio"));
    ivy.click(part("Learn more"));
    ivy.seesNo(part("Learn more"));
    openProject(ivy, "Launch");
    ivy.sees(exactly("storyboard.png"));
    ivy.screenshot("invited-by-mail");
}

} // namespace
} // namespace qb::test
