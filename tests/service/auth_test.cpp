/*
 * Exercises accounts from outside, through a running service: sign-up, login, sessions, passwords,
 * profiles and picture uploads. The fixture gives each test a service of its own and one client
 * that is not signed in; tests add users and further clients as they need them. Results are read
 * from the replies and, where a reply cannot show them, from the database, the mails or the files
 * of the state folder. Within a test the order of calls matters, since later checks build on the
 * sessions and users that earlier ones left.
 */
#include "base/digest.h"
#include "base/text.h"
#include "service/store/database.h"
#include "support/raw_connection.h"
#include "support/sample_media.h"
#include "support/service_client.h"

#include <filesystem>

namespace qb::test {
namespace {

using testing::HasSubstr;
using namespace std::chrono_literals;

// GoogleTest constructs this anew for each test, so counts of users or mails start from that
// test's own data.
class ServiceAuth : public testing::Test {
protected:
    // Returns the status only, and signs nobody in. The space and the plus in the password are
    // characters that form encoding can swap, so a later sign-in with the same text shows that
    // they arrived intact.
    int signUp(const std::string& email, const std::string& again = "pass +word") {
        return client.status("Service_Auth.signup", {email, "pass +word", again, "Eve", "Ek", "Eve", "Eve & Co"});
    }
    // Each try has a client of its own, so it neither uses nor replaces the session that the
    // fixture's client holds.
    int login(const std::string& email, const std::string& password) {
        return ServiceClient(service).status("Service_Auth.login", {email, password});
    }
    // The whole reply is compared with a bare 1, so an error record counts as a dead session too.
    bool isAlive(ServiceClient& session) { return session.call("Service_Auth.checkConnection") == Value(1); }

