#include "base/text.h"
#include "service/store/database.h"
#include "support/service_client.h"

#include <functional>
#include <gmock/gmock.h>

namespace qb::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

TEST(MembershipPushes, TheOthersKeepTheRemovedMemberInTheAccountAndHeLosesThePlace) {
    ServiceProcess service;
    const Team team = service.addTeam();
    ServiceClient ann{service, team.a};
    ServiceClient bob{service, team.b};
    ServiceClient cat{service, team.c};

    ann.data("Service_User.deleteProjectUser", {team.project, team.c.id});
    const Value removal = bob.next("user");
    EXPECT_EQ(removal["userId"].toId(), team.c.id);
    EXPECT_EQ(removal["projectId"].text(), std::to_string(team.project));
    EXPECT_TRUE(removal["accountId"].text().empty());
    const Value gone = cat.next("project");
    EXPECT_EQ(gone["action"].text(), "remove");
    EXPECT_EQ(gone["projectId"].toId(), team.project);

    ann.data("Service_User.deleteCompanyUser", {team.company, team.c.id});
    EXPECT_TRUE(bob.next("user")["accountId"].text().empty());
    EXPECT_EQ(cat.next("company")["companyId"].toId(), team.company);
    EXPECT_THAT(cat.received("user"), IsEmpty());
    EXPECT_THAT(ann.received("user"), IsEmpty());
}

// Bob shares the new workspace with Cat and Dan does not: Dan is not told of her place in it, whether she joins it or
// leaves the account, while Bob is.
TEST(MembershipPushes, TheOthersOfTheAccountAreToldOnlyOfThePlacesThatTheySee) {
    ServiceProcess service;
    const Team team = service.addTeam();
    const Id hidden = service.addCompany(team.a, "Hidden");
    service.grant(team.b, hidden, "user");
    ServiceClient ann{service, team.a};
    ServiceClient bob{service, team.b};
    ServiceClient dan{service, team.d};
    const auto danHasHeardAll = [&] { ASSERT_TRUE(dan.operate("getUserStatus", {team.a.id})); };

    const Value shared = Value::list({Value::record({{"id", hidden}, {"role", "user"}, {"projects", Value::list()}})});
    ann.data("Service_Account.inviteUser", {team.a.account, team.c.email, "", Value(), shared, "user"});
    const Value joined = bob.next("user");
    EXPECT_EQ(joined["action"].text(), "add");
    EXPECT_EQ(joined["companyId"].text(), std::to_string(hidden));
    danHasHeardAll();
    EXPECT_THAT(dan.received("user"), IsEmpty());

    ann.data("Service_Account.delUser", {team.a.account, team.c.id});
    EXPECT_EQ(bob.next("user")["companyId"].text(), concat(team.company, ",", hidden));
    const Value left = dan.next("user");
    EXPECT_EQ(left["action"].text(), "remove");
    EXPECT_EQ(left["accountId"].text(), std::to_string(team.a.account));
    EXPECT_EQ(left["companyId"].text(), std::to_string(team.company));
}

// Eve administers the account from outside the workspace that Fay joins, and her own settings page lists another
// account: she is not told of her. When she removes her, Bob, who shares that workspace with Fay, is told to drop
// her from it.
TEST(MembershipPushes, AnAdministratorOutsideTheWorkspaceIsNotToldOfTheNewcomerAndHisRemovalReachesThoseInside) {
    ServiceProcess service;
    const Team team = service.addTeam();
    const Id hidden = service.addCompany(team.a, "Hidden");
    service.grant(team.b, hidden, "user");
    const TestUser eve = service.addUser("Eve");
    service.grant(eve, team.a.account, "tier1Admin");
    ServiceClient ann{service, team.a};
    ServiceClient bob{service, team.b};
    ServiceClient admin{service, eve};

    const Value shared = Value::list({Value::record({{"id", hidden}, {"role", "user"}, {"projects", Value::list()}})});
    const Value invited =
        ann.data("Service_Account.inviteUser", {team.a.account, "fay@example.com", "", Value(), shared, "user"});
    const Id fay = invited["id"].toId();
    ASSERT_EQ(acceptInvitations(service, "fay@example.com", "fay's"), 1);
    EXPECT_EQ(bob.next("user")["companyId"].text(), std::to_string(hidden));
    ASSERT_TRUE(admin.operate("getUserStatus", {team.a.id}));
    EXPECT_THAT(admin.received("user"), IsEmpty());
    EXPECT_THAT(admin.received("invite"), IsEmpty());

    admin.data("Service_Account.delUser", {team.a.account, fay});
    const Value left = bob.next("user");
    EXPECT_EQ(left["action"].text(), "remove");
    EXPECT_EQ(left["companyId"].text(), std::to_string(hidden));
}

