/*
 * Expands repeat rules into occurrences and compares their local start times with written ones.
 * Each test builds a master event and a rule, hands both to SeriesExpansion::expand and turns the
 * result into text with starts(). The fixture holds a time zone for as long as a test runs, and
 * the same expected texts must come out in each zone.
 */
#include "features/calendar/editing/series_expansion.h"
#include "support/environment.h"

#include <gtest/gtest.h>

namespace qb::test {
namespace {

// A long series is pinned by its size and its two ends instead of by a full list.
struct Expected {
    int count;
    std::string first;
    std::string last;
};

/// Every case runs on the device's own calendar, in zones either side of Greenwich and one with daylight saving.
class SeriesExpansionTest : public testing::TestWithParam<const char*> {
protected:
    // Times enter as text here and leave as text through local(), which is why one set of expected
    // strings can serve several zones.
    static Date at(const std::string& text) { return Date::parse(text); }

    // An id of 0 stands for an event not saved yet and leaves the "id" key out altogether. The
    // "repeated" mark is set so that the copies can be checked for not carrying it.
    static Ref<TaskItemVO> master(const std::string& start, const std::string& end, Id id = 0) {
        const auto item = make<TaskItemVO>(at(start), at(end));
        item->title = "Review";
        item->color = 0x48B7F1;
        item->data.set("place", "Room 2");
        item->data.set("repeated", true);
        if (id)
            item->data.set("id", id);
        return item;
    }

    // Fills in the kind and the start alone. The way the series ends keeps its default until a
    // test sets it, directly or through counted().
    static RepeatRule rule(const std::string& type, const std::string& start) {
        RepeatRule rule;
        rule.type = type;
        rule.start = at(start);
        return rule;
    }

    // Works on its own copy of the rule and returns it. The number counts steps of the rule, not
    // occurrences: a weekly step with two ticked days gives two, and a step can also give none.
    static RepeatRule counted(RepeatRule rule, int steps) {
        rule.endType = RepeatRule::END_TIMES;
        rule.endTimes = steps;
        return rule;
    }

    static std::string local(const Date& date) {
        char text[32];
        // Date counts months from 0, so January needs the + 1 to read as 01.
        std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", date.fullYear(), date.month() + 1, date.date(),
                      date.hours(), date.minutes());
        return text;
    }

