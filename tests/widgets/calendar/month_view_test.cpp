/*
 * Checks the month grid: which days it holds, how an item is cut into weeks and stacked in slots,
 * what a crowded or narrow day shows, and how drags and folders behave. The tests run in each
 * zone, as cells and items are matched by local dates. Bars are located from the cell of their
 * day: the first slot lies 20 px below its top and each further one 25 px lower. Where the room
 * matters, a test resizes the widget after open(), which sets a size of its own.
 */
#include "platform/text/plain_text_field.h"
#include "widgets/calendar/calendar_fixture.h"
#include "widgets/calendar/common/day_band_cell.h"

namespace qb::test {
namespace {

using testing::ElementsAre;

using MonthView = CalendarInZones;
INSTANTIATE_TEST_SUITE_P(Zones, MonthView, calendarZones());

TEST_P(MonthView, TheGridHoldsTheWholeWeeksOfTheMonth) {
    // February 2026 starts on a Sunday and ends on a Saturday, so it needs no days of its
    // neighbours. August 2026 starts on a Saturday and takes six weeks, from 26 July to 5
    // September.
    const std::array<const char*, 3> cases[] = {{"2026-02-28 23:30", "2026-02-01", "2026-02-28"},
                                                {"2026-08-01 00:10", "2026-07-26", "2026-09-05"},
                                                {"2024-02-29 12:00", "2024-01-28", "2024-03-02"},
                                                {"2024-11-03 12:00", "2024-10-27", "2024-11-30"}};
    for (const auto& [now, first, last] : cases) {
        open(CalendarType::MONTH, now);
        EXPECT_EQ(std::pair(view().cells().front()->date(), view().cells().back()->date()), dates(first, last));
        EXPECT_EQ(findFirst(view().cells(), [](const auto& cell) { return cell->isToday(); })->date(),
                  at(now).startOfDay());
    }
}

// Beside both open columns in the least window a day is too narrow for "Wednesday": the days of the month and the
// headings of the week then all show short names, each inside its own band.
TEST_P(MonthView, ANarrowDayShowsItsWeekdayShortInsideItsBand) {
    for (const CalendarType type : {CalendarType::MONTH, CalendarType::WEEK}) {
        open(type, "2026-12-30");
        for (const double width : {612.0, 1113.0}) {
            calendar->setWidth(width);
            std::vector<std::string> names;
            // The days of a month and the headings of a week are both cells of this kind, so one
            // search serves both types.
            for (const Ref<DayBandCell>& cell : findAll<DayBandCell>()) {
                const Rect band = boxOf(*cell);
                for (const Ref<DisplayObject>& child : cell->children()) {
                    const Ref<PlainTextField> label = child.as<PlainTextField>();
                    if (!label || label->text().empty())
                        continue;
                    // The right end of the text itself is measured, on the stage, rather than that
                    // of the label around it.
                    EXPECT_LE(label->localToGlobal({label->textWidth(), 0}).x, band.right()) << label->text();
                    names.push_back(label->text());
                }
            }
            const bool wide = width > 1000;
            // Both checks together show that the names agree: a single short one in a wide
            // calendar, or a long "Wednesday" in a narrow one, would fail.
            EXPECT_EQ(testing::Value(names, testing::Contains("Wednesday")), wide) << width;
            EXPECT_EQ(testing::Value(names, testing::Contains("Sun")), !wide) << width << ": all days agree";
        }
        calendar->removeFromParent();
    }
}

TEST_P(MonthView, AnItemGetsAPieceForEachWeekAndAnEveningIsOnlyText) {
    using enum BasicCalendarTool::LengthType;
    // The pieces cover Thursday to Saturday, a full week, and Sunday to Tuesday: 3, 7 and 3 days.
    // The end at 00:00 on the 20th does not touch that day.
    const auto shoot = event("Shoot", "2024-03-07 10:00", "2024-03-20 00:00");
    open(CalendarType::MONTH, "2024-03-05",
         {shoot, event("Dinner", "2024-03-27 15:00", "2024-03-27 23:00"),
          event("Run", "2024-03-28 04:00", "2024-03-28 07:00")});
    const auto pieces = mapped(barsOf(shoot), [&](const auto& tool) {
        return std::tuple(tool->lengthType(), tool->titleLabel()->text(),
                          std::lround(tool->width() / cell("2024-03-05").width));
    });
    // Only the first piece bears the start time.
    EXPECT_THAT(pieces, ElementsAre(std::tuple(RIGHT, "(10:00) Shoot", 3), std::tuple(ALL, "Shoot", 7),
                                    std::tuple(LEFT, "Shoot", 3)));
    EXPECT_TRUE(find("15:00 Dinner"));
    EXPECT_TRUE(find("04:00 Run"));
}

TEST_P(MonthView, ATitleTooLongForItsBarEndsInDotsInsideItAndComesBackWhole) {
    const std::string title = "Review poster colours with the printer";
    const auto review = event(title, "2024-03-12 08:00", "2024-03-12 09:00");
    open(CalendarType::MONTH, "2024-03-05", {review});
    // Looked up on each call, so that it stays right if a new width replaces the bar.
    const auto shown = [&] { return barsOf(review).at(0)->titleLabel(); };
    EXPECT_THAT(shown()->text(), testing::StartsWith("08:00 Review"));
    EXPECT_THAT(shown()->text(), testing::EndsWith("..."));
    EXPECT_LE(shown()->textWidth(), shown()->width() - 2 * PlainTextField::GUTTER);

    // A day is then about 570 px wide. The title returns complete, so shortening must not lose the
    // original text.
    calendar->setWidth(4000);
    EXPECT_EQ(shown()->text(), "08:00 " + title);
}

TEST_P(MonthView, ACrowdedDayCountsWhatItHidesAndItsBandOpensIt) {
    const auto longest = event("Longest", "2024-03-12 09:00", "2024-03-13 12:00");
    const auto second = event("Second", "2024-03-12 09:00", "2024-03-12 10:00");
    const auto third = event("Third", "2024-03-12 11:00", "2024-03-12 12:00");
    open(CalendarType::MONTH, "2024-03-05");
    // At this height a day has room for two slots.
    calendar->setHeight(651);
    // Given in the reverse of the expected slots: the item of two days comes first, then the
    // others by their start.
    calendar->setTasks({third, second, longest});
    EXPECT_EQ(bar(longest).y, cell("2024-03-12").y + 20);
    EXPECT_EQ(bar(second).y, cell("2024-03-12").y + 45);
    EXPECT_TRUE(barsOf(third).empty());
    EXPECT_TRUE(find("+1"));
    // Now no slot is left. The 12th hides three items and the 13th one, the second day of
    // "Longest".
    calendar->setHeight(351);
    EXPECT_TRUE(find("+3") && find("+1"));

    // Ten pixels down is above the first slot, in the band of the day.
    click(cell("2024-03-12").topLeft() + Point{40, 10});
    EXPECT_EQ(calendar->type(), CalendarType::DAY);
    EXPECT_EQ(label(), "12 March 2024");
}

TEST_P(MonthView, AnItemKeepsItsSlotUnlessAnotherHoldsIt) {
    const auto first = event("First", "2024-03-12 09:00", "2024-03-12 10:00");
    const auto second = event("Second", "2024-03-12 10:00", "2024-03-12 11:00");
    const auto other = event("Other", "2024-03-20 08:00", "2024-03-20 09:00");
    open(CalendarType::MONTH, "2024-03-05", {first, second, other});
    drag(bar(first).center(), cell("2024-03-20").center());
    // "Second" stays in the second slot although the first is now free. "First" finds "Other" in
    // the first slot of the 20th and goes into the next.
    EXPECT_EQ(bar(second).y, cell("2024-03-12").y + 45);
    EXPECT_EQ(bar(first).y, bar(other).y + 25);
}

TEST_P(MonthView, DragsKeepTheTimeOfDayAcrossMonthsAndClockChanges) {
    const auto item = event("Review", "2024-03-12 10:30", "2024-03-12 12:00");
    open(CalendarType::MONTH, "2024-03-05", {item});
    // The grid of March 2024 begins on 25 February, so this day can be reached without changing
    // the month.
    drag(bar(item).center(), cell("2024-02-29").center());
    EXPECT_EQ(datesOf(item), dates("2024-02-29 10:30", "2024-02-29 12:00"));
    // Only the day of the end changes; it keeps 12:00, also on a day when clocks change.
    drag(rightEnd(bar(item)), cell("2024-03-10").center());
    // The item now has several pieces, and bar() gives the first, whose left end is the item's
    // start. A start on the 20th would lie after the end, so it is not taken.
    drag(leftEnd(bar(item)), cell("2024-03-20").center(), 1);
    EXPECT_EQ(datesOf(item), dates("2024-02-29 10:30", "2024-03-10 12:00"));
    EXPECT_THAT(changed, ElementsAre(item, item));

    // Dragged backwards, the range still starts at the earlier day. Its end lies one hour into the
    // later one.
    drag(cell("2024-04-02").center(), cell("2024-03-31").center());
    EXPECT_THAT(selections, ElementsAre(CellRangeSelection{at("2024-03-31"), at("2024-04-02 01:00")}));
}

TEST_P(MonthView, AFolderShowsItsChildrenAsBandsThatCanBeClicked) {
    // The folder's own day is outside the child's days, so a band placed by the folder's date
    // would be found out.
    const auto folder = allDay("Film", "2024-03-10", "2024-03-10");
    const auto child = event("Cast", "2024-03-12 10:00", "2024-03-13 15:00");
    const auto unshown = event("File", "2024-03-10 10:00", "2024-03-16 15:00");
    unshown->showAsSubtool = false;
    folder->isFolder = true;
    folder->subtasks = {child, unshown};
    open(CalendarType::MONTH, "2024-03-05", {folder});
    // The band fills its days from edge to edge, whatever the child's hours.
    EXPECT_NEAR(bar(child).x, cell("2024-03-12").x, 0.01);
    EXPECT_NEAR(bar(child).right(), cell("2024-03-13").right(), 0.01);
    // The colour is the inverse of the item's own: 0xFFFFFF less 0x48B7F1 is 0xB7480E.
    EXPECT_EQ(pixel(bar(child).topLeft() + Point{50, 4}), 0xB7480E);
    EXPECT_TRUE(barsOf(unshown).empty());

    // A child's band cannot be dragged, but a click on it is reported for the child and not for
    // its folder.
    drag(bar(child).center(), cell("2024-03-20").center());
    click(bar(child).center());
    advance(CLICK_DELAY);
    EXPECT_TRUE(changed.empty());
    EXPECT_THAT(clicked, ElementsAre(child));
}

} // namespace
} // namespace qb::test
