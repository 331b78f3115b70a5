/*
 * Tests the service calls that manage an account's users, groups, roles and invitations. Each case
 * gets a fresh fixture with its own ServiceProcess, a team and three more users, and calls the
 * service through a ServiceClient signed in as one of them. It checks the status or answered data
 * first, then what the call left behind: rows in the members table, pushes to other clients and
 * mails sent. The fixture's helpers set up and read groups and memberships straight in the
 * database, so a check does not rest on the calls under test.
 */
#include "base/text.h"
#include "service/store/database.h"
#include "support/service_client.h"

#include <gmock/gmock.h>

namespace qb::test {
namespace {

using namespace testing;

/// Ann's team with every rung of the ladder in her account, and somebody from outside it.
struct AccountUsers : Test {
    // The body runs once the fields below are initialised, so the team and users that it names
    // exist by then. Eve and Fay stand one rung apart, tier1Admin and tier2Admin, which is where
    // the first test expects the right to manage the account to end.
    AccountUsers() {
        service.grant(eve, team.a.account, "tier1Admin");
        service.grant(eve, team.company, "tier1Admin");
        service.grant(eve, team.project, "tier1Admin");
        service.grant(fay, team.a.account, "tier2Admin");
        service.grant(fay, team.company, "tier2Admin");
    }

    /// A member of Ann's account whom a call may change or remove.
    TestUser freshMember() {
        // Counting up before each use gives Member1, Member2 and so on, so one test can ask for
        // several distinct users. Such a member belongs to the account and the company, but is
        // given no role on the project.
        const TestUser member = service.addUser(concat("Member", ++members));
        service.grant(member, team.a.account, "viewer");
        service.grant(member, team.company, "viewer");
        return member;
    }
    // This group cannot be deleted, and it takes the caller back when her own group is removed
    // with no other named, as the group test shows.
    Id mainGroup() { return service.db().id("SELECT id FROM user_groups WHERE account_id = ? AND is_main", account()); }
    // Inserted directly and not through addGroup, so a test can set up a group without a signed-in
    // client.
    Id newGroup(const std::string& name) {
        return service.db().insert("INSERT INTO user_groups (account_id, name) VALUES (?, ?)", account(), name);
    }
    // A user's group stands on his membership row of the account itself, so the place to ask for
    // is the account, not a company or project.
    Id groupOf(const TestUser& user) {
        return service.db().id("SELECT group_id FROM members WHERE place_id = ? AND user_id = ?", account(), user.id);
    }
    // Accounts, companies and projects are all places in the members table, so one query answers
    // for any of them.
    bool isMember(const TestUser& user, Id place) {
        return service.db().exists("SELECT 1 FROM members WHERE place_id = ? AND user_id = ?", place, user.id);
    }
    Id account() const { return team.a.account; }
    // Builds an access list of one company with one project inside it, both with the same role.
    // Given "user" it is an ordinary share; given "owner" it is a list that an administrator is
    // refused.
    Value projectShared(const std::string& role) const {
        return Value::list(
            {Value::record({{"id", team.company},
                            {"role", role},
                            {"is_auto_add", false},
                            {"projects", Value::list({Value::record({{"id", team.project}, {"role", role}})})}})});
    }

    // Fields are initialised in this order and destroyed in reverse. The team and the users are
    // made through the service, so it has to come first.
    ServiceProcess service;
    Team team = service.addTeam();
    TestUser eve = service.addUser("Eve");
    TestUser fay = service.addUser("Fay");
    TestUser out = service.addUser("Out");