    static std::vector<std::string> starts(const TaskItems& items) {
        std::vector<std::string> texts;
        for (const Ref<TaskItemVO>& item : items)
            texts.push_back(local(item->startDate()));
        return texts;
    }

private:
    // As a member it is in place before the test body creates its first date.
    TimeZone _zone{GetParam()};
};

INSTANTIATE_TEST_SUITE_P(Zones, SeriesExpansionTest, testing::Values("UTC", "America/Los_Angeles", "Asia/Kolkata"));

// The end itself is excluded: 31536000000 ms are 365 days, so the daily series would reach 6
// January 2026 at 10:00 and stops the day before, with 365 occurrences. Weekly, 52 steps of 7 days
// make 364 days, which fits, so there are 53. The monthly span ends on 19 December 2026, after the
// 24th occurrence, and the yearly one in July 2034, after the tenth.
TEST_P(SeriesExpansionTest, NeverEndsAfterTheSpanOfEachKind) {
    struct Case {
        const char* type;
        double span;
        Expected expected;
    };
    const Case cases[] = {
        {RepeatRule::TYPE_EVERY_DAY, 31536000000.0, {365, "2025-01-06 10:00", "2026-01-05 10:00"}},
        {RepeatRule::TYPE_EVERY_WEEK, 31536000000.0, {53, "2025-01-06 10:00", "2026-01-05 10:00"}},
        {RepeatRule::TYPE_EVERY_MONTH, 61536000000.0, {24, "2025-01-06 10:00", "2026-12-06 10:00"}},
        {RepeatRule::TYPE_EVERY_YEAR, 301536000000.0, {10, "2025-01-06 10:00", "2034-01-06 10:00"}},
    };
    const auto event = master("2025-01-06 10:00", "2025-01-06 11:00");
    for (const Case& each : cases) {
        RepeatRule never = rule(each.type, "2025-01-06 10:00");
        // The span is added in milliseconds to the rule's start, so the end is an exact moment and
        // not a whole day.
        never.end = never.start.plus(each.span);
        const std::vector<std::string> found = starts(SeriesExpansion::expand(*event, never));
        ASSERT_EQ(int(found.size()), each.expected.count) << each.type;
        EXPECT_EQ(found.front(), each.expected.first) << each.type;
        EXPECT_EQ(found.back(), each.expected.last) << each.type;
    }
}

TEST_P(SeriesExpansionTest, StepsKeepTheWallClockAcrossDaylightSavingAndCarryShortMonths) {
    const auto event = master("2025-03-03 10:00", "2025-03-03 11:30");
    // Los Angeles moves its clocks on 9 March 2025; each week still starts at 10:00 and lasts 90 minutes.
    const TaskItems weekly =
        SeriesExpansion::expand(*event, counted(rule(RepeatRule::TYPE_EVERY_WEEK, "2025-03-03 10:00"), 3));
    EXPECT_EQ(starts(weekly), (std::vector<std::string>{"2025-03-03 10:00", "2025-03-10 10:00", "2025-03-17 10:00"}));
    for (const Ref<TaskItemVO>& item : weekly)
        EXPECT_EQ(item->length(), 90 * MS_PER_MINUTE);

    // A count is a number of steps, not of 24-hour days.
    EXPECT_EQ(SeriesExpansion::expand(*event, counted(rule(RepeatRule::TYPE_EVERY_DAY, "2025-03-07 10:00"), 4)).size(),
              4u);

    const auto fromMonthEnd = master("2024-01-31 09:00", "2024-01-31 10:00");
    // 31 January plus a month is 31 February, which carries over to 2 March in a leap year. The
    // next step counts from that date and not from the 31st, so the series stays on the 2nd.
    EXPECT_EQ(
        starts(
            SeriesExpansion::expand(*fromMonthEnd, counted(rule(RepeatRule::TYPE_EVERY_MONTH, "2024-01-31 09:00"), 4))),
        (std::vector<std::string>{"2024-01-31 09:00", "2024-03-02 09:00", "2024-04-02 09:00", "2024-05-02 09:00"}));
    const auto leapDay = master("2024-02-29 09:00", "2024-02-29 10:00");
    // 2025 has no 29 February, so the yearly step carries over to 1 March.
    EXPECT_EQ(
        starts(SeriesExpansion::expand(*leapDay, counted(rule(RepeatRule::TYPE_EVERY_YEAR, "2024-02-29 09:00"), 2))),
        (std::vector<std::string>{"2024-02-29 09:00", "2025-03-01 09:00"}));
}

TEST_P(SeriesExpansionTest, WeeklySeriesFallOnTheTickedDays) {
    const auto event = master("2025-01-06 10:00", "2025-01-06 11:00");
    RepeatRule mondaysAndFridays = counted(rule(RepeatRule::TYPE_EVERY_WEEK, "2025-01-06 10:00"), 4);
    // Index 0 is Monday and 4 is Friday. Four weeks with two days each give eight occurrences,
    // from Monday the 6th to Friday the 31st.
    mondaysAndFridays.weekDays[0] = mondaysAndFridays.weekDays[4] = true;
    const std::vector<std::string> found = starts(SeriesExpansion::expand(*event, mondaysAndFridays));
    ASSERT_EQ(found.size(), 8u);
    EXPECT_EQ(found[1], "2025-01-10 10:00");
    EXPECT_EQ(found.back(), "2025-01-31 10:00");

    // Nothing falls after the picked end date, even in a step that began before it.
    mondaysAndFridays.endType = RepeatRule::END_DATE;
    // The week of 13 January begins before this end, so its Monday stays, while its Friday, the
    // 17th, is dropped. The count of 4 is still set in the rule but no longer decides.
    mondaysAndFridays.end = at("2025-01-15 00:00");
    EXPECT_EQ(starts(SeriesExpansion::expand(*event, mondaysAndFridays)),
              (std::vector<std::string>{"2025-01-06 10:00", "2025-01-10 10:00", "2025-01-13 10:00"}));

    // With no day ticked, Mondays.
    const TaskItems plain =
        SeriesExpansion::expand(*event, counted(rule(RepeatRule::TYPE_EVERY_WEEK, "2025-01-08 10:00"), 2));
    // The rule starts on a Wednesday. The Monday of that same week, the 6th, lies before the start
    // and is not taken, yet two steps still give two Mondays.
    EXPECT_EQ(starts(plain), (std::vector<std::string>{"2025-01-13 10:00", "2025-01-20 10:00"}));
}

// 14 January 2025 is the second Tuesday of its month, and the series takes the second Tuesday of
// each month after it: 11 February and 11 March.
TEST_P(SeriesExpansionTest, MonthlyByWeekdayKeepsTheOrdinal) {
    const auto event = master("2025-01-14 08:30", "2025-01-14 09:00");
    RepeatRule secondTuesday = counted(rule(RepeatRule::TYPE_EVERY_MONTH, "2025-01-14 08:30"), 3);
    secondTuesday.monthRepeatBy = RepeatRule::BY_DAY_OF_WEEK;
    EXPECT_EQ(starts(SeriesExpansion::expand(*event, secondTuesday)),
              (std::vector<std::string>{"2025-01-14 08:30", "2025-02-11 08:30", "2025-03-11 08:30"}));
    // The master stays on 14 January, so the dates follow the rule's start and not the event's;
    // the steps also cross the turn of the year.
    secondTuesday.start = at("2024-12-10 08:30");
    EXPECT_EQ(starts(SeriesExpansion::expand(*event, secondTuesday)),
              (std::vector<std::string>{"2024-12-10 08:30", "2025-01-14 08:30", "2025-02-11 08:30"}));
    // A fifth Wednesday is missing in February: that month gets none.
    secondTuesday.start = at("2025-01-29 08:30");
    // March 2025 has no fifth Wednesday either. Months without one still use up a step, so four
    // steps are needed to reach 30 April and give just two occurrences.
    secondTuesday.endTimes = 4;
    EXPECT_EQ(starts(SeriesExpansion::expand(*event, secondTuesday)),
              (std::vector<std::string>{"2025-01-29 08:30", "2025-04-30 08:30"}));
}

TEST_P(SeriesExpansionTest, OccurrencesCopyTheMasterAndNameIt) {
    const auto saved = master("2025-01-06 10:00", "2025-01-06 12:00", 77);
    // A key that is present but null has to reach the copies too, which is why has() is asked for
    // it below and not isSet().
    saved->data.set("repeatEndDate", nullptr);
    const TaskItems items =
        SeriesExpansion::expand(*saved, counted(rule(RepeatRule::TYPE_EVERY_DAY, "2025-01-06 10:00"), 2));
    ASSERT_EQ(items.size(), 2u);
    // The second occurrence is looked at because it has moved away from the master's own date.
    const TaskItemVO& second = *items[1];
    EXPECT_EQ(second.title, "Review");
    EXPECT_EQ(second.color, 0x48B7F1u);
    EXPECT_EQ(second.length(), 2 * MS_PER_HOUR);
    EXPECT_EQ(second.data["place"].text(), "Room 2");
    EXPECT_TRUE(second.data["repeater"].isSet());
    EXPECT_FALSE(second.data["repeated"].isSet());
    EXPECT_EQ(second.data["repeaterId"].toId(), 77u);
    EXPECT_TRUE(second.data.has("repeatEndDate"));

    // Without an id there is nothing to refer to, so the key is left out instead of being set to
    // 0.
    const auto unsaved = master("2025-01-06 10:00", "2025-01-06 12:00");
    const TaskItems fresh =
        SeriesExpansion::expand(*unsaved, counted(rule(RepeatRule::TYPE_EVERY_DAY, "2025-01-06 10:00"), 1));
    EXPECT_FALSE(fresh.front()->data.has("repeaterId"));
    EXPECT_FALSE(fresh.front()->data.has("repeatEndDate"));
    // Zero steps give an empty list; not even the master's own date comes out as an occurrence.
    EXPECT_TRUE(
        SeriesExpansion::expand(*unsaved, counted(rule(RepeatRule::TYPE_EVERY_DAY, "2025-01-06 10:00"), 0)).empty());
}

} // namespace
} // namespace qb::test
