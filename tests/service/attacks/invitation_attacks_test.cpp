// An invitation grants nothing to an address before the address is proved, and what it made ends again.
#include "base/text.h"
#include "service/api/password_guard.h"
#include "service/store/database.h"
#include "support/service_client.h"

#include <algorithm>
#include <chrono>

#include <gmock/gmock.h>

namespace qb::test {
namespace {

using namespace testing;

constexpr const char* NEWHIRE = "newhire@example.com";

Value sharedStudio(const Team& team) {
    return Value::list(
        {Value::record({{"id", team.company},
                        {"role", "user"},
                        {"is_auto_add", false},
                        {"projects", Value::list({Value::record({{"id", team.project}, {"role", "user"}})})}})});
}

Value invite(ServiceClient& inviter, const Team& team, const std::string& email) {
    return inviter.data("Service_Account.inviteUser", {team.a.account, email, "", Value(), sharedStudio(team), "user"});
}

bool isMember(ServiceProcess& service, const std::string& email, Id place) {
    return service.db().exists(
        "SELECT 1 FROM members JOIN users ON users.id = user_id WHERE email = ? AND place_id = ?", email, place);
}

std::vector<std::string> accountNames(ServiceClient& client) {
    std::vector<std::string> names;
    const Value data = client.data("Service_Auth.getUserData");
    for (const Value& account : data["accounts"].items())
        names.push_back(account["name"].text());
    return names;
}

void signUp(ServiceClient& client, const std::string& email, const std::string& password, const std::string& name) {
    ASSERT_EQ(client.status("Service_Auth.signup", {email, password, password, name, "", name, concat(name, "'s own")}),
              200);
}

std::string onlyLink(const ServiceProcess& service, const std::string& email) {
    const std::vector<std::string> links = service.invitationLinks(email);
    EXPECT_THAT(links, SizeIs(1));
    return links.empty() ? std::string() : links.front();
}

// A stranger may register the address before it is invited or take over the user made for it after: either way he
// gets nothing, and the one who reads the mail takes the address, and the places, from him.
TEST(ServiceAttacks, AStrangerWhoSignsUpWithAnInvitedAddressGetsNoPlacesAndLosesThemToTheProvedOwner) {
    for (const bool signsUpFirst : {true, false}) {
        SCOPED_TRACE(signsUpFirst ? "signed up before the invitation" : "signed up after it");
        ServiceProcess service;
        const Team team = service.addTeam();
        ServiceClient ann(service, team.a);
        ServiceClient mallory(service);
        if (signsUpFirst)
            signUp(mallory, NEWHIRE, "mallory's", "Mallory");
        invite(ann, team, NEWHIRE);
        if (!signsUpFirst)
            signUp(mallory, NEWHIRE, "mallory's", "Mallory");
        mallory.signIn({.email = NEWHIRE, .password = "mallory's"});
        // His own Google token, which her client would otherwise mirror her calendar with.
        ASSERT_EQ(mallory.status("Service_Auth.setRefreshToken", {mallory.userId(), "mallory's google"}), 200);
        EXPECT_THAT(accountNames(mallory), ElementsAre("Mallory's own"));
        EXPECT_FALSE(isMember(service, NEWHIRE, team.a.account));
        EXPECT_EQ(mallory.data("Service_Auth.getUserData")["userInfo"]["start_directory"].text(), "");
        EXPECT_EQ(mallory.status("Service_User.getUser", {team.a.id}), 403);

        ServiceClient newhire(service);
        EXPECT_EQ(newhire.acceptInvitation(onlyLink(service, NEWHIRE), "her own+1").status, 200);
        EXPECT_TRUE(isMember(service, NEWHIRE, team.project));
        // The session opened with the stranger's password ends, and that password with it.
        EXPECT_EQ(mallory.status("Service_Auth.getUserData"), 401);
        EXPECT_EQ(ServiceClient(service).status("Service_Auth.login", {NEWHIRE, "mallory's"}), 400);
        newhire.signIn({.email = NEWHIRE, .password = "her own+1"});
        EXPECT_THAT(accountNames(newhire), Contains("Ann's account"));
        EXPECT_THAT(newhire.data("Service_Auth.getRefreshToken", {newhire.userId()}).text(), Not(HasSubstr("mallory")));
    }
}

TEST(ServiceAttacks, TheMailedLinkGrantsOnceAndNothingWhenSpentWrongOrExpired) {
    ServiceProcess service;
    const Team team = service.addTeam();
    const TestUser ivy = service.addUser("Ivy");
    ServiceClient ann(service, team.a);
    ServiceClient signedIn(service, ivy);
    invite(ann, team, ivy.email);
    const std::string link = onlyLink(service, ivy.email);
    ASSERT_THAT(link, StartsWith(concat("https://", service.deployment()["domain"].text(), "/confirm/")));
    ServiceClient browser(service);

    // Opening the page grants nothing by itself: mail programs open links unasked.
    const HttpAnswer page = browser.get(link);
    EXPECT_EQ(page.status, 200);
    EXPECT_THAT(page.body, AllOf(HasSubstr("Ann"), HasSubstr("Ann&apos;s account"), HasSubstr("type=\"password\"")));
    // A password left out, or typed differently the second time, would lock her out.
    for (const auto& [password, again] : {std::pair{" ", " "}, {ivy.password.c_str(), "typed wrong"}}) {
        const HttpAnswer refused = browser.postForm(link, Value::record({{"password", password}, {"again", again}}));
        EXPECT_EQ(refused.status, 422);
        EXPECT_THAT(refused.body, HasSubstr("type=\"password\""));
    }
    std::string wrong = link;
    wrong.back() = wrong.back() == 'a' ? 'b' : 'a';
    EXPECT_EQ(browser.acceptInvitation(wrong, ivy.password).status, 404);
    EXPECT_EQ(browser.acceptInvitation(link.substr(0, link.rfind('/') + 1) + "x", ivy.password).status, 404);
    EXPECT_FALSE(isMember(service, ivy.email, team.a.account));

    const HttpAnswer accepted = browser.acceptInvitation(link, ivy.password);
    EXPECT_EQ(accepted.status, 200);
    EXPECT_THAT(accepted.body, HasSubstr("You have joined"));
    EXPECT_TRUE(isMember(service, ivy.email, team.company));
    EXPECT_TRUE(isMember(service, ivy.email, team.project));
    // Her own password: her client stays signed in and hears that it has places to fetch.
    EXPECT_EQ(signedIn.next("permissions")["action"].text(), "add");
    EXPECT_EQ(signedIn.data("Service_Auth.getUserData")["userInfo"]["start_directory"].text(),
              concat("account:", team.a.account));

    // Spent: taking her out and opening the link again gives nothing back.
    ASSERT_EQ(ann.status("Service_Account.delUser", {team.a.account, ivy.id}), 200);
    EXPECT_EQ(browser.acceptInvitation(link, ivy.password).status, 404);
    EXPECT_FALSE(isMember(service, ivy.email, team.a.account));

    // Expired.
    invite(ann, team, "late@example.com");
    service.db().run("UPDATE invitations SET expires = 1");
    EXPECT_EQ(browser.acceptInvitation(onlyLink(service, "late@example.com"), "late").status, 404);
    EXPECT_FALSE(isMember(service, "late@example.com", team.a.account));
}

TEST(ServiceAttacks, AnInviterLearnsNothingOfAnInviteeBeforeHeAccepts) {
    ServiceProcess service;
    const Team team = service.addTeam();
    const TestUser out = service.addUser("Out");
    service.db().run("UPDATE users SET phone_mobile = '+1 555 0100', phone_work = '+1 555 0101', first_name = 'Otto' "
                     "WHERE id = ?",
                     out.id);
    ServiceClient ann(service, team.a);
    ServiceClient outClient(service, out);

    // Typed in other letters, the address is still mailed as he registered it.
    std::string typed = out.email;
    typed.front() = static_cast<char>(std::toupper(typed.front()));
    const Value answer = invite(ann, team, typed);
    EXPECT_EQ(answer["id"].toId(), out.id);
    EXPECT_EQ(answer["type"].text(), "invite");
    for (const char* key : {"phone_mobile", "phone_work", "phone_home", "first_name", "created"})
        EXPECT_EQ(answer[key].text(), "") << key;
    EXPECT_EQ(ann.status("Service_User.getUser", {out.id}), 403);
    EXPECT_EQ(ann.status("Service_User.addFriend", {out.id}), 403);
    EXPECT_EQ(ann.operate("getUserStatus", {out.id}), std::nullopt);
    // Her list of the account's users shows him as invited, with what he would be given and nothing of his own.
    const std::vector<Value> users = ann.data("Service_Account.getUsers", {team.a.account}).items();
    const auto listed = std::ranges::find_if(users, [&](const Value& user) { return user["id"].toId() == out.id; });
    ASSERT_NE(listed, users.end());
    EXPECT_EQ((*listed)["type"].text(), "invite");
    EXPECT_EQ((*listed)["phone_mobile"].text(), "");
    EXPECT_EQ((*listed)["companies"].items().size(), 1u);

    ASSERT_EQ(ServiceClient(service).acceptInvitation(onlyLink(service, out.email), out.password).status, 200);
    EXPECT_EQ(ann.data("Service_User.getUser", {out.id})["phone_mobile"].text(), "+1 555 0100");
}

// Each post of the form costs two hashes, and checks the password of the invited address: it is held back as a sign-in
// is, for the address and the caller's source.
TEST(ServiceAttacks, TheInvitationFormIsHeldBackAsSigningInIs) {
    ServiceProcess service({"--lockout", "600"});
    const Team team = service.addTeam();
    const TestUser ivy = service.addUser("Ivy");
    ServiceClient ann(service, team.a);
    invite(ann, team, ivy.email);
    const std::string link = onlyLink(service, ivy.email);
    for (int failure = 1; failure <= service::PasswordGuard::PER_ADDRESS.free; ++failure) {
        ServiceClient guesser(service);
        guesser.callFrom(concat("127.0.11.", failure));
        ASSERT_EQ(guesser.status("Service_Auth.login", {ivy.email, "wrong"}), 400) << failure;
    }
    ServiceClient browser(service);
    browser.callFrom("127.0.12.1");
    const HttpAnswer held = browser.acceptInvitation(link, ivy.password);
    EXPECT_EQ(held.status, 429);
    EXPECT_THAT(held.body, HasSubstr("Too many wrong passwords. Please try again in"));
    EXPECT_FALSE(isMember(service, ivy.email, team.a.account));
    EXPECT_EQ(browser.get(link).status, 200);
}

// The page checks the typed password against the account's before it hashes the new one. An address invited without
// an account costs the same check, so the time that the page takes does not tell whether the address had one.
TEST(ServiceAttacks, InvitedAddressesWithoutAnAccountTakeAsLongToAcceptAsKnownOnes) {
    ServiceProcess service({}, Hashes::Real);
    const Team team = service.addTeam();
    ServiceClient ann(service, team.a);
    const auto secondsToAccept = [&](const std::string& email, const std::string& password) {
        invite(ann, team, email);
        const std::string link = onlyLink(service, email);
        ServiceClient browser(service);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(browser.acceptInvitation(link, password).status, 200) << email;
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    // Other work on the machine only ever adds to a time, so that the quickest of each kind is the one that shows what
    // the page itself costs, as a patient prober would find it.
    double quickestKnown = 1e9;
    double quickestUnknown = 1e9;
    for (int round = 0; round < 6; ++round) {
        const TestUser known = service.addUser(concat("Known", round));
        quickestKnown = std::min(quickestKnown, secondsToAccept(known.email, known.password));
        quickestUnknown = std::min(quickestUnknown, secondsToAccept(concat("nobody", round, "@example.com"), "chosen"));
    }
    const double ratio = quickestUnknown / quickestKnown;
    EXPECT_GT(ratio, 0.75);
    EXPECT_LT(ratio, 1.33);
}

// Each invitation mails an address and may make a user for it: an inviter, and a source, send only so many a window.
// Those refused mail nobody and count for nothing.
TEST(ServiceAttacks, InvitationsAreRefusedForAWhilePastALimitForEachInviterAndEachSource) {
    ServiceProcess service({"--lockout", "600"});
    constexpr int PER_INVITER = service::PasswordGuard::INVITATIONS_PER_INVITER;
    constexpr int PER_SOURCE = service::PasswordGuard::INVITATIONS_PER_SOURCE;
    static_assert(PER_SOURCE > PER_INVITER);
    int sent = 0;
    const auto invite = [&](const TestUser& inviter, const std::string& source) {
        ServiceClient client(service, inviter);
        client.callFrom(source);
        return client.call("Service_Account.inviteUser", {inviter.account, concat("invitee", ++sent, "@example.com"),
                                                          "", Value(), Value::list(), "user"});
    };
    const std::string office = "127.0.13.1";
    const TestUser ann = service.addUser("Ann");
    for (int each = 1; each <= PER_INVITER; ++each)
        ASSERT_EQ(invite(ann, office)["statusCode"].toInt(), 200) << each;
    const Value refused = invite(ann, office);
    EXPECT_EQ(refused["statusCode"].toInt(), 429);
    EXPECT_EQ(refused["statusMessage"].text(), "Too many invitations. Please try again in 10 minutes.");
    EXPECT_EQ(invite(ann, "127.0.13.2")["statusCode"].toInt(), 429);

    // The others at the office fill what is left to it, and are refused there, not elsewhere.
    for (int each = PER_INVITER; each < PER_SOURCE; ++each) {
        const TestUser colleague = service.addUser(concat("Colleague", each));
        ASSERT_EQ(invite(colleague, office)["statusCode"].toInt(), 200) << each;
    }
    const TestUser bob = service.addUser("Bob");
    EXPECT_EQ(invite(bob, office)["statusCode"].toInt(), 429);
    EXPECT_EQ(invite(bob, "127.0.13.2")["statusCode"].toInt(), 200);
    EXPECT_EQ(service.mails().size(), std::size_t(PER_SOURCE + 1));
}

// An address typed wrong is taken back before its owner follows the link, and the link then gives nothing.
TEST(ServiceAttacks, AnInvitationWithdrawnBeforeItIsAcceptedGrantsNothing) {
    ServiceProcess service;
    const Team team = service.addTeam();
    ServiceClient ann(service, team.a);
    ServiceClient bob(service, team.b);
    const Id invitee = invite(ann, team, NEWHIRE)["id"].toId();
    // Bob is no manager of the account, and a stranger's id is no invitee.
    EXPECT_EQ(bob.status("Service_Account.delUser", {team.a.account, invitee}), 403);
    EXPECT_EQ(ann.status("Service_Account.delUser", {team.a.account, service.addUser("Out").id}), 403);

    EXPECT_EQ(ann.data("Service_Account.delUser", {team.a.account, invitee}).items().at(0).toId(), invitee);
    EXPECT_EQ(ServiceClient(service).acceptInvitation(onlyLink(service, NEWHIRE), "hers").status, 404);
    EXPECT_FALSE(isMember(service, NEWHIRE, team.a.account));
    EXPECT_THAT(ann.data("Service_Account.getUsers", {team.a.account}).items(),
                Each(Not(ResultOf([](const Value& user) { return user["id"].toId(); }, invitee))));
}

// Newhire was invited twice, from two forms or because the first mail seemed lost, and followed one link; Late has
// followed none. Whichever way the owner takes them out, no link brings them back; a group that goes hands its
// invitations on to the one that takes its users.
TEST(ServiceAttacks, TakingUsersOutWithdrawsTheInvitationsThatWouldBringThemBack) {
    constexpr const char* LATE = "late@example.com";
    struct Removal {
        const char* name;
        std::function<int(ServiceClient& ann, const Team& team, Id design, Id other)> remove;
        bool handedOn = false;
    };
    const std::vector<Removal> removals{
        {"each is deleted",
         [](ServiceClient& ann, const Team& team, Id, Id) {
             const Value users = ann.data("Service_Account.getUsers", {team.a.account});
             int status = 200;
             for (const Value& user : users.items())
                 if (user["email"].text() == NEWHIRE || user["email"].text() == LATE)
                     status = std::max(status, ann.status("Service_Account.delUser", {team.a.account, user["id"]}));
             return status;
         }},
        {"their group goes with its users",
         [](ServiceClient& ann, const Team&, Id design, Id) {
             return ann.status("Service_Account.delGroup", {design, Value()});
         }},
        {"their group goes and they move to another",
         [](ServiceClient& ann, const Team&, Id design, Id other) {
             return ann.status("Service_Account.delGroup", {design, other});
         },
         true},
    };
    for (const Removal& removal : removals) {
        SCOPED_TRACE(removal.name);
        ServiceProcess service;
        const Team team = service.addTeam();
        ServiceClient ann(service, team.a);
        const Id design = ann.data("Service_Account.addGroup", {team.a.account, "Design"})["id"].toId();
        const Id other = ann.data("Service_Account.addGroup", {team.a.account, "Other"})["id"].toId();
        for (const char* email : {NEWHIRE, NEWHIRE, LATE})
            ann.data("Service_Account.inviteUser", {team.a.account, email, "", design, sharedStudio(team), "user"});
        const std::vector<std::string> links = service.invitationLinks(NEWHIRE);
        ASSERT_THAT(links, SizeIs(2));
        ASSERT_EQ(ServiceClient(service).acceptInvitation(links.front(), "hers").status, 200);
        ASSERT_EQ(removal.remove(ann, team, design, other), 200);

        if (removal.handedOn) {
            EXPECT_EQ(ServiceClient(service).acceptInvitation(onlyLink(service, LATE), "late's").status, 200);
            EXPECT_TRUE(service.db().exists("SELECT 1 FROM members JOIN users ON users.id = user_id WHERE email = ? "
                                            "AND place_id = ? AND group_id = ?",
                                            LATE, team.a.account, other));
            continue;
        }
        EXPECT_EQ(ServiceClient(service).acceptInvitation(links.back(), "hers").status, 404);
        EXPECT_EQ(ServiceClient(service).acceptInvitation(onlyLink(service, LATE), "late's").status, 404);
        for (const char* email : {NEWHIRE, LATE})
            EXPECT_FALSE(isMember(service, email, team.a.account)) << email;
    }
}

// Eve invited Out and was then taken out of the account: his link no longer gives anything, and following it with a
// new password changes nothing either, neither his password nor his being online for his contacts.
TEST(ServiceAttacks, AnInvitationThatItsInviterMayNoLongerGiveIsRefusedWithoutATrace) {
    ServiceProcess service;
    const Team team = service.addTeam();
    const TestUser eve = service.addUser("Eve");
    for (const Id place : {team.a.account, team.company, team.project})
        service.grant(eve, place, "tier1Admin");
    const TestUser out = service.addUser("Out");
    service.befriend(team.b, out);
    ServiceClient outClient(service, out);
    ServiceClient bob(service, team.b);
    ASSERT_TRUE(outClient.connect());
    ASSERT_TRUE(bob.connect());
    ServiceClient eveClient(service, eve);
    invite(eveClient, team, out.email);
    ServiceClient ann(service, team.a);
    ASSERT_EQ(ann.status("Service_Account.delUser", {team.a.account, eve.id}), 200);

    EXPECT_EQ(ServiceClient(service).acceptInvitation(onlyLink(service, out.email), "a new one").status, 409);
    EXPECT_FALSE(isMember(service, out.email, team.a.account));
    EXPECT_EQ(outClient.status("Service_Auth.getUserData"), 200);
    EXPECT_EQ(ServiceClient(service).status("Service_Auth.login", {out.email, out.password}), 200);
    EXPECT_TRUE(bob.operate("getUserStatus", {out.id}).value_or(Value())["status"].truthy());
}

// Ann put Out on her contact list while they shared her account; whichever way it ends, it ends for both.
TEST(ServiceAttacks, AfterDeleteFriendOrLeavingTheAccountNeitherSideReachesTheOther) {
    struct Ending {
        const char* name;
        std::function<int(ServiceClient& ann, ServiceClient& out, const Team& team)> end;
    };
    const std::vector<Ending> endings{
        {"he leaves the account",
         [](ServiceClient&, ServiceClient& out, const Team& team) {
             return out.status("Service_Auth.leaveAccount", {team.a.account});
         }},
        {"she takes him out",
         [](ServiceClient& ann, ServiceClient& out, const Team& team) {
             return ann.status("Service_Account.delUser", {team.a.account, out.userId()});
         }},
        {"he removes her from his friends",
         [](ServiceClient&, ServiceClient& out, const Team& team) {
             return out.status("Service_User.deleteFriend", {team.a.id});
         }},
    };
    for (const Ending& ending : endings) {
        SCOPED_TRACE(ending.name);
        ServiceProcess service;
        const Team team = service.addTeam();
        const TestUser out = service.addUser("Out");
        service.grant(out, team.a.account, "viewer");
        service.befriend(team.a, out);
        // The friendship alone keeps them in touch once the account is no longer shared, as a store from before
        // leaving ended friendships holds it.
        if (ending.name == std::string_view("he removes her from his friends"))
            service.db().run("DELETE FROM members WHERE user_id = ?", out.id);
        ServiceClient ann(service, team.a);
        ServiceClient outClient(service, out);
        ASSERT_EQ(outClient.status("Service_User.getUser", {team.a.id}), 200);
        ASSERT_EQ(ending.end(ann, outClient, team), 200);

        for (auto [one, other] : {std::pair{&ann, out.id}, {&outClient, team.a.id}}) {
            EXPECT_EQ(one->status("Service_User.getUser", {other}), 403);
            EXPECT_EQ(one->operate("getUserStatus", {other}), std::nullopt);
            EXPECT_EQ(one->status("Service_Chat.sendOfflineChatMessage", {other, "still there?"}), 403);
        }
    }
}

TEST(ServiceAttacks, LocatePeerTellsOnlyContactsWhereAUserListens) {
    ServiceProcess service;
    const Team team = service.addTeam();
    const TestUser out = service.addUser("Out");
    ServiceClient ann(service, team.a);
    ServiceClient bob(service, team.b);
    ServiceClient stranger(service, out);
    constexpr int ANNS_PORT = 40001;
    ASSERT_TRUE(ann.introduce(ANNS_PORT));
    ASSERT_TRUE(bob.introduce(40002));
    ASSERT_TRUE(stranger.introduce(40003));

    const std::string annsPeer = concat("peer", team.a.id);
    EXPECT_EQ(bob.locatePeer(annsPeer).value_or(Value())["port"].toInt(), ANNS_PORT);
    EXPECT_TRUE(stranger.locatePeer(annsPeer).value_or(Value()).isNull());
    EXPECT_TRUE(ann.locatePeer(concat("peer", out.id)).value_or(Value()).isNull());
}

} // namespace
} // namespace qb::test
