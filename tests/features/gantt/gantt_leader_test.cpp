/*
 * Runs a gantt page against a live service with a conference of simulated clients, and checks that
 * a burst of scrolls by the leader goes out as a single relay.
 */
#include "features/conference/service_conference_fixture.h"
#include "features/gantt/gantt_leader.h"
#include "features/gantt/gantt_module.h"
#include "widgets/gantt/calendar/gantt_calendar_drag_and_drop.h"
#include "widgets/gantt/kv_gantt.h"

namespace qb {
namespace {

constexpr double DAY = 86'400'000;
// Months count from 0, so this is 7 December 2026, midnight UTC.
const double MONDAY = Date::utc(2026, 11, 7).time();

/// Ann's gantt page while she leads her conference with Bob.
class GanttLeading : public test::ServiceConferenceFixture {
protected:
    // Ann asks to lead, and Bob answers only once the vote has reached him. The last wait matters
    // because the result comes back through the service.
    void lead() {
        callBobAndCat();
        ConferenceLeaderActivityManager::askToLead();
        nextRelay(bob, "leaderVoting");
        bobTellsLeader(
            "leaderVoting",
            Value::record(
                {{"type", "votingResult"}, {"from", team.b.id}, {"candidateId", team.a.id}, {"allow", true}}));
        ASSERT_TRUE(EventLoop::runUntil([] { return ConferenceLeaderActivityManager::isLeading(); }));
    }

    std::vector<Value> ganttRelays(test::ServiceClient& client) {
        std::vector<Value> relays;
        for (const Value& relay : client.received("relay"))
            if (relay["type"].text() == "ganttNotify")
                relays.push_back(relay);
        return relays;
    }
};

TEST_F(GanttLeading, ABurstOfScrollsReachesTheMembersAsOneViewHalfASecondAfterTheLast) {
    const Ref<GanttModule> page = add<GanttModule>();
    page->setSize(1100, 700);
    lead();
    // Drops what has come so far, so that the later counts concern the burst alone.
    ganttRelays(bob);
    for (int step = 0; step < 10; ++step) {
        page->leader()->onShowDate({MONDAY + step * DAY, 5});
        advance(40);
    }
    // The loop ended 40 after the last scroll, so this stops 10 short of the pause; the next 60
    // carry it 50 past.
    advance(GanttLeader::RELAY_PAUSE - 50);
    EXPECT_TRUE(page->leader()->relayPending());
    advance(60);
    const Value relay = nextRelay(bob, "ganttNotify");
    EXPECT_EQ(relay["data"]["action"].text(), "changeDate");
    EXPECT_EQ(relay["data"]["data"]["startDate"].toNumber(), MONDAY + 9 * DAY);
    EXPECT_EQ(relay["data"]["data"]["zoom"].toInt(), 5);
    advance(GanttLeader::RELAY_PAUSE);
    // The condition stays false, so the loop runs its full time and a late relay could still
    // arrive.
    EventLoop::runUntil([] { return false; }, 200);
    EXPECT_TRUE(ganttRelays(bob).empty()) << "one relay for the whole burst";
    EXPECT_TRUE(ganttRelays(cat).empty()) << "nor any for who never joined";
}

} // namespace
} // namespace qb
