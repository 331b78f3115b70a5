// Events added, moved, repeated and deleted on a project's calendar reach the other members while they look.
#include "service/store/database.h"
#include "support/journey.h"

namespace qb::test {
namespace {

struct CalendarJourney : Journey {
    CalendarJourney() {
        service.db().run("UPDATE companies SET is_calendar = 1 WHERE id = ?", team.company);
        service.db().run("UPDATE projects SET is_calendar = 1 WHERE id = ?", team.project);
    }

    Team team = service.addTeam();

    /// Opens the CALENDAR tab on the team's project.
    static void openLaunch(Client& client) {
        client.click("CALENDAR");
        client.click(tip("Open Navigation").nth(1));
        client.click("Ann's account");
        client.click("Studio");
        client.click(exactly("Launch"));
        client.sees("Today");
    }

    /// Whether the target lies in the week view's column of that weekday.
    static bool inColumn(Client& client, const Target& target, const std::string& weekday) {
        const double x = client.boundsOf(target).x;
        const Rect header = client.boundsOf(exactly(weekday));
        return x > header.x - header.width && x < header.x + header.width;
    }

    /// A point in the week view's grid: in the column of a weekday, just inside the hour that a label names.
    static Point cell(Client& client, const std::string& weekday, const std::string& hour, double intoHour = 4) {
        const Rect column = client.boundsOf(exactly(weekday));
        const Rect row = client.boundsOf(exactly(hour));
        return {column.x + column.width / 2, row.y + intoHour};
    }
};

TEST_F(CalendarJourney, AnEventDrawnInTheWeekIsMovedAndStretchedForBoth) {
    Client& ann = signIn(team.a);
    Client& bob = signIn(team.b);
    openLaunch(ann);
    openLaunch(bob);
    for (Client* client : {&ann, &bob})
        client->click("Week");

    ann.drag(cell(ann, "Tuesday", "10am"), cell(ann, "Tuesday", "12pm"));
    ann.sees("Add Event");
    ann.fill("Untitled event", "Grade");
    ann.click("Add");
    ann.sees("10:00am - 01:00pm");
    bob.sees("10:00am - 01:00pm");

    // Moved by whole days and hours, wherever it is taken.
    const Rect bar = ann.boundsOf(part("Grade"));
    const Point grip{bar.x + bar.width / 2, bar.y + bar.height / 2};
    const double dayWidth = ann.boundsOf(exactly("Thursday")).x - ann.boundsOf(exactly("Wednesday")).x;
    const double hourHeight = ann.boundsOf(exactly("11am")).y - ann.boundsOf(exactly("10am")).y;
    ann.drag(grip, Point{grip.x + 2 * dayWidth, grip.y});
    bob.waitUntil([&] { return inColumn(bob, part("Grade"), "Thursday"); }, "the event on Thursday");
    const Rect end = ann.boundsOf(ofClass("ResizeZone").nth(2));
    const Point edge{end.x + end.width / 2, end.y + end.height / 2};
    // The end follows the pointer, in quarter hours.
    ann.drag(edge, Point{edge.x, end.y + end.height + hourHeight + 2});
    ann.sees(part("10:00am - 02:00pm"));
    bob.sees(part("10:00am - 02:00pm"));
    EXPECT_TRUE(inColumn(bob, part("Grade"), "Thursday"));
    bob.screenshot("calendar-week-stretched");
}

TEST_F(CalendarJourney, AWeeklySeriesLosesItsLastOccurrencesForBoth) {
    Client& ann = signIn(team.a);
    Client& bob = signIn(team.b);
    openLaunch(ann);
    openLaunch(bob);
    // Next month's grid holds four Mondays from its first row on.
    for (Client* client : {&ann, &bob}) {
        client->click(icon("CALENDAR_NEXT"));
        client->advanceClock(1000);
    }

    const Rect monday = ann.boundsOf(exactly("Monday").nth(1));
    const Point day{monday.x, monday.y + 40};
    ann.drag(day, Point{day.x + 2, day.y + 2});
    ann.sees("Add Event");
    ann.fill("Untitled event", "Review");
    ann.click(ofClass("Checkbox").near("Repeat..."));
    ann.sees("Repeats:");
    ann.click("Daily");
    ann.click("Weekly");
    ann.click(ofClass("RadioButton").near("After"));
    ann.fill(exactly("After"), "4");
    ann.screenshot("calendar-repeat-weekly");
    ann.click("Apply");
    ann.seesCount(part("Review"), 4);
    bob.seesCount(part("Review"), 4);

    ann.click(part("Review").nth(3));
    ann.sees("Edit event");
    ann.click("Delete");
    ann.sees("Delete recurring event");
    ann.press("All following");
    ann.release();
    ann.seesCount(part("Review"), 2);
    bob.seesCount(part("Review"), 2);
    bob.screenshot("calendar-series-cut");
}

} // namespace
} // namespace qb::test