// Ann takes Cat out of "Launch" and into "Hidden", which Bob sees and Dan does not: each is told of what he sees, as
// a removal from the project alone and an addition, before the change of her rights.
TEST(MembershipPushes, ARolesUpdateTellsTheOthersOfThePlacesLeftAndJoinedThatTheySee) {
    ServiceProcess service;
    const Team team = service.addTeam();
    const Id hidden = service.addCompany(team.a, "Hidden");
    service.grant(team.b, hidden, "user");
    ServiceClient ann{service, team.a};
    ServiceClient bob{service, team.b};
    ServiceClient dan{service, team.d};

    const Value list = Value::list(
        {Value::record({{"id", team.company},
                        {"role", "user"},
                        {"projects", Value::list({Value::record({{"id", team.project}, {"role", nullptr}})})}}),
         Value::record({{"id", hidden}, {"role", "user"}, {"projects", Value::list()}})});
    const Id group = ann.data("Service_Account.getUsers", {team.a.account})[0]["group"]["id"].toId();
    ann.data("Service_Account.updateRoles", {team.a.account, team.c.id, group, list, "user"});

    const auto expectRemovalFromLaunch = [&](ServiceClient& client) {
        const Value removal = client.next("user");
        EXPECT_EQ(removal["action"].text(), "remove");
        EXPECT_EQ(removal["userId"].toId(), team.c.id);
        EXPECT_EQ(removal["companyId"].text(), std::to_string(team.company));
        EXPECT_EQ(removal["projectId"].text(), std::to_string(team.project));
    };
    expectRemovalFromLaunch(bob);
    const Value joined = bob.next("user");
    EXPECT_EQ(joined["action"].text(), "add");
    EXPECT_EQ(joined["companyId"].text(), std::to_string(hidden));
    EXPECT_EQ(bob.next("user")["action"].text(), "change");
    expectRemovalFromLaunch(dan);
    EXPECT_EQ(dan.next("user")["action"].text(), "change");
    ASSERT_TRUE(dan.operate("getUserStatus", {team.a.id}));
    EXPECT_THAT(dan.received("user"), IsEmpty());
}

// A project shared without a role in its workspace still brings him into the workspace, and is named with it.
TEST(MembershipPushes, AProjectSharedAloneIsNamedWithItsWorkspace) {
    ServiceProcess service;
    const Team team = service.addTeam();
    const Id hidden = service.addCompany(team.a, "Hidden");
    const Id secret = service.addProject(hidden, "Secret");
    service.grant(team.b, secret, "user");
    ServiceClient ann{service, team.a};
    ServiceClient bob{service, team.b};

    const Value projectOnly =
        Value::list({Value::record({{"id", hidden},
                                    {"role", nullptr},
                                    {"projects", Value::list({Value::record({{"id", secret}, {"role", "user"}})})}})});
    ann.data("Service_Account.inviteUser", {team.a.account, team.d.email, "", Value(), projectOnly, "viewer"});
    const Value joined = bob.next("user");
    EXPECT_EQ(joined["action"].text(), "add");
    EXPECT_EQ(joined["companyId"].text(), std::to_string(hidden));
    EXPECT_EQ(joined["projectId"].text(), std::to_string(secret));
}