    // Must stay above the client, which is built from it and is destroyed before it.
    ServiceProcess service;
    ServiceClient client{service};
};

TEST_F(ServiceAuth, ANewcomerSignsUpInAndOut) {
    EXPECT_EQ(client.data("Service_Auth.isUser")["isLoggedUser"], Value(false));
    EXPECT_EQ(client.status("Service_Auth.getUserData"), 401);
    ASSERT_EQ(signUp("eve+x@example.com"), 200);
    // Signed up in small letters and signed in with capitals: the case of an address must not
    // matter.
    client.signIn({.email = "EVE+x@example.com", .password = "pass +word"});
    EXPECT_EQ(client.data("Service_Auth.isUser")["sessionId"].text(), client.sessionId());
    EXPECT_TRUE(isAlive(client));

    const Value account = client.data("Service_Auth.getUserData")["accounts"][0];
    EXPECT_EQ(account["name"].text(), "Eve & Co");
    EXPECT_EQ(account["role"].text(), "owner");
    EXPECT_EQ(account["timezone"].text(), "Etc/GMT");
    EXPECT_EQ(account["groups"][0]["is_main"], Value(true));
    // The offset of the clients' own table, which gives "Etc/GMT-12" the offset of its label.
    for (const auto& [zone, hoursEast] : {std::pair("Asia/Tokyo", 9), {"Etc/GMT-12", -12}, {"Somewhere/Else", 0}})
        EXPECT_EQ(client.data("Service_Account.setTimezone", {account["id"], zone})["offset"], Value(hoursEast * 3600))
            << zone;

    // Signing off ends the session for calls and for the channel alike.
    client.data("Service_Auth.logoff");
    EXPECT_FALSE(isAlive(client));
    EXPECT_FALSE(client.connect());
}

TEST_F(ServiceAuth, BadSignUpsAndLoginsAreRefused) {
    // Ann takes the address that the first sign-up tries in capitals, and is the one user counted
    // after the refusals.
    const TestUser ann = service.addUser("Ann");
    EXPECT_EQ(signUp("ANN@example.com"), 422);
    // A line break in an address could add a header of its own to a mail sent there.
    EXPECT_EQ(signUp("see eve@example.com\nBcc: x@example.com"), 422);
    EXPECT_EQ(signUp("eve@example.com", "another"), 422);
    EXPECT_EQ(client.status("Service_Auth.signup", {"eve@example.com", "p", "p", "E", "E", "E", "E", "google"}), 403);
    // Still one user: none of the four refused sign-ups left a row behind.
    EXPECT_EQ(service.db().id("SELECT count(*) FROM users"), 1u);

    EXPECT_EQ(login("nobody@example.com", ""), 400);
    EXPECT_EQ(client.call("Service_Auth.login", {ann.email, ""})["statusMessage"].text(),
              "Incorrect login or password");
    EXPECT_EQ(client.status("Service_Auth.nothing"), 501);
}

TEST_F(ServiceAuth, SessionsSurviveACrashAndNoSecretIsStored) {
    const TestUser ann = service.addUser("Ann");
    client.signIn(ann);
    client.data("Service_Auth.setRefreshToken", {ann.id, "the-refresh-token"});
    // Taken before the kill, to compare with what the restarted service answers.
    const Value deployment = service.deployment();
    service.kill();
    service.start();

    EXPECT_EQ(service.deployment(), deployment);
    // The client does not sign in again, so its session must have come back from the store.
    EXPECT_TRUE(client.connect());
    EXPECT_EQ(client.data("Service_Auth.getRefreshToken", {ann.id}).text(), "the-refresh-token");
    EXPECT_EQ(client.status("Service_Auth.getRefreshToken", {service.addUser("Bob").id}), 403);
    for (const auto& entry : std::filesystem::directory_iterator(service.stateFolder())) {
        const std::string content = entry.is_regular_file() ? readFile(entry.path()) : "";
        // The digest of "channel:" and the session id is itself a secret. The plain digest of the
        // session id is not listed, because the sessions table keeps it to find a session by its
        // cookie.
        for (const std::string& secret :
             {ann.password, client.sessionId(), sha256Hex("channel:" + client.sessionId()), {"the-refresh-token"}})
            EXPECT_FALSE(containsText(content, secret)) << secret << " in " << entry;
    }
}

TEST_F(ServiceAuth, AMailedPasswordReplacesTheOldOnlyWhenItIsUsed) {
    const TestUser ann = service.addUser("Ann");
    // Equal replies keep a caller from learning which addresses have an account.
    EXPECT_EQ(client.call("Service_Auth.recoverPassword", {ann.email}),
              client.call("Service_Auth.recoverPassword", {"nobody@example.com"}));
    // Two requests but one mail: the unknown address gets none.
    ASSERT_THAT(service.mails(), testing::ElementsAre(HasSubstr("To: ann@example.com")));
    // The text between "Password: " and the end of its line.
    const std::string mailed = split(split(service.mails()[0], "Password: ").back(), "\n").front();

    // The order is the test: the old password still works while the mailed one is unused, and the
    // first login with the mailed one ends it.
    EXPECT_EQ(login(ann.email, ann.password), 200);
    EXPECT_EQ(login(ann.email, mailed), 200);
    EXPECT_EQ(login(ann.email, ann.password), 400);
}

TEST_F(ServiceAuth, ChangingThePasswordEndsOtherSessions) {
    const TestUser ann = service.addUser("Ann");
    ServiceClient elsewhere(service, ann);
    client.signIn(ann);
    // A wrong current password changes nothing, so the other session must outlive this call.
    EXPECT_EQ(client.status("Service_Auth.changePassword", {"wrong", "new"}), 422);
    EXPECT_TRUE(isAlive(elsewhere));

    client.data("Service_Auth.changePassword", {ann.password, "new"});
    EXPECT_TRUE(isAlive(client));
    EXPECT_FALSE(isAlive(elsewhere));
    EXPECT_FALSE(elsewhere.operate("getUserStatus", {ann.id}));
    // Its channel is closed with it, and hears nothing more.
    EXPECT_THAT([&] { elsewhere.next("userStatusChanged"); },
                testing::ThrowsMessage<std::runtime_error>(HasSubstr("channel ended")));
    EXPECT_EQ(login(ann.email, "new"), 200);
}

TEST_F(ServiceAuth, ProfileChangesReachTheOthers) {
    const Team team = service.addTeam();
    ServiceClient ann(service, team.a), bob(service, team.b);
    EXPECT_EQ(ann.data("Service_Auth.changeInfo", {" Annie ", "Anne", "Lee"})["name"].text(), "Annie");
    EXPECT_EQ(bob.next("user")["userId"].toId(), team.a.id);
    EXPECT_EQ(bob.data("Service_User.getUser", {team.a.id})["last_name"].text(), "Lee");
    EXPECT_EQ(bob.status("Service_User.getUser", {service.addUser("Eve").id}), 403);
    // The change is announced to the others, not to the one who made it.
    EXPECT_TRUE(ann.received("user").empty());
    EXPECT_EQ(ann.status("Service_Auth.changeEmailNotificationsType", {"3"}), 422);
    EXPECT_EQ(ann.status("Service_Auth.changeUserpic", {"../keys/tls.pem"}), 422);
}

TEST_F(ServiceAuth, PicturesAreConvertedAndServed) {
    const Team team = service.addTeam();
    ServiceClient ann(service, team.a), bob(service, team.b);
    const TemporaryFolder folder;
    const std::string picture = readFile(makeImage(folder / "me.jpg"));
    const std::string base = "https://" + service.deployment()["domain"].text();
    const std::string host = service.deployment()["pictureHost"].text();

    const std::string userpic = base + "/upload/userpic/";
    // The reply's body is the name of the stored picture, which the next calls hand back and
    // fetch.
    const std::string name = ann.postFile(userpic, picture).body;
    EXPECT_EQ(ann.data("Service_Auth.changeUserpic", {name})["userpic"].text(), name);
    // A JPEG went in, and the bytes served begin with the PNG signature.
    EXPECT_THAT(ann.get(host + "/s/" + name).body, testing::StartsWith("\x89PNG"));
    EXPECT_THAT(ann.postFile(userpic, "no picture").body, testing::StartsWith("Error"));
    // 8 << 20 is 8,388,608 bytes, so this is one byte over 8 MiB.
    EXPECT_EQ(ann.postFile(userpic, std::string((8 << 20) + 1, '\x89')).body, "Error: The file is too large.");

    // Only the cookie counts: the session's secret in an address, which ends up in logs, opens nothing.
    ServiceClient visitor(service);
    const std::string logo = concat(base, "/upload/accountLogo//?accountId=", team.a.account);
    for (const std::string& address :
         {userpic, concat(userpic, "?ZEZURO_DI=", ann.sessionId()), logo, concat(logo, "&ZEZURO_DI=", ann.sessionId())})
        EXPECT_EQ(visitor.postFile(address, picture).body, "Error: Your session has expired.") << address;
    // Bob has a session but not the right, so his refusal differs from the visitor's.
    EXPECT_THAT(bob.postFile(logo, picture).body, HasSubstr("no permissions"));
    EXPECT_THAT(ann.postFile(logo, picture).body, HasSubstr(R"("status":"OK")"));
    const Value account = ann.data("Service_Auth.getUserData")["accounts"][0];
    EXPECT_EQ(ann.get(host + "/accountlogo/" + account["accountlogo"].text()).status, 200);
}

// The right to an account's logo is asked again once the picture is in: a manager removed from the account while his
// upload came sets no logo.
TEST_F(ServiceAuth, ALogoIsRefusedWhenItsUploaderLosesTheAccountMidway) {
    const Team team = service.addTeam();
    const TestUser eve = service.addUser("Eve");
    service.grant(eve, team.a.account, "tier1Admin");
    ServiceClient ann(service, team.a), manager(service, eve);
    const TemporaryFolder folder;
    // Long enough that its first half reaches past the head of the file's part.
    const std::string picture = readFile(makeImage(folder / "logo.jpg")) + std::string(1 << 20, '\0');
    const std::string body = "--LogoForm\r\nContent-Disposition: form-data; name=\"file\"; filename=\"logo.jpg\"\r\n"
                             "Content-Type: application/octet-stream\r\n\r\n" +
                             picture + "\r\n--LogoForm--\r\n";
    // Content-Length counts the whole body, so the service must go on waiting after the first
    // half.
    const std::string request = concat("POST /upload/accountLogo//?accountId=", team.a.account,
                                       " HTTP/1.1\r\nHost: quillbrook\r\nCookie: ", "ZEZURO_DI=", manager.sessionId(),
                                       "\r\nContent-Type: multipart/form-data; boundary=LogoForm\r\n",
                                       "Content-Length: ", body.size(), "\r\nConnection: close\r\n\r\n", body);
    const std::size_t half = request.size() / 2;

    RawConnection upload(service.port("domain"), RawConnection::Tls::Version13);
    // Silence here shows that the upload was not refused at its start; otherwise the refusal below
    // would prove nothing about the second check.
    EXPECT_EQ(upload.exchange(request.substr(0, half), 500ms), "");
    ann.data("Service_Account.delUser", {team.a.account, eve.id});
    EXPECT_THAT(upload.exchange(request.substr(half), 20s), HasSubstr("Error: You have no permissions"));
    // The refused picture must not have reached the account either.
    EXPECT_EQ(service.db().row("SELECT logo FROM accounts WHERE id = ?", team.a.account)->text("logo"), "");
}

} // namespace
} // namespace qb::test
