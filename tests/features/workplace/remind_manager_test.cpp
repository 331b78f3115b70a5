/*
 * Checks when RemindManager hands a reminder to the callback given to init(), and how a reminder's
 * message reads. The fixture sets the clock, collects the titles shown and moves time with
 * advance(), so the order of `shown` is the order of firing. Reminders are kept by id in static
 * state between init() and kill().
 */
#include "base/clock.h"
#include "base/date.h"
#include "features/workplace/remind_manager.h"
#include "support/stage_fixture.h"

#include <gmock/gmock.h>

namespace qb {
namespace {

using namespace testing;

// In milliseconds, like the times of Date and Clock.
constexpr double MINUTE = 60'000;

class Reminders : public test::StageFixture {
protected:
    Reminders() {
        Clock::setNow(start);
        RemindManager::init([this](const ReminderRecord& reminder) { shown.push_back(reminder.title); }, start);
    }

    // The callback captures this fixture, so the manager is ended here, before `shown` is
    // destroyed.
    ~Reminders() override { RemindManager::kill(); }

    // Both moments are set alike, so these tests do not depend on which one decides the firing.
    static ReminderRecord at(Id id, double date, const std::string& title) {
        return {.id = id, .date = date, .time = date, .title = title};
    }

    const double start = Date::utc(2026, 2, 9, 8).time();
    std::vector<std::string> shown;
};

TEST_F(Reminders, EachFiresOnceAtTheTickNearestItsMomentAndPastOnesNever) {
    RemindManager::addRemind(at(1, start + 3.5 * MINUTE, "later"));
    RemindManager::addRemind(at(2, start + 1.5 * MINUTE, "soon"));
    RemindManager::addRemind(at(3, start - 0.5 * MINUTE, "past"));
    RemindManager::addRemind(at(4, start + 1.5 * MINUTE, "also soon"));

    // The tick at minute 1 takes what is due at 1.5, half a minute early, in the order of adding.
    // The one due at 3.5 has come by minute 3.
    advance(MINUTE);
    EXPECT_THAT(shown, ElementsAre("soon", "also soon"));
    advance(2 * MINUTE);
    EXPECT_THAT(shown, ElementsAre("soon", "also soon", "later"));
    advance(60 * MINUTE);
    EXPECT_EQ(shown.size(), 3u);
}

TEST_F(Reminders, AfterTheDeviceSleptWhatFellDueMeanwhileFiresAtTheNextTick) {
    RemindManager::addRemind(at(1, start + 30 * MINUTE, "while asleep"));
    RemindManager::addRemind(at(2, start + 180 * MINUTE, "long after"));
    advance(MINUTE);
    // Setting the clock moves time without running ticks, as sleep does. At minute 120 the
    // reminder for 30 is overdue and the one for 180 is not.
    Clock::setNow(start + 120 * MINUTE);
    advance(MINUTE);
    EXPECT_THAT(shown, ElementsAre("while asleep"));
    Clock::setNow(start + 179 * MINUTE);
    advance(MINUTE);
    EXPECT_THAT(shown, ElementsAre("while asleep", "long after"));
}

TEST_F(Reminders, ARecordHasOneReminderWhichSavingReplacesAndSwitchingOffRemoves) {
    RemindManager::addRemind(at(7, start + 1.5 * MINUTE, "Review"));
    // The same id replaces the reminder, so only the new title appears; for id 8 a remind of 0
    // removes it.
    RemindManager::follow(Value::record({{"id", 7},
                                         {"remind", 1},
                                         {"remindTime", start + 1.5 * MINUTE},
                                         {"startDate", start + 10 * MINUTE},
                                         {"title", "Review, moved"}}));
    RemindManager::addRemind(at(8, start + 1.5 * MINUTE, "Stand-up"));
    RemindManager::follow(Value::record({{"id", 8}, {"remind", 0}, {"title", "Stand-up"}}));
    RemindManager::addRemind(at(9, start + 1.5 * MINUTE, "Deleted"));
    RemindManager::removeRemind(9);
    advance(MINUTE);
    EXPECT_THAT(shown, ElementsAre("Review, moved"));
}

TEST_F(Reminders, NothingIsKeptOrFiredAfterKill) {
    RemindManager::addRemind(at(1, start + 1.5 * MINUTE, "old session"));
    RemindManager::kill();
    RemindManager::addRemind(at(2, start + 1.5 * MINUTE, "no session"));
    advance(MINUTE);
    // The new session starts at minute 1, before both reminders at 1.5, so either would fire if it
    // had been kept.
    RemindManager::init([this](const ReminderRecord& reminder) { shown.push_back(reminder.title); }, start + MINUTE);
    advance(MINUTE);
    EXPECT_THAT(shown, IsEmpty());
}

TEST(ReminderMessage, ShowsTheLocalStartOnTheDayClockAndEscapesTheEventsTexts) {
    // Five minutes past shows the zero padding. An empty place drops the "in" part altogether.
    const auto message = [](int hours, const std::string& title, const std::string& place) {
        return ReminderRecord{.time = Date::local(2026, 2, 9, hours, 5).time(), .title = title, .place = place}
            .message()
            .markup();
    };
    EXPECT_EQ(message(9, "Review", "Room 2"), "Review is starting at 09:05 in Room 2");
    EXPECT_EQ(message(21, "Stand-up", ""), "Stand-up is starting at 21:05");
    EXPECT_EQ(message(21, "<b>Cut</b>", "A & B"), "&lt;b&gt;Cut&lt;/b&gt; is starting at 21:05 in A &amp; B");
}

} // namespace
} // namespace qb