// Fay belongs to the account alone, so Ann's client may not hold her. Whenever Eve invites, changes or removes her,
// Ann, whose settings page lists the account's members, is told to reload it; Hal, another administrator, and Cat
// are not. Fay herself is told each time, and asked to reload when she is taken out.
TEST(MembershipPushes, TheOwnerWhoSharesNoWorkspaceWithAMemberReloadsHisMemberListAtEachChangeOfHer) {
    ServiceProcess service;
    const Team team = service.addTeam();
    const TestUser eve = service.addUser("Eve");
    const TestUser hal = service.addUser("Hal");
    const TestUser fay = service.addUser("Fay");
    for (const TestUser& admin : {eve, hal})
        service.grant(admin, team.a.account, "tier1Admin");
    ServiceClient ann{service, team.a};
    ServiceClient cat{service, team.c};
    ServiceClient admin{service, eve};
    ServiceClient other{service, hal};
    ServiceClient herself{service, fay};
    const Id group = admin.data("Service_Account.getUsers", {team.a.account})[0]["group"]["id"].toId();

    const std::vector<std::pair<std::string, std::function<void()>>> steps{
        {"add",
         [&] {
             admin.data("Service_Account.inviteUser", {team.a.account, fay.email, "", Value(), Value::list(), "user"});
             ASSERT_EQ(acceptInvitations(service, fay.email, fay.password), 1);
         }},
        {"change",
         [&] {
             admin.data("Service_Account.updateRoles", {team.a.account, fay.id, group, Value::list(), "user"});
         }},
        {"remove",
         [&] {
             admin.data("Service_Account.delUser", {team.a.account, fay.id});
         }},
    };
    for (const auto& [action, step] : steps) {
        step();
        EXPECT_EQ(ann.next("invite")["action"].text(), "change") << action;
        EXPECT_EQ(herself.next("permissions")["action"].text(), action);
        for (ServiceClient* client : {&other, &cat}) {
            ASSERT_TRUE(client->operate("getUserStatus", {team.a.id}));
            EXPECT_THAT(client->received("invite"), IsEmpty()) << action;
        }
    }
    const std::vector<Value> heard = ann.received("user");
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.back()["action"].text(), "remove");
    EXPECT_EQ(heard.back()["userId"].toId(), fay.id);
}

/// The "user" changes that the client has heard so far, by the ids of the users changed.
std::vector<Id> changedUsers(ServiceClient& client) {
    std::vector<Id> changed;
    for (const Value& record : client.received("user"))
        if (record["action"].text() == "change")
            changed.push_back(record["userId"].toId());
    return changed;
}

Id mainGroup(ServiceProcess& service, Id account) {
    return service.db().id("SELECT id FROM user_groups WHERE account_id = ? AND is_main", account);
}

Id groupOf(ServiceProcess& service, Id account, Id member) {
    return service.db().id("SELECT group_id FROM members WHERE place_id = ? AND user_id = ?", account, member);
}

// Ann removes Design and moves Bob and Cat to the main group: each of the others hears of both changes as of a roles
// update, and each of them is asked to reload.
TEST(MembershipPushes, AGroupRemovedWithItsUsersMovedTellsEachOfThemAndTheOthers) {
    ServiceProcess service;
    const Team team = service.addTeam();
    const Id design =
        service.db().insert("INSERT INTO user_groups (account_id, name) VALUES (?, 'Design')", team.a.account);
    service.db().run("UPDATE members SET group_id = ? WHERE place_id = ? AND user_id IN (?, ?)", design, team.a.account,
                     team.b.id, team.c.id);
    ServiceClient ann{service, team.a};
    ServiceClient bob{service, team.b};
    ServiceClient cat{service, team.c};
    ServiceClient dan{service, team.d};
    const Id main = mainGroup(service, team.a.account);

    EXPECT_THAT(ann.data("Service_Account.delGroup", {design, main}).items(), IsEmpty());
    EXPECT_EQ(groupOf(service, team.a.account, team.b.id), main);
    for (ServiceClient* moved : {&bob, &cat})
        EXPECT_EQ(moved->next("permissions")["action"].text(), "change");
    for (ServiceClient* client : {&ann, &bob, &cat, &dan})
        ASSERT_TRUE(client->operate("getUserStatus", {team.a.id}));
    EXPECT_THAT(changedUsers(dan), UnorderedElementsAre(team.b.id, team.c.id));
    EXPECT_THAT(changedUsers(bob), ElementsAre(team.c.id));
    EXPECT_THAT(changedUsers(cat), ElementsAre(team.b.id));
    EXPECT_THAT(ann.received("user"), IsEmpty());
    EXPECT_THAT(ann.received("permissions"), IsEmpty());
}

