/*
 * Feeds the static GroupManager start-up data and group notices from other users, and checks the
 * groups, member names and events that result. SetUp loads the data base first, then gives its
 * conversations to the manager, and listeners note the id of each group event in a vector. A test
 * sends notices through relay() and afterwards compares the groups and the three vectors. Manager
 * and Messenger are reached by static calls, so what they hold outlives a test until TearDown
 * clears it.
 */
#include "features/messenger/group_manager.h"

#include "base/messenger.h"
#include "connections/channel.h"
#include "model/events/group_event.h"
#include "model/messenger/abstract_group.h"
#include "model/records.h"
#include "model/users/user.h"

namespace qb::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// User 7 is signed in. Group 5 names him as the text "7" and also names 99, who is not among the
// users; entry 6 is a conference and must not count as a group.
constexpr const char* START_UP = R"({
    "userInfo": {"itemType": "user", "id": 7, "name": "Me"},
    "users": [{"itemType": "user", "id": 12, "name": "Ann"}, {"itemType": "user", "id": 15, "name": "Bob"},
              {"itemType": "user", "id": 20, "name": "Cat"}],
    "settings": {"timestamp": 1000},
    "accounts": [],
    "messenger": {"friends": [], "conversations": [
        {"id": 5, "type": "group", "name": "Crew", "creator": 12, "members": ["7", 12, 15, 99]},
        {"id": 6, "type": "conference", "members": [7, 20]}]}})";

class GroupManagerTest : public StoreTest, public Object {
protected:
    void SetUp() override {
        ASSERT_TRUE(DataBase::setData(converted(START_UP)));
        GroupManager::setGroupObjects(DataBase::messenger()["conversations"]);
        Messenger::addEventListener(GroupEvent::GROUP_CREATED, this,
                                    [this](const CreatedGroup& created) { created_.push_back(created.group->id); });
        // The event carries a list of ids, of which the first is noted; at() throws if the list is
        // empty.
        Messenger::addEventListener(GroupEvent::GROUPS_DELETED, this,
                                    [this](const std::vector<Id>& ids) { deleted_.push_back(ids.at(0)); });
        Messenger::addEventListener(GroupEvent::GROUP_CHANGED, this,
                                    [this](const Ref<AbstractGroup>& group) { changed_.push_back(group->id); });
    }
    void TearDown() override {
        // The listeners capture this fixture, so they must go before it is destroyed.
        Messenger::removeEventListeners(this);
        GroupManager::clear();
        StoreTest::TearDown();
    }
    static void relay(const std::string& type, Id from, Value data) {
        GroupManager::apply(Value::record({{"type", type}, {"from", from}, {"data", std::move(data)}}));
    }
    // The members travel as one text of ids parted by commas, not as an array as in the start-up
    // data.
    static Value notice(Id id, const std::string& users, Id creator = 12) {
        return Value::record({{"id", id}, {"name", "Renamed"}, {"creatorId", creator}, {"users", users}});
    }
    // The group must exist, as the pointer is not tested here.
    static std::vector<std::string> memberNames(Id group) {
        std::vector<std::string> names;
        for (const Ref<User>& user : GroupManager::getGroupById(group)->users)
            names.push_back(user->name());
        return names;
    }

    std::vector<Id> created_, deleted_, changed_;
};

TEST_F(GroupManagerTest, TheStartUpGroupsLeaveOutTheSignedInUserAndUnknownIds) {
    ASSERT_EQ(GroupManager::groups().size(), 1u);
    EXPECT_EQ(GroupManager::groups()[0]->creator->name(), "Ann");
    EXPECT_THAT(memberNames(5), ElementsAre("Ann", "Bob"));
    // Both forms of a member text read alike.
    for (const char* text : {"12, 15,7", "12, 15, 7", "12,15,7"}) {
        std::vector<Id> ids;
        for (const Ref<User>& user : GroupManager::readMembers(text))
            ids.push_back(user->id);
        // Reading a text keeps its order and keeps 7 as well; the signed-in user is left out only
        // in a group's users.
        EXPECT_THAT(ids, ElementsAre(12, 15, 7)) << text;
    }
}

TEST_F(GroupManagerTest, OnlyMembersChangeAGroupAndOnlyItsCreatorDeletesIt) {
    // Cat (20) is no member of group 5, though her own notice lists her. Bob (15) is a member, but
    // the creator is 12, so his deletion does nothing either.
    relay(RTMPNotifierType::CHANGE_GROUP, 20, notice(5, "12,20,7"));
    relay(RTMPNotifierType::DELETE_GROUP, 15, Value::record({{"id", 5}}));
    EXPECT_THAT(memberNames(5), ElementsAre("Ann", "Bob"));
    EXPECT_THAT(deleted_, IsEmpty());

    // Bob may change the group without being its creator. The new members follow the order of the
    // text: 12, 20, 15 give Ann, Cat, Bob, and 7 is left out.
    relay(RTMPNotifierType::CHANGE_GROUP, 15, notice(5, "12, 20,15, 7"));
    EXPECT_THAT(changed_, ElementsAre(5));
    EXPECT_EQ(GroupManager::getGroupById(5)->name, "Renamed");
    EXPECT_EQ(GroupManager::getGroupById(5)->creator->name(), "Ann");
    EXPECT_THAT(memberNames(5), ElementsAre("Ann", "Cat", "Bob"));

    relay(RTMPNotifierType::DELETE_GROUP, 12, Value::record({{"id", 5}}));
    EXPECT_FALSE(GroupManager::getGroupById(5));
    EXPECT_THAT(deleted_, ElementsAre(5));
}

TEST_F(GroupManagerTest, AChangeWithoutTheSignedInUserDropsTheGroupAndAStrangerAddsNone) {
    relay(RTMPNotifierType::CHANGE_GROUP, 12, notice(5, "15,12"));
    EXPECT_FALSE(GroupManager::getGroupById(5));
    EXPECT_THAT(deleted_, ElementsAre(5));

    // A new group counts when a member tells it to another member.
    relay(RTMPNotifierType::CREATE_GROUP, 20, notice(8, "15,12"));
    // The notice before this one lacks 7, and this one lacks its sender 20, so neither adds a
    // group.
    relay(RTMPNotifierType::CREATE_GROUP, 20, notice(8, "7,12"));
    // A change of an unknown group adds it, since both 7 and the sender 15 are listed; it is told
    // as GROUP_CREATED with id 9.
    relay(RTMPNotifierType::CHANGE_GROUP, 15, notice(9, "7,20,15"));
    EXPECT_THAT(created_, ElementsAre(9));
    EXPECT_THAT(memberNames(9), ElementsAre("Cat", "Bob"));
}

} // namespace
} // namespace qb::test
