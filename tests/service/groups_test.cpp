/*
 * Runs a real service process and talks to it as several signed-in users, to check who may change
 * a chat group, which notices about groups are passed on, and how many groups an answer holds. The
 * fixture starts a service with a team of users for each test; its helpers create a group through
 * a call and read a user's groups back from the service. The last test writes straight into the
 * service's database, then asks for the result through calls like the others.
 */
#include "base/text.h"
#include "service/store/database.h"
#include "support/service_client.h"

namespace qb::test {
namespace {

using testing::IsEmpty;

class ServiceGroups : public testing::Test {
protected:
    // Turns plain ids into the list Value that calls take as an argument, and that answers are
    // compared with.
    static Value ids(const std::vector<Id>& list) {
        Value ids = Value::list();
        for (const Id id : list)
            ids.push(id);
        return ids;
    }
    // The creator is not among the members passed, yet becomes one: ann passes only bob, and the
    // group lists both.
    Id group(ServiceClient& creator, const std::vector<Id>& members) {
        return creator.data("Service_Chat.startConference", {ids(members), Value::list({"Crew", "group"})}).toId();
    }
    // Asks the service anew each time, so the same client sees groups that it joined or lost since
    // its last call.
    static Value groupsOf(ServiceClient& client) {
        return client.data("Service_Auth.getUserData")["messenger"]["conversations"];
    }

    // Members are built in this order and destroyed in reverse: the service must run before users
    // are added to it, and the clients go before it stops.
    ServiceProcess service;
    Team team = service.addTeam();
    TestUser eve = service.addUser("Eve");
    ServiceClient ann{service, team.a};
    ServiceClient bob{service, team.b};
};

TEST_F(ServiceGroups, MembersKeepAGroupAndOnlyItsCreatorDeletesIt) {
    const Id crew = group(ann, {team.b.id});
    const Value listed = groupsOf(bob);
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0]["id"].toId(), crew);
    EXPECT_EQ(listed[0]["type"].text(), "group");
    EXPECT_EQ(listed[0]["name"].text(), "Crew");
    EXPECT_EQ(listed[0]["creator"].toId(), team.a.id);
    EXPECT_EQ(listed[0]["members"], ids({team.a.id, team.b.id}));

    // Groups and conferences count from one sequence.
    const Id call = ann.data("Service_Chat.findConference", {ids({team.c.id})}).toId();
    EXPECT_GT(call, crew);

    ServiceClient cat(service, team.c), stranger(service, eve);
    // The last argument chooses the change: 1 adds the users to the group, 0 takes them out, as
    // the two reads of cat's groups show.
    bob.data("Service_Chat.User2Conference", {ids({team.c.id}), crew, 1});
    EXPECT_EQ(groupsOf(cat).size(), 1u);
    // Being in the group is not enough to bring in eve, who was created apart from the team.
    EXPECT_EQ(bob.status("Service_Chat.User2Conference", {ids({eve.id}), crew, 1}), 403);
    EXPECT_EQ(stranger.status("Service_Chat.User2Conference", {ids({eve.id}), crew, 1}), 403);
    // Bob may take out cat, whom he added, but not ann, who created the group.
    EXPECT_EQ(bob.status("Service_Chat.User2Conference", {ids({team.a.id}), crew, 0}), 403);
    EXPECT_EQ(bob.status("Service_Chat.delConference", {ids({crew})}), 403);
    // A conference is nobody's group to delete.
    EXPECT_EQ(ann.status("Service_Chat.delConference", {ids({call})}), 403);
    bob.data("Service_Chat.User2Conference", {ids({team.c.id}), crew, 0});
    EXPECT_THAT(groupsOf(cat).items(), IsEmpty());

    ann.data("Service_Chat.delConference", {ids({crew})});
    EXPECT_THAT(groupsOf(bob).items(), IsEmpty());
    // The history of a deleted group answers a former member with 403, not with an empty list.
    EXPECT_EQ(bob.status("Service_Chat.getConferenceHistory", {crew}), 403);
}