// Eve, an administrator in no workspace, removes her own group with its users: Cat and Gus, who joined after her,
// leave the account, and Eve, whom nobody takes out, goes to the main group. Ann, who may not hold her, reloads her
// member list; Eve is not asked to, and those who left hear nothing of her.
TEST(MembershipPushes, TheCallerMovedToTheMainGroupIsAnnouncedOnlyToTheOthersWhoStay) {
    ServiceProcess service;
    const Team team = service.addTeam();
    const TestUser eve = service.addUser("Eve");
    service.grant(eve, team.a.account, "tier1Admin");
    const TestUser gus = service.addUser("Gus");
    service.grant(gus, team.a.account, "viewer");
    const Id design =
        service.db().insert("INSERT INTO user_groups (account_id, name) VALUES (?, 'Design')", team.a.account);
    service.db().run("UPDATE members SET group_id = ? WHERE place_id = ? AND user_id IN (?, ?, ?)", design,
                     team.a.account, eve.id, team.c.id, gus.id);
    ServiceClient ann{service, team.a};
    ServiceClient bob{service, team.b};
    ServiceClient cat{service, team.c};
    ServiceClient gone{service, gus};
    ServiceClient admin{service, eve};
    const Id main = mainGroup(service, team.a.account);

    EXPECT_THAT(admin.data("Service_Account.delGroup", {design, nullptr}).items(),
                ElementsAre(Value(team.c.id), Value(gus.id)));
    EXPECT_EQ(groupOf(service, team.a.account, eve.id), main);
    EXPECT_EQ(ann.next("invite")["action"].text(), "change");
    for (ServiceClient* removed : {&cat, &gone}) {
        EXPECT_EQ(removed->next("permissions")["action"].text(), "remove");
        EXPECT_THAT(changedUsers(*removed), IsEmpty());
    }
    for (ServiceClient* client : {&ann, &bob, &admin})
        ASSERT_TRUE(client->operate("getUserStatus", {team.a.id}));
    for (ServiceClient* client : {&ann, &bob})
        EXPECT_THAT(changedUsers(*client), ElementsAre(eve.id));
    EXPECT_THAT(bob.received("invite"), IsEmpty());
    EXPECT_THAT(admin.received("permissions"), IsEmpty());
}

// Taking a member out of one workspace or project tells those in it; the owner's member list shows his places, so the
// owner is told to reload it whenever that does not reach him: when he took him out, or is not in the place.
TEST(MembershipPushes, TheOwnerReloadsHisMemberListWhenAMemberLeavesAPlaceUnlessTheRemovalReachesHim) {
    struct Case {
        const char* name;
        bool ownerRemoves;
        bool ownerInProject;
        bool ownerReloads;
    };
    for (const Case& each : {Case{"the owner removes", true, true, true},
                             Case{"an administrator removes, the owner inside", false, true, false},
                             Case{"an administrator removes, the owner outside", false, false, true}}) {
        SCOPED_TRACE(each.name);
        ServiceProcess service;
        const Team team = service.addTeam();
        if (!each.ownerInProject)
            service.db().run("DELETE FROM members WHERE place_id = ? AND user_id = ?", team.project, team.a.id);
        ServiceClient ann{service, team.a};
        ServiceClient bob{service, team.b};
        ServiceClient cat{service, team.c};
        ServiceClient& remover = each.ownerRemoves ? ann : bob;
        ServiceClient& told = each.ownerRemoves ? bob : ann;

        remover.data("Service_User.deleteProjectUser", {team.project, team.d.id});
        const Value removal = cat.next("user");
        EXPECT_EQ(removal["action"].text(), "remove");
        EXPECT_EQ(removal["userId"].toId(), team.d.id);
        if (each.ownerInProject) {
            EXPECT_EQ(told.next("user")["projectId"].text(), std::to_string(team.project));
        }
        if (each.ownerReloads) {
            EXPECT_EQ(ann.next("invite")["action"].text(), "change");
        }
        for (ServiceClient* client : {&ann, &bob, &cat})
            ASSERT_TRUE(client->operate("getUserStatus", {team.a.id}));
        EXPECT_THAT(ann.received("invite"), IsEmpty());
        EXPECT_THAT(ann.received("user"), IsEmpty());
        EXPECT_THAT(bob.received("invite"), IsEmpty());
        EXPECT_THAT(cat.received("invite"), IsEmpty());
    }
}

} // namespace
} // namespace qb::test
