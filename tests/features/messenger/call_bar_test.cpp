// The call bar's offers for the selected row, in Ann's column on the real service.
#include "features/messenger/column/call_bar.h"

#include "features/conference/conference_leader_activity_manager.h"
#include "features/conference/service_conference_fixture.h"
#include "features/messenger/contacts/contact_list.h"
#include "features/messenger/live_messenger.h"
#include "model/data_base.h"
#include "ui/controls/toggle_icon_button.h"

namespace qb {
namespace {

class CallBarTest : public test::ServiceConferenceFixture {
protected:
    void TearDown() override {
        if (_column)
            _column->close();
        DataBase::clear();
        ServiceConferenceFixture::TearDown();
    }

    /// The column as the workplace builds it. Ann's own row is listed too, as the USERS tab lists her; the rows stand
    /// in the friends' tab here, which needs no place selected.
    LiveMessenger& openColumn() {
        UserInfo::user()->setOnline(true);
        DataBase::users() = {UserInfo::user(), bobUser, catUser, danUser};
        DataBase::friends() = DataBase::users();
        _column = add<LiveMessenger>();
        _column->setSize(210, 600);
        frames();
        return *_column;
    }

    /// As a click does, whether or not the bar shows the button at the moment.
    void pressDrive() {
        const Ref<ToggleIconButton> drive = _column->callBar()->btnConfLeader();
        drive->toggle();
        drive->dispatchEvent(Event::CHANGE);
    }

    Ref<User> danUser = user(team.d.id, "Dan");

private:
    Ref<LiveMessenger> _column;
};

// Ann is listed among the users, but her own row offers her neither a call nor, as the caller of a running
// conference, her own addition to it; the same row of another online user offers both.
TEST_F(CallBarTest, NobodyIsOfferedToCallOrAddHimself) {
    LiveMessenger& column = openColumn();
    ContactList& list = *column.contactList();
    CallBar& bar = *column.callBar();
    const auto offers = [&](const Ref<User>& row) {
        list.resetSelectedUsers();
        list.setSelectedUser(row);
        bar.validateUserStatus();
        return std::pair{bar.btnCall()->enabled(), bar.btnAddUser()->enabled()};
    };
    EXPECT_EQ(offers(danUser), std::pair(true, false));
    EXPECT_EQ(offers(UserInfo::user()), std::pair(false, false));

    callBobAndCat();
    ASSERT_TRUE(ConferenceManager::isRunning());
    EXPECT_EQ(offers(danUser), std::pair(true, true)) << "Call hangs up while the conference runs";
    EXPECT_EQ(offers(UserInfo::user()), std::pair(true, false));
}

// Ann wins on the answer of Bob, who leads, and stops driving before Cat has answered: Cat's late yes no longer makes
// her the leader.
TEST_F(CallBarTest, ADriverWhoStoppedIsNotMadeLeaderAgainByALateYes) {
    openColumn();
    callBobAndCat();
    tell(cat, team.c.id, "joinConference", Value::record({{"id", conferenceId}}));
    ASSERT_TRUE(EventLoop::runUntil([] { return ConferenceManager::conference()->activeMembers().size() == 2; }));
    bobUser->setIsConferenceLeader(true);

    pressDrive();
    nextRelay(bob, "leaderVoting");
    const auto yes = [&](Id from, bool leads) {
        Value vote =
            Value::record({{"type", "votingResult"}, {"from", from}, {"candidateId", team.a.id}, {"allow", true}});
        if (leads)
            vote.set("leaderAllow", true);
        return Value::record({{"id", conferenceId}, {"data", vote}});
    };
    tell(bob, team.b.id, "leaderVoting", yes(team.b.id, true));
    ASSERT_TRUE(EventLoop::runUntil([] { return ConferenceLeaderActivityManager::isLeading(); }));

    pressDrive();
    EXPECT_FALSE(UserInfo::user()->isConferenceLeader());
    bool catHeard = false;
    Channel::on(ServiceStatusEvent::NOTIFICATION_FROM, &scene(),
                [&](const RTMPRelayMessage& message) { catHeard = catHeard || message.from == team.c.id; });
    tell(cat, team.c.id, "leaderVoting", yes(team.c.id, false));
    ASSERT_TRUE(EventLoop::runUntil([&] { return catHeard; }));
    EXPECT_FALSE(UserInfo::user()->isConferenceLeader());
    EXPECT_FALSE(ConferenceLeaderActivityManager::conferenceLeader());
}

// Ann follows Bob, asks to drive and stops before any answer has come. Bob gave way when he answered her request, and
// her stop leaves nobody leading, so nothing may keep her screen covered.
TEST_F(CallBarTest, AFollowerWhoStopsAskingBeforeHeWinsIsNoLongerLocked) {
    LiveMessenger& column = openColumn();
    callBobAndCat();
    bobTellsLeader("conferenceLeaderChanged",
                   Value::record({{"itemID", team.b.id}, {"itemType", "user"}, {"isConfLeader", true}}));
    ASSERT_TRUE(EventLoop::runUntil([] { return ConferenceLeaderActivityManager::isContentLocked(); }));

    pressDrive();
    nextRelay(bob, "leaderVoting");
    pressDrive();
    EXPECT_EQ(nextRelay(bob, "leaderVoting")["data"]["data"]["type"], "leaderRetired");
    EXPECT_FALSE(ConferenceLeaderActivityManager::isContentLocked());
    EXPECT_FALSE(ConferenceLeaderActivityManager::conferenceLeader());
    EXPECT_TRUE(column.callBar()->btnConfLeader()->toggled()) << "the button offers to drive again";
}

} // namespace
} // namespace qb