TEST_F(ServiceGroups, GroupNoticesComeFromMembersAndTellTheStoredGroup) {
    ServiceClient cat(service, team.c);
    const Id crew = group(ann, {team.b.id});
    // Every field but the id differs from what is stored, so a relay that copied the caller's data
    // would show.
    const Value forged = Value::record({{"id", crew}, {"name", "Mine"}, {"creatorId", team.c.id}, {"users", "3"}});
    // Cat is not in the group, so this notice must reach nobody.
    cat.operate("notifyOthers", {team.c.id, "createGroupNotifier", ids({team.b.id}), forged});
    // Ann names cat as a receiver too, but only bob, who is a member, may get it.
    ann.operate("notifyOthers", {team.a.id, "createGroupNotifier", ids({team.b.id, team.c.id}), forged});
    // The group still exists here, so a notice of its deletion must not be passed on.
    ann.operate("notifyOthers", {team.a.id, "deleteGroupsNotifier", ids({team.b.id}), Value::record({{"id", crew}})});
    // A question and its answer on each channel give earlier relays time to come in; without them,
    // a missing relay could just be one that is late.
    bob.operate("getUserStatus", {team.a.id});
    cat.operate("getUserStatus", {team.a.id});
    const std::vector<Value> relays = bob.received("relay");
    ASSERT_EQ(relays.size(), 1u);
    EXPECT_EQ(relays[0]["type"].text(), "createGroupNotifier");
    EXPECT_EQ(relays[0]["data"]["name"].text(), "Crew");
    EXPECT_EQ(relays[0]["data"]["creatorId"].toId(), team.a.id);
    // The list is one text with the creator last, so ids 1 for ann and 2 for bob would give "2,1".
    EXPECT_EQ(relays[0]["data"]["users"].text(), concat(team.b.id, ",", team.a.id));
    EXPECT_THAT(cat.received("relay"), IsEmpty());

    ann.data("Service_Chat.delConference", {ids({crew})});
    ann.operate("notifyOthers", {team.a.id, "deleteGroupsNotifier", ids({team.b.id}), Value::record({{"id", crew}})});
    bob.operate("getUserStatus", {team.a.id});
    // Reading the relays takes them out, so the one counted here is new, and it is the notice held
    // back while the group existed.
    const std::vector<Value> deletions = bob.received("relay");
    ASSERT_EQ(deletions.size(), 1u);
    EXPECT_EQ(deletions[0]["type"].text(), "deleteGroupsNotifier");
}

// A contact may make chat groups with a user without end: the start-up record and the list of every stored chat hold
// the latest of them, each group with all its members, by whom a client tells who wrote in it.
TEST_F(ServiceGroups, ASignInAndTheStoredChatsHoldTheLatestGroupsWhole) {
    const Id crew = group(ann, {team.b.id, team.c.id});
    ann.data("Service_Chat.addMessage", {crew, "first"});
    // The recursion counts i from 1 to 100000 and makes one group for each, in a single statement
    // instead of a call per group.
    service.db().run("WITH RECURSIVE n (i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000) "
                     "INSERT INTO conversations (creator_id, name, is_group) SELECT ?, 'Flood ' || i, 1 FROM n",
                     team.a.id);
    // Ids above the first group's pick out the new rows only, so that group keeps its own members.
    for (const Id member : {team.a.id, team.b.id})
        service.db().run("INSERT INTO conversation_members (conversation_id, user_id, is_group) SELECT id, ?, 1 FROM "
                         "conversations WHERE id > ?",
                         member, crew);
    // Every message has the same time, 0, so time alone cannot put these chats in order.
    service.db().run("INSERT INTO chat_messages (sender_id, conversation_id, text, created) SELECT ?, id, 'flood', 0 "
                     "FROM conversations WHERE id > ?",
                     team.a.id, crew);
    const Id last = service.db().id("SELECT max(id) FROM conversations");

    const Value listed = groupsOf(bob);
    const Value chats = bob.data("Service_Chat.getMergedHistory");
    // The limit counts groups, not rows of members: with two members each, 10,000 rows would fill
    // only 5,000 groups.
    ASSERT_EQ(listed.size(), 10'000u);
    // The groups come in rising order of id and end with the newest: if the last id were 100,001,
    // the first listed would be 90,002.
    EXPECT_EQ(listed[0]["id"].toId(), last - 9'999);
    EXPECT_EQ(listed[9'999]["id"].toId(), last);
    EXPECT_EQ(listed[9'999]["members"], ids({team.a.id, team.b.id}));
    ASSERT_EQ(chats.size(), 10'000u);
    // The stored chats run the other way, newest first.
    EXPECT_EQ(chats[0]["id"].toId(), last);
}

} // namespace
} // namespace qb::test
