#include "platform/display/icon_image.h"
#include "widgets/calendar/agenda/agenda_groups.h"
#include "widgets/calendar/agenda/agenda_sub_cell.h"
#include "widgets/calendar/calendar_fixture.h"

namespace qb::test {
namespace {

using testing::ElementsAre;

class Agenda : public CalendarInZones {
protected:
    static std::vector<std::string> rows(const std::vector<AgendaEntry>& group) {
        return mapped(group, [](const AgendaEntry& entry) { return entry.dateText + " " + entry.item->title; });
    }
    static void toggle(const std::string& text, double arrowX) { click({arrowX, boxOf(*find(text)).center().y}); }

    const Ref<StyleItemVO> style = make<StyleItemVO>();
};
INSTANTIATE_TEST_SUITE_P(Zones, Agenda, calendarZones());

TEST_P(Agenda, EveryItemStandsUnderItsLocalDay) {
    const TaskItems items{
        allDay("Holiday", "2024-03-09", "2024-03-09"),          event("Night", "2024-03-09 00:00", "2024-03-09 00:30"),
        event("Tour", "2024-03-09 13:05", "2024-03-16 23:00"),  event("Late", "2024-03-10 23:30", "2024-03-10 23:45"),
        event("Early", "2024-03-11 00:15", "2024-03-11 00:45"), event("Past", "2024-03-08 23:00", "2024-03-10 09:00")};
    for (const char* shown : {"2024-03-09 00:00", "2024-03-09 23:59"}) {
        const AgendaGroups groups(items, at(shown), *style);
        EXPECT_THAT(rows(groups.today), ElementsAre("All day Holiday", "Up to 00:30 Night", "13:05 Tour"));
        EXPECT_THAT(rows(groups.tomorrow), ElementsAre("23:30 Late"));
        EXPECT_THAT(rows(groups.later), ElementsAre("Up to 16/03/24 Tour", "11/03/24 Early"));
    }
    style->dateFormat = StyleItemVO::MONTH_FIRST_12_HOURS;
    const AgendaGroups groups(items, at("2024-03-09"), *style);
    EXPECT_THAT(rows(groups.today), ElementsAre("All day Holiday", "Up to 12:30am Night", "01:05pm Tour"));
    EXPECT_THAT(rows(groups.later), ElementsAre("Up to 03/16/24 Tour", "03/11/24 Early"));
}

TEST_P(Agenda, TimesAreTheAccountsButWholeDaysStayWhereTheyAre) {
    style->host = host;
    host->hoursAhead = -3;
    const AgendaGroups groups(
        {event("Call", "2024-03-01 01:00", "2024-03-01 02:00"), allDay("Holiday", "2024-03-01", "2024-03-01")},
        at("2024-02-29 12:00"), *style);
    EXPECT_THAT(rows(groups.today), ElementsAre("22:00 Call"));
    EXPECT_THAT(rows(groups.tomorrow), ElementsAre("All day Holiday"));
}

TEST_P(Agenda, TheShownDayIsTheAccountsOwnAndIsNotMovedAgain) {
    // An account five and a half hours behind the device: moving the shown midnight would start "Today" a day early.
    style->host = host;
    host->hoursAhead = -5.5;
    const AgendaGroups groups(
        {event("Take", "2024-03-21 08:00", "2024-03-21 09:00"), event("Night", "2024-03-21 04:00", "2024-03-21 05:00")},
        at("2024-03-20 00:00"), *style);
    EXPECT_THAT(rows(groups.today), ElementsAre("22:30 Night"));
    EXPECT_THAT(rows(groups.tomorrow), ElementsAre("02:30 Take"));
    EXPECT_THAT(rows(groups.later), ElementsAre());
}

TEST_P(Agenda, AGroupStaysAsTheUserLeftItAndARowOpensToItsDescription) {
    const auto review = event("Review", "2024-03-12 10:00", "2024-03-12 11:00");
    review->description = "Second cut";
    open(CalendarType::AGENDA, "2024-03-12 09:00", {review, event("Mix", "2024-03-13 10:00", "2024-03-13 11:00")});
    EXPECT_FALSE(find("Mix") || find("Later") || find("Second cut"));
    toggle("Tommorow", 15);
    const double closedY = boxOf(*find("Mix")).y;
    toggle("Review", 35);
    EXPECT_TRUE(find("Second cut"));
    EXPECT_EQ(boxOf(*find("Mix")).y, closedY + 40);

    clickOn("CALENDAR_NEXT");
    clickOn("CALENDAR_PREVIOUS");
    EXPECT_TRUE(find("Mix"));
    EXPECT_FALSE(find("Second cut"));
    toggle("Tommorow", 15);
    EXPECT_FALSE(find("Mix"));
}

// Dates end where the left column ends, but "Up to" and a date are wider than the room beside the row's arrow: they
// then begin clear of the arrow and reach into the gap before the title.
TEST_P(Agenda, ADateTooWideForTheLeftColumnStandsClearOfTheRowsArrow) {
    open(CalendarType::AGENDA, "2024-03-12 09:00",
         {event("Shoot", "2024-03-13 08:00", "2024-03-15 12:00"),
          event("Call", "2024-03-14 10:00", "2024-03-14 11:00")});
    if (!find("14/03/24"))
        toggle("Later", 15); // the groups stay open or closed for the whole run
    const Rect wide = boxOf(*find("Up to 15/03/24"));
    const Rect narrow = boxOf(*find("14/03/24"));
    const Rect row = boxOf(*find("14/03/24")->closest<AgendaSubCell>());
    EXPECT_EQ(narrow.right(), row.x + 160);
    for (const auto& arrow : findAll<IconImage>()) {
        const Rect picture = boxOf(*arrow);
        if (std::abs(picture.center().y - wide.center().y) < 1) {
            EXPECT_GE(wide.x, picture.right() + 4);
        }
    }
    EXPECT_LE(wide.right(), row.x + 200) << "the title keeps its place at 210 and stays clear";
}

} // namespace
} // namespace qb::test