    int members = 0;
};

TEST_F(AccountUsers, OnlyTheOwnerAndAdministratorsManageTheAccountWhateverIdsTheyName) {
    // The arguments come from a function because some calls use up what they name. A group or user
    // deleted for one caller could not serve the next, and a 403 should come from the caller's
    // role, not from a missing target.
    struct Method {
        const char* name;
        std::function<std::vector<Value>(AccountUsers&)> arguments;
    };
    const std::vector<Method> methods{
        {"Service_Account.getUsers", [](AccountUsers& t) { return std::vector<Value>{t.account()}; }},
        {"Service_Account.getInfo", [](AccountUsers& t) { return std::vector<Value>{t.account()}; }},
        {"Service_Account.setDateFormat",
         [](AccountUsers& t) {
             return std::vector<Value>{t.account(), 1};
         }},
        {"Service_Account.setHttps",
         [](AccountUsers& t) {
             return std::vector<Value>{t.account(), false};
         }},
        {"Service_Account.setTimezone",
         [](AccountUsers& t) {
             return std::vector<Value>{t.account(), "Etc/GMT-2"};
         }},
        {"Service_Account.addGroup",
         [](AccountUsers& t) {
             return std::vector<Value>{t.account(), "Design"};
         }},
        {"Service_Account.delGroup",
         [](AccountUsers& t) {
             // Only a group is named here, so the account whose rights count has to be found from
             // it. The null says that there is no group to move its users to.
             return std::vector<Value>{t.newGroup("Old"), nullptr};
         }},
        {"Service_Account.updateRoles",
         [](AccountUsers& t) {
             return std::vector<Value>{t.account(), t.freshMember().id, t.mainGroup(), Value::list(), "viewer"};
         }},
        {"Service_Account.delUser",
         [](AccountUsers& t) {
             // The last id is Ann's whoever calls. Fay and Out are expected to get 403 even so,
             // which shows that naming her lends nobody her rights.
             return std::vector<Value>{t.account(), t.freshMember().id, t.team.a.id};
         }},
        {"Service_Account.delUsers",
         [](AccountUsers& t) {
             return std::vector<Value>{t.account(), Value::list({t.freshMember().id}), t.team.a.id};
         }},
        {"Service_Account.inviteUser",
         [](AccountUsers& t) {
             static int invited = 0;
             return std::vector<Value>{t.account(),
                                       concat("new", ++invited, "@example.com"),
                                       "",
                                       t.mainGroup(),
                                       t.projectShared("user"),
                                       "user",
                                       t.team.a.id};
         }},
        {"Service_Auth.removeAccountLogo", [](AccountUsers& t) { return std::vector<Value>{t.account()}; }},
    };
    // Ann and Eve pass, while Fay is refused although she holds an administrator's role in the
    // same account. Bob, Cat and Dan show that plain membership is not enough, and Out that an
    // outsider gets the same answer.
    const std::vector<std::pair<TestUser, int>> callers{{team.a, 200}, {eve, 200},    {fay, 403}, {team.b, 403},
                                                        {team.c, 403}, {team.d, 403}, {out, 403}};
    for (const auto& [user, expected] : callers) {
        ServiceClient client(service, user);
        // The arguments are built anew for every pair of caller and method, just before the call.
        for (const Method& method : methods)
            EXPECT_EQ(client.status(method.name, method.arguments(*this)), expected) << user.name << " " << method.name;
    }
}

TEST_F(AccountUsers, AnAdministratorChangesNobodyAboveHimNorHimself) {
    ServiceClient admin(service, eve);
    // Ann owns the account, so she is above Eve, who is only its administrator.
    EXPECT_EQ(admin.status("Service_Account.delUser", {account(), team.a.id, eve.id}), 403);
    EXPECT_EQ(admin.status("Service_Account.updateRoles", {account(), eve.id, mainGroup(), Value::list(), "owner"}),
              403);
    // With an empty list the call succeeds even though its last argument is "owner". The next call
    // differs only in a list that hands out that role, and is refused for it.
    EXPECT_EQ(admin.status("Service_Account.updateRoles", {account(), team.d.id, mainGroup(), Value::list(), "owner"}),
              200);
    EXPECT_EQ(admin.status("Service_Account.updateRoles",
                           {account(), team.d.id, mainGroup(), projectShared("owner"), "owner"}),
              403);
    // A place of another account is no part of this one's access lists.
    const Id elsewhere = service.addCompany(out, "Elsewhere");
    const Value foreign =
        Value::list({Value::record({{"id", elsewhere}, {"role", "user"}, {"projects", Value::list()}})});
    // The role in this list is a harmless "user", so the refusal can only be due to the company
    // that belongs elsewhere.
    EXPECT_EQ(admin.status("Service_Account.updateRoles", {account(), team.d.id, mainGroup(), foreign, "user"}), 403);
    // The status alone would not show whether the place had been written before the refusal.
    EXPECT_FALSE(isMember(team.d, elsewhere));
}

TEST_F(AccountUsers, RolesAndGroupsChangeAsTheListSays) {
    ServiceClient ann(service, team.a);
    const Id design = ann.data("Service_Account.addGroup", {account(), "Design"})["id"].toId();

    // An empty list moves him to another group and keeps every place.
    EXPECT_EQ(ann.data("Service_Account.updateRoles", {account(), team.c.id, design, Value::list(), "user"}).text(),
              "user");
    EXPECT_EQ(groupOf(team.c), design);
    EXPECT_TRUE(isMember(team.c, team.project));

    // In a full list a null role takes him out of that place.
    const Value list = Value::list(
        {Value::record({{"id", team.company},
                        {"role", "tier3Admin"},
                        {"is_auto_add", false},
                        {"projects", Value::list({Value::record({{"id", team.project}, {"role", nullptr}})})}})});
    // The answer is the role that the list gives on the company, not the "user" passed as the last
    // argument.
    EXPECT_EQ(ann.data("Service_Account.updateRoles", {account(), team.c.id, design, list, "user"}).text(),
              "tier3Admin");
    EXPECT_FALSE(isMember(team.c, team.project));
    EXPECT_TRUE(isMember(team.c, team.company));

    const Value users = ann.data("Service_Account.getUsers", {account()});
    const auto cat =
        std::ranges::find_if(users.items(), [&](const Value& user) { return user["id"].toId() == team.c.id; });
    // An assertion that ends the test, because the lines below dereference the iterator.
    ASSERT_NE(cat, users.items().end());
    EXPECT_EQ((*cat)["itemType"].text(), "user");
    EXPECT_EQ((*cat)["group"]["name"].text(), "Design");
    EXPECT_EQ((*cat)["companies"][0]["role"].text(), "tier3Admin");
}

TEST_F(AccountUsers, RemovingAGroupMovesOrRemovesItsUsersButNeverTheMainOneOrTheCaller) {
    ServiceClient ann(service, team.a);
    // The main group is refused as a bad request, 422, and not as a lack of rights: Ann may delete
    // any other group.
    EXPECT_EQ(ann.status("Service_Account.delGroup", {mainGroup(), nullptr}), 422);

    const Id design = newGroup("Design"), sound = newGroup("Sound");
    const TestUser kept = freshMember(), dropped = freshMember();
    // Ann is put into the group along with the kept member, so that both deletions below have to
    // deal with the caller herself.
    service.db().run("UPDATE members SET group_id = ? WHERE place_id = ? AND user_id IN (?, ?)", design, account(),
                     kept.id, team.a.id);
    service.db().run("UPDATE members SET group_id = ? WHERE place_id = ? AND user_id = ?", sound, account(),
                     dropped.id);

    // The answer lists the users who were removed, so it is empty when a second group takes them
    // over.
    EXPECT_THAT(ann.data("Service_Account.delGroup", {design, sound}).items(), IsEmpty());
    EXPECT_EQ(groupOf(kept), sound);
    EXPECT_EQ(groupOf(team.a), sound);

    // By now the group holds kept, moved here by the deletion above, as well as dropped and Ann.
    // The two members lose their places and are answered by id, in no fixed order; Ann stays and
    // falls back to the main group.
    const Value removed = ann.data("Service_Account.delGroup", {sound, nullptr});
    EXPECT_THAT(removed.items(), UnorderedElementsAre(Value(kept.id), Value(dropped.id)));
    EXPECT_FALSE(isMember(kept, account()));
    EXPECT_FALSE(isMember(dropped, team.company));
    EXPECT_EQ(groupOf(team.a), mainGroup());
}

TEST_F(AccountUsers, AnInvitedAddressIsMailedAndFindsItsPlacesOnceItHasFollowedTheLink) {
    ServiceClient ann(service, team.a);
    // The last id is Bob's although Ann is calling, and the mail is still expected to hold Ann's
    // name.
    const Value invited =
        ann.data("Service_Account.inviteUser", {account(), "ivy@example.com", "Welcome aboard", mainGroup(),
                                                projectShared("user"), "user", team.b.id});
    EXPECT_EQ(invited["type"].text(), "invite");
    EXPECT_EQ(invited["role"].text(), "user");
    EXPECT_EQ(invited["group"]["id"].toId(), mainGroup());
    const std::vector<std::string> mails = service.mails();
    // Must hold before mails[0] is read.
    ASSERT_THAT(mails, SizeIs(1));
    EXPECT_THAT(mails[0], AllOf(HasSubstr("ivy@example.com"), HasSubstr("Welcome aboard"), HasSubstr("Ann"),
                                HasSubstr("/confirm/")));

    ServiceClient ivy(service);
    ASSERT_EQ(ivy.status("Service_Auth.signup",
                         {"ivy@example.com", "her secret", "her secret", "Ivy", "Moss", "Ivy", "Moss & Co"}),
              200);
    // She connects before the invitation is accepted, because the "permissions" push awaited below
    // comes to this client.
    ivy.signIn({.email = "ivy@example.com", .password = "her secret"});
    ASSERT_TRUE(ivy.connect());
    ASSERT_EQ(acceptInvitations(service, "ivy@example.com", "her secret"), 1);
    // Ann knew her by her address alone, and fetches her again for the name that she signed up with.
    EXPECT_EQ(ann.next("user")["action"].text(), "add");
    // The second "user" push in order: the invitation itself was the "add", and its acceptance is
    // this "change".
    const Value change = ann.next("user");
    EXPECT_EQ(change["action"].text(), "change");
    EXPECT_EQ(change["userId"].toId(), ivy.userId());
    EXPECT_EQ(ann.data("Service_User.getUser", {ivy.userId()})["name"].text(), "Ivy");
    EXPECT_EQ(ivy.next("permissions")["action"].text(), "add");
    const Value data = ivy.data("Service_Auth.getUserData");
    std::vector<std::string> accounts;
    for (const Value& each : data["accounts"].items())
        accounts.push_back(each["name"].text());
    EXPECT_THAT(accounts, UnorderedElementsAre("Moss & Co", "Ann's account"));
    // Her client opens the account that she was invited into, once.
    EXPECT_EQ(data["userInfo"]["start_directory"].text(), concat("account:", account()));
    // The answer above names only accounts, so the project that was shared is looked up in the
    // table.
    EXPECT_TRUE(service.db().exists("SELECT 1 FROM members JOIN users ON users.id = user_id "
                                    "WHERE email = 'ivy@example.com' AND place_id = ?",
                                    team.project));
}

// The users page moves one who has not accepted yet to another group, and its form changes his places, as a member's.
TEST_F(AccountUsers, AnInvitationChangesAsTheListSaysUntilItIsAccepted) {
    ServiceClient ann(service, team.a);
    ServiceClient admin(service, eve);
    const Id design = ann.data("Service_Account.addGroup", {account(), "Design"})["id"].toId();
    // Neither a group nor a calling user's id is given this time.
    const Value invited = ann.data("Service_Account.inviteUser",
                                   {account(), "ivy@example.com", "", Value(), projectShared("user"), "user"});
    // This id stands where a member's user id would in updateRoles and getUsers, and it still
    // finds him after he has accepted.
    const Id ivy = invited["id"].toId();
    // Fetches the list afresh on each call, so every check sees the latest change. The items are
    // copied because the answer they come from is a temporary, and an empty Value stands for not
    // listed.
    const auto listed = [&] {
        const std::vector<Value> users = ann.data("Service_Account.getUsers", {account()}).items();
        const auto found = std::ranges::find_if(users, [&](const Value& user) { return user["id"].toId() == ivy; });
        return found == users.end() ? Value() : *found;
    };

    EXPECT_EQ(ann.data("Service_Account.updateRoles", {account(), ivy, design, Value::list(), "user"}).text(), "user");
    EXPECT_EQ(listed()["group"]["name"].text(), "Design");
    // The empty list changed the group alone; the project from the invitation is still there.
    EXPECT_EQ(listed()["companies"][0]["projects"][0]["id"].toId(), team.project);
    // An administrator changes it in his own name, and gives nobody the owner's role.
    EXPECT_EQ(admin.status("Service_Account.updateRoles", {account(), ivy, design, projectShared("owner"), "owner"}),
              403);
    EXPECT_EQ(admin.data("Service_Account.updateRoles", {account(), ivy, design, projectShared("user"), "user"}).text(),
              "user");
    const Value list = Value::list(
        {Value::record({{"id", team.company},
                        {"role", "tier3Admin"},
                        {"is_auto_add", false},
                        {"projects", Value::list({Value::record({{"id", team.project}, {"role", nullptr}})})}})});
    EXPECT_EQ(ann.data("Service_Account.updateRoles", {account(), ivy, design, list, "user"}).text(), "tier3Admin");
    EXPECT_EQ(listed()["type"].text(), "invite");
    // Until it is accepted, an invitation shows in the users' list but gives no membership row for
    // the account.
    EXPECT_FALSE(service.db().exists("SELECT 1 FROM members WHERE user_id = ? AND place_id = ?", ivy, account()));

    ASSERT_EQ(acceptInvitations(service, "ivy@example.com", "hers"), 1);
    const Value member = listed();
    EXPECT_EQ(member["type"].text(), "user");
    EXPECT_EQ(member["group"]["name"].text(), "Design");
    // What counts on acceptance is the last list stored, with tier3Admin on the company and no
    // project, and not the "user" share first sent.
    EXPECT_EQ(member["role"].text(), "tier3Admin");
    EXPECT_EQ(member["companies"][0]["role"].text(), "tier3Admin");
    EXPECT_THAT(member["companies"][0]["projects"].items(), IsEmpty());
}

TEST_F(AccountUsers, InvitingAMemberAddsToHisPlacesAndKeepsHisGroup) {
    ServiceClient ann(service, team.a);
    const Id sound = newGroup("Sound");
    service.db().run("UPDATE members SET group_id = ? WHERE place_id = ? AND user_id = ?", sound, account(), team.c.id);
    const Id other = service.addCompany(team.a, "Other");
    const Value list = Value::list({Value::record({{"id", other}, {"role", "user"}, {"projects", Value::list()}})});
    ASSERT_EQ(ann.status("Service_Account.inviteUser", {account(), team.c.email, "", sound, list, "user"}), 200);
    EXPECT_TRUE(isMember(team.c, other));
    // Sharing a second company adds to the places he has and takes none away, unlike a null role
    // in updateRoles.
    EXPECT_TRUE(isMember(team.c, team.project));
    EXPECT_EQ(groupOf(team.c), sound);
    // A member already knows his way in.
    EXPECT_EQ(service.db().row("SELECT start_directory FROM users WHERE id = ?", team.c.id)->text("start_directory"),
              "");
    // A role that he holds already is not lowered by sharing the place again.
    service.grant(team.c, team.company, "tier2Admin");
    ASSERT_EQ(
        ann.status("Service_Account.inviteUser", {account(), team.c.email, "", sound, projectShared("user"), "user"}),
        200);
    // Roles are stored as numbers, so the column can be read with id(). The value is still that of
    // the tier2Admin granted above, not of the "user" shared after it.
    EXPECT_EQ(service.db().id("SELECT role FROM members WHERE place_id = ? AND user_id = ?", team.company, team.c.id),
              4u);
    // The owner cannot be invited into her own account, and a malformed address is refused with
    // the same status.
    EXPECT_EQ(ann.status("Service_Account.inviteUser", {account(), team.a.email, "", sound, list, "user"}), 422);
    EXPECT_EQ(ann.status("Service_Account.inviteUser", {account(), "not an address", "", sound, list, "user"}), 422);
}

TEST_F(AccountUsers, AnInvitationThatIsRefusedMailsNobody) {
    ServiceClient ann(service, team.a);
    const Id elsewhere = service.addCompany(team.b, "Bob's own");
    const Value list = Value::list({Value::record({{"id", elsewhere}, {"role", "user"}, {"projects", Value::list()}})});
    // The address and the group would both do; only Bob's company, which Ann has no say over, is
    // wrong.
    EXPECT_EQ(ann.status("Service_Account.inviteUser", {account(), "ivy@example.com", "", mainGroup(), list, "user"}),
              403);
    EXPECT_THAT(service.mails(), IsEmpty());
    // A refusal must leave no user record for the address either, so the list has to be checked
    // before anything is stored.
    EXPECT_FALSE(service.db().exists("SELECT 1 FROM users WHERE email = 'ivy@example.com'"));
}

} // namespace
} // namespace qb::test
