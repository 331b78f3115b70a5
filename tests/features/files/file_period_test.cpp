/*
 * Checks how a chosen period becomes request dates, how stored files are sorted into day or month
 * groups with headings, and how a file row prints and places its size. The period tests are pure
 * calls that pass today in as an argument. The grouping tests run against a frozen clock, since
 * the "Today" and "Yesterday" headings depend on it, and some also switch the time zone. They hand
 * files over out of order and compare the names in each resulting group. The row test builds a
 * real row on a stage and measures its text fields.
 */
#include "base/clock.h"
#include "features/files/browser/file_list_renderer.h"
#include "features/files/browser/file_period.h"
#include "features/files/browser/new_files.h"
#include "support/environment.h"
#include "support/stage_fixture.h"
#include "ui/core/text_field.h"

#include <gmock/gmock.h>

namespace qb {
namespace {

// Takes months counted from 1 and passes them on counted from 0. The default hour is noon, which
// keeps a plain date well away from both midnights.
Date day(int year, int month, int date, int hours = 12, int minutes = 0) {
    return Date::local(year, month - 1, date, hours, minutes);
}

TEST(FilePeriod, EachChoiceAsksFromItsFirstDayToItsLast) {
    // ALL ends on the day after today, so 31 December gives 1 January of the next year. DAYS_7
    // counts today as one of its seven, 4 to 10 March, while DAYS_30 starts 30 days before today.
    // MONTHS_3 and MONTHS_6 count the current month and start on the first of a month: from 15
    // February, three months reach back to 1 December. Months and days carry no leading zero,
    // except in the fixed 1970 start.
    const struct {
        FilePeriod period;
        Date today;
        std::string start;
        std::optional<std::string> end;
    } cases[] = {
        {FilePeriod::ALL, day(2024, 1, 31), "1970-01-01", "2024-2-1"},
        {FilePeriod::ALL, day(2024, 12, 31, 23, 30), "1970-01-01", "2025-1-1"},
        {FilePeriod::DAYS_7, day(2024, 3, 10, 0, 10), "2024-3-4", "2024-3-10"},
        {FilePeriod::DAYS_30, day(2024, 3, 10), "2024-2-9", "2024-3-10"},
        {FilePeriod::MONTHS_3, day(2024, 2, 15), "2023-12-1", "2024-2-15"},
        {FilePeriod::MONTHS_6, day(2024, 3, 15), "2023-10-1", "2024-3-15"},
        {FilePeriod::YEAR, day(2024, 5, 7), "2023-5-1", "2024-5-7"},
    };
    for (const auto& c : cases) {
        // The last two arguments are the bounds of a custom range; here they merely repeat today,
        // as no case uses RANGE.
        const PeriodDates dates = periodDates(c.period, c.today, c.today, c.today);
        EXPECT_EQ(dates.start, c.start) << int(c.period);
        EXPECT_EQ(dates.end, c.end) << int(c.period);
    }
}

TEST(FilePeriod, ARangeOfOneDayHasNoEndAndOnlyShortRangesGoByDay) {
    const Date start = day(2024, 3, 1, 9);
    // 9:00 and 18:00 of one day differ as times, yet the end is left out because the calendar day
    // is the same.
    EXPECT_EQ(periodDates(FilePeriod::RANGE, day(2024, 5, 1), start, day(2024, 3, 1, 18)).end, std::nullopt);
    const PeriodDates longer = periodDates(FilePeriod::RANGE, day(2024, 5, 1), start, day(2024, 3, 31, 9));
    EXPECT_EQ(longer.start, "2024-3-1");
    EXPECT_EQ(longer.end, "2024-3-31");

    // 1 to 31 March is 30 days apart and still goes by day; 1 April, 31 days apart, goes by month.
    EXPECT_TRUE(groupsByDay(FilePeriod::RANGE, start, day(2024, 3, 31, 9)));
    EXPECT_FALSE(groupsByDay(FilePeriod::RANGE, start, day(2024, 4, 1, 9)));
    EXPECT_TRUE(groupsByDay(FilePeriod::ALL, start, start));
    EXPECT_FALSE(groupsByDay(FilePeriod::DAYS_30, start, start));

    // The unified page keeps "30 days" by day, and names no "All".
    EXPECT_TRUE(NewFiles::groupsByDay(FilePeriod::DAYS_30, start, start));
    EXPECT_TRUE(NewFiles::groupsByDay(FilePeriod::RANGE, start, day(2024, 3, 30, 9)));
    EXPECT_FALSE(NewFiles::groupsByDay(FilePeriod::RANGE, start, day(2024, 4, 1, 9)));
    EXPECT_FALSE(NewFiles::groupsByDay(FilePeriod::MONTHS_3, start, start));
}

// Only the time and the name matter to the grouping tests; the other fields are fillers.
StoredFile fileAt(const std::string& name, const Date& created) {
    return {created.time(), name, 1, 0, ""};
}

// Keeps the order of the group, so that ElementsAre checks the sorting as well as the membership.
std::vector<std::string> names(const FileGroup& group) {
    std::vector<std::string> list;
    for (const StoredFile& file : group.files)
        list.push_back(file.name);
    return list;
}

/// Today is 10 March 2024, until the test ends.
class FileGroups : public testing::Test {
protected:
    FileGroups() {
        Clock::setFrozen(true);
        // At 15:00 both of today's files, from 0:30 and noon, already lie in the past.
        Clock::setNow(day(2024, 3, 10, 15).time());
    }
    // The clock is shared by the whole process, so it must be released here or later tests would
    // still see 10 March.
    ~FileGroups() override {
        Clock::setNow(_wallClock);
        Clock::setFrozen(false);
    }

private:
    // Member initialisers run before the constructor's body, so this reads the time before the
    // fixture freezes the clock.
    double _wallClock = Clock::now();
};

TEST_F(FileGroups, FilesStandNewestFirstUnderTheirDayOrMonth) {
    const std::vector<StoredFile> files{fileAt("late yesterday", day(2024, 3, 9, 23, 59)),
                                        fileAt("early today", day(2024, 3, 10, 0, 30)),
                                        fileAt("february", day(2024, 2, 3)), fileAt("noon today", day(2024, 3, 10))};

    const std::vector<FileGroup> days = groupFiles(files, true);
    // An ASSERT rather than an EXPECT, because the lines below index into the groups and must not
    // run when one is absent.
    ASSERT_EQ(days.size(), 3u);
    EXPECT_THAT(days[0].label, testing::StartsWith("Today "));
    EXPECT_THAT(names(days[0]), testing::ElementsAre("noon today", "early today"));
    EXPECT_THAT(days[1].label, testing::StartsWith("Yesterday "));
    EXPECT_EQ(days[2].label, "Feb Sat 3 2024") << "a 12-hour clock names the month first";
    EXPECT_EQ(groupFiles(files, true, DayHeading::WEEKDAY_FIRST)[2].label, "Sat Feb 3 2024");

    // The same files by month: yesterday's file now joins today's two under March.
    const std::vector<FileGroup> months = groupFiles(files, false);
    ASSERT_EQ(months.size(), 2u);
    EXPECT_EQ(months[0].label, "March 2024");
    EXPECT_THAT(names(months[0]), testing::ElementsAre("noon today", "early today", "late yesterday"));
    EXPECT_EQ(months[1].label, "February 2024");
    EXPECT_TRUE(groupFiles({}, true).empty());

    // Twenty minutes apart across New Year, the first two files part, while the first and last
    // minutes of December stay in one group.
    const std::vector<FileGroup> turn =
        groupFiles({fileAt("new year", day(2024, 1, 1, 0, 10)), fileAt("new year's eve", day(2023, 12, 31, 23, 50)),
                    fileAt("december", day(2023, 12, 1, 0, 5))},
                   false);
    ASSERT_EQ(turn.size(), 2u);
    EXPECT_EQ(turn[0].label, "January 2024");
    EXPECT_THAT(names(turn[1]), testing::ElementsAre("new year's eve", "december"));
}

// A day of 25 hours, a day whose midnight is skipped, and a day that repeats its last hour each keep their files in one
// group; a file whose time the service gave as no number goes last, and so splits no day.
TEST_F(FileGroups, ADayKeepsItsFilesTogetherAcrossClockChangesAndUndatedFilesGoLast) {
    const struct {
        const char* zone;
        int year, month, date;
    } cases[] = {{"Europe/Berlin", 2024, 10, 27}, {"America/Santiago", 2024, 9, 8}, {"America/Santiago", 2024, 4, 6}};
    for (const auto& c : cases) {
        // Must stand before the calls of day() below, which read their hours as local time in this
        // zone.
        const test::TimeZone zone(c.zone);
        const Date late = day(c.year, c.month, c.date, 23, 50);
        const std::vector<FileGroup> groups =
            groupFiles({fileAt("late", late), fileAt("undated", Date()), fileAt("later", late.plus(MS_PER_HOUR)),
                        fileAt("early", day(c.year, c.month, c.date, 1, 10)),
                        fileAt("eve", day(c.year, c.month, c.date - 1, 23, 50)),
                        fileAt("evening", day(c.year, c.month, c.date, 23, 10))},
                       true);
        // An hour after 23:50 is normally 0:50 of the next day, which adds a group in front. Where
        // the last hour repeats it is 23:50 again on the same date, so "later" belongs to the day
        // itself.
        const bool repeatsItsLastHour = late.plus(MS_PER_HOUR).date() == c.date;
        // "later" leads although its wall clock reads the same as that of "late": the order
        // follows the instant, not the hour shown.
        const std::vector<std::string> sameDay = repeatsItsLastHour
                                                     ? std::vector<std::string>{"later", "late", "evening", "early"}
                                                     : std::vector<std::string>{"late", "evening", "early"};
        ASSERT_EQ(groups.size(), repeatsItsLastHour ? 3u : 4u) << c.zone << " " << c.month;
        // Skips the group that holds only "later" when that file fell on the next day.
        const std::size_t first = repeatsItsLastHour ? 0 : 1;
        EXPECT_THAT(names(groups[first]), testing::ElementsAreArray(sameDay)) << c.zone << " " << c.month;
        EXPECT_THAT(names(groups[first + 1]), testing::ElementsAre("eve")) << c.zone << " " << c.month;
        EXPECT_THAT(names(groups.back()), testing::ElementsAre("undated")) << c.zone << " " << c.month;
    }
}

// A time the service gives beyond any date, or as infinity, is no date either: such files join the undated ones.
TEST_F(FileGroups, FilesWithoutADateStandTogetherAfterAllOthers) {
    constexpr double INFINITE = std::numeric_limits<double>::infinity();
    // Sets the raw number directly, so values that no Date can express reach groupFiles unchanged.
    const auto undated = [](const char* name, double time) { return StoredFile{time, name, 1, 0, ""}; };
    const std::vector<FileGroup> groups =
        groupFiles({undated("infinite", INFINITE), fileAt("march", day(2024, 3, 10)), undated("far", 1e16),
                    undated("long ago", -INFINITE), fileAt("february", day(2024, 2, 3)), undated("none", NOT_A_NUMBER)},
                   false);
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_THAT(names(groups[0]), testing::ElementsAre("march"));
    EXPECT_THAT(names(groups[1]), testing::ElementsAre("february"));
    // Undated files keep the order they were given in: minus infinity does not sink below the
    // others, nor does infinity rise.
    EXPECT_THAT(names(groups[2]), testing::ElementsAre("infinite", "far", "long ago", "none"));
}

// The bounds of the first and the last day and month that a date holds lie beyond any date, and hold no less.
TEST_F(FileGroups, TheFirstAndLastDaysOfTimeKeepTheirFilesTogetherAndApartFromTheUndated) {
    // The limit of an ECMAScript date in milliseconds, 100,000,000 days either side of 1970.
    constexpr double LATEST = 8.64e15;
    const auto at = [](const char* name, double time) { return StoredFile{time, name, 1, 0, ""}; };
    // Zones on both sides of UTC move different bounds out of range. In New York the earliest
    // instant falls in the evening, so its day began before any valid date; in Tokyo the latest
    // falls in the morning, so its day ends after the last one.
    for (const char* zone : {"UTC", "Asia/Tokyo", "America/New_York"}) {
        const test::TimeZone inZone(zone);
        for (const bool byDay : {true, false}) {
            const std::vector<FileGroup> groups =
                groupFiles({at("first", -LATEST), at("last", LATEST - 1), at("none", NOT_A_NUMBER),
                            at("after first", 1 - LATEST), at("before last", LATEST - 2)},
                           byDay);
            ASSERT_EQ(groups.size(), 3u) << zone << (byDay ? " by day" : " by month");
            EXPECT_THAT(names(groups[0]), testing::ElementsAre("last", "before last")) << zone << byDay;
            EXPECT_THAT(names(groups[1]), testing::ElementsAre("after first", "first")) << zone << byDay;
            EXPECT_THAT(names(groups[2]), testing::ElementsAre("none")) << zone << byDay;
        }
    }
}

// The unit changes at 1000 but the division is by 1024, so 1000 reads 0.98Gb. Gigabytes always
// show two decimals, megabytes only those they need.
TEST(FileRows, SizesTurnToGigabytesAtOneThousandMegabytes) {
    const std::pair<double, const char*> cases[] = {{999.99, "999.99Mb"}, {1000, "0.98Gb"}, {2048, "2.00Gb"},
                                                    {0, "0Mb"},           {12.5, "12.5Mb"}, {3, "3Mb"}};
    for (const auto& [size, text] : cases)
        EXPECT_EQ(FileListRenderer::sizeText(size), text) << size;
}

using FileRowLayout = test::StageFixture;

TEST_F(FileRowLayout, ASizeOfAnyWidthLeavesRoomBeforeTheDateAndTheNameEndsBeforeIt) {
    for (const double size : {0.79, 381.47, 999.99, 123456.0}) {
        const auto row = add<FileListRenderer>(
            ListItem{"clip.mp4", Value::record({{"name", "clip.mp4"}, {"size", size}, {"created", 0}})});
        // The width has to be set before anything is measured, as the positions compared below
        // belong to a row of 700.
        row->setSize(700, 50);
        std::vector<Ref<TextField>> texts;
        for (const auto& child : row->children())
            if (const auto text = child.as<TextField>(); text && text != row->nameText())
                texts.push_back(text);
        ASSERT_EQ(texts.size(), 2u);
        // Told apart by child order alone: the size field must be added to the row before the date
        // field.
        const auto& [sizeText, dateText] = std::pair(texts[0], texts[1]);
        // A real gap is required before the date, whereas the name may end exactly where the size
        // begins.
        EXPECT_LT(sizeText->x() + sizeText->width(), dateText->x()) << size;
        EXPECT_LE(row->nameText()->x() + row->nameText()->width(), sizeText->x()) << size;
    }
}

} // namespace
} // namespace qb
