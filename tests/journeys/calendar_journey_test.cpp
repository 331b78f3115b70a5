// Events added, moved, repeated and deleted on a project's calendar reach the other members while they look.
#include "base/numbers.h"
#include "base/text.h"
#include "journeys/calendar_period.h"
#include "journeys/navigation_steps.h"
#include "model/time/date_utils.h"
#include "service/store/database.h"
#include "support/google_fake.h"
#include "support/journey.h"
#include "support/sample_media.h"
#include "support/saved_documents.h"
#include "support/service_client.h"

#include <QImage>
#include <filesystem>
#include <gmock/gmock.h>
#include <regex>

namespace qb::test {
namespace {

using testing::ContainsRegex;
using testing::HasSubstr;
using testing::Not;

// Scans row by row and stops at the first pixel that `wanted` accepts. The mask drops the alpha
// byte of Qt's 0xAARRGGBB value, so 0xFF48B7F1 is tested as 0x48B7F1. An image without pixels
// gives false.
bool shows(const QImage& page, const std::function<bool(Color)>& wanted) {
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (wanted(Color(page.pixel(x, y) & 0xFFFFFF)))
                return true;
    return false;
}

// The journeys share one team and mostly two clients, Ann as team.a and Bob as team.b: what Ann
// does on her calendar is then looked for on Bob's. Records that must exist beforehand go in
// through a ServiceClient before the sign-ins. GoogleSide stands before Journey because bases are
// constructed in that order, so it is complete when Journey's arguments are evaluated.
struct CalendarJourney : GoogleSide, Journey {
    CalendarJourney() : Journey({"--google", googleSettings}) {
        // The body runs after the initializer of `team` below, so the ids are known here. Both
        // flags are set before a test signs anyone in.
        service.db().run("UPDATE companies SET is_calendar = 1 WHERE id = ?", team.company);
        service.db().run("UPDATE projects SET is_calendar = 1 WHERE id = ?", team.project);
    }

    // Made through `service`, which has to exist by then; it does, as the bases are constructed
    // before the members.
    Team team = service.addTeam();

    /// The calendar's today is the account's: test accounts keep UTC, whatever the device's zone.
    static Date accountToday() {
        // Reads the UTC day and rebuilds it as local midnight. On a device at UTC-5, 22:00 on
        // March 3 is 03:00 UTC on March 4, and the result is local midnight of March 4.
        const Date now = Date::now();
        return Date::local(now.fullYearUTC(), now.monthUTC(), now.dateUTC());
    }

    /// Midnight, on the device's calendar, of a day in the middle of this month. A client that keeps noon of it as
    /// the service's time (`keepNoonOf`) passes no midnight, and no end of a week's row or of the month, while a test
    /// looks at the days around it.
    static Date midMonth() {
        constexpr int MIDDLE = 14;
        const Date now = Date::now();
        return Date::local(now.fullYearUTC(), now.monthUTC(), MIDDLE);
    }

    /// The service's time as a client keeps it after signing in, set to noon of the account's day that `day` names.
    static void keepNoonOf(Client& client, Date day) {
        // Reads `day` by its local fields and writes them as UTC, the reverse of what midMonth
        // does. East of UTC, local midnight of the 14th is still the 13th in UTC, so reading UTC
        // fields here would set the clock a day early.
        constexpr int NOON = 12;
        client.run(concat("servicetime ", Date::utc(day.fullYear(), day.month(), day.date(), NOON).time()));
    }

    /// A project bar for the team's project on the workspace's calendar this week, and an event inside the project.
    void addLaunchBar() {
        // Works through the service and not through a page, so call it before the clients sign in
        // if they are to find the records at once.
        ServiceClient owner{service, team.a};
        const double now = accountToday().time();
        // The bar belongs to the company and points at the project: parent says on whose calendar
        // a record lies, target what it stands for. The end is the last millisecond of the same
        // day; one more would touch the next day.
        const Value bar = Value::record({{"title", "Launch"},
                                         {"parentType", "company"},
                                         {"parentId", team.company},
                                         {"targetType", "project"},
                                         {"targetId", team.project},
                                         {"isFolder", 1},
                                         {"allday", true},
                                         {"showInOther", "0"},
                                         {"color", 0x48B7F1},
                                         {"startDate", now},
                                         {"endDate", now + MS_PER_DAY - 1}});
        // The event has the project as its parent and no link to the bar itself. The two are tied
        // solely through team.project, which the test of the bar's deletion relies on.
        const Value event = Value::record({{"title", "Dailies"},
                                           {"parentType", "project"},
                                           {"parentId", team.project},
                                           {"showInOther", "1"},
                                           {"color", 0xDCDCDC},
                                           {"startDate", now + 10 * MS_PER_HOUR},
                                           {"endDate", now + 11 * MS_PER_HOUR}});
        owner.data("Service_Calendar.addTasks", {Value::list({bar, event})});
    }

    /// Opens the CALENDAR tab on the team's workspace.
    static void openStudio(Client& client) {
        // The tab comes first, then the workspace within it. "Today" is checked last, so a caller
        // goes on with a calendar in view.
        client.click("CALENDAR");
        NavigationSteps::toStudio(client);
        client.sees("Today");
    }

    /// Opens the CALENDAR tab on the team's project.
    static void openLaunch(Client& client) {
        client.click("CALENDAR");
        NavigationSteps::toStudio(client);
        // Goes by way of the workspace and picks the project there. The search is limited to the
        // menu because a bar on the workspace's calendar can carry the same title, as the one from
        // addLaunchBar does.
        client.click(exactly("Launch").in("DataMenu"));
        client.sees("Today");
    }

    /// Opens the CALENDAR tab on the account: the calendars overview.
    static void openAccount(Client& client) {
        client.click("CALENDAR");
        // `nth` counts from one, so this is the first control with that tip.
        client.click(tip("Open Navigation").nth(1));
        client.click(exactly("Ann's account").in("DataMenu"));
        client.sees(tip("Back to Account"));
    }

    /// Selects the first Monday of the month view, as far as the Wednesday when `toWednesday`.
    static void selectDays(Client& client, bool toWednesday = false) {
        // The weekday's name occurs more than once in the month view, hence `nth(1)`. The drag
        // starts 40 pixels below the top of that label, inside the day's cell.
        const Rect monday = client.boundsOf(exactly("Monday").nth(1));
        const Point day{monday.x, monday.y + 40};
        const Rect wednesday = client.boundsOf(exactly("Wednesday").nth(1));
        // A single day is still selected by a drag, of 2 pixels each way: with the label at (100,
        // 80) it runs from (100, 120) to (102, 122). For three days it ends under Wednesday's
        // label in the same row.
        client.drag(day, toWednesday ? Point{wednesday.x, day.y + 2} : Point{day.x + 2, day.y + 2});
    }

    /// Whether the target lies in the week view's column of that weekday.
    static bool inColumn(Client& client, const Target& target, const std::string& weekday) {
        // Compares left edges and allows one label width to either side, since a bar may begin
        // left of the centred or indented name. With the label at x 300 and 60 wide, a target from
        // just above 240 to just below 360 counts.
        const double x = client.boundsOf(target).x;
        const Rect header = client.boundsOf(exactly(weekday));
        return x > header.x - header.width && x < header.x + header.width;
    }

    /// A point in the week view's grid: in the column of a weekday, just inside the hour that a label names.
    static Point cell(Client& client, const std::string& weekday, const std::string& hour, double intoHour = 4) {
        // Joins the x of the weekday's label with the y of the hour's label, so both must be laid
        // out when it is called; the tests call toMorning first. The default of 4 pixels keeps the
        // point off the line between two hours.
        const Rect column = client.boundsOf(exactly(weekday));
        const Rect row = client.boundsOf(exactly(hour));
        return {column.x + column.width / 2, row.y + intoHour};
    }
};

TEST_F(CalendarJourney, AProjectWithoutItsFolderReachesTheOtherMemberAndStaysOutOfTheFiles) {
    // Bob joins each new project of the workspace.
    service.db().run("UPDATE members SET is_auto_add = 1 WHERE place_id = ? AND user_id = ?", team.company, team.b.id);
    Client& ann = signIn(team.a);
    Client& bob = signIn(team.b);
    openStudio(ann);
    openStudio(bob);
    // Both must show the same period, or the bar that Ann draws could lie outside what Bob has on
    // his page.
    toPeriodOf(bob, ann);

    selectDays(ann);
    ann.sees("Add project");
    ann.fill("Project name", "Shoot");
    // This click takes the folder away from the new project; the checks on the files at the end
    // depend on it.
    ann.click("Create linked folder");
    ann.screenshot("calendar-add-project");
    ann.click("Create project");
    // Looks in the calendar itself, as the project's name may also turn up in the menu.
    ann.sees(exactly("Shoot").in("KVCalendar"));
    bob.sees(exactly("Shoot").in("KVCalendar"));
    bob.screenshot("calendar-project-bar-live");

    // A calendar's project only: the files know nothing of it.
    ann.click("FILES");
    ann.seesNo(exactly("Shoot"));
    // The name is kept in `items` and the flag in `projects`, joined by their common id. The bar
    // seen above shows that the project was made, so finding no row here speaks for the flag and
    // not for a missing project.
    EXPECT_FALSE(service.db().exists(
        "SELECT 1 FROM projects JOIN items USING (id) WHERE items.name = 'Shoot' AND projects.is_file = 1"));
}

TEST_F(CalendarJourney, ANewCalendarAndItsFirstProjectReachTheOtherManagerWithoutReloading) {
    // Granted before Bob signs in, because he opens the overview of Ann's account and not one of
    // his own.
    service.grant(team.b, team.a.account, "tier1Admin");
    Client& ann = signIn(team.a);
    Client& bob = signIn(team.b);
    openAccount(ann);
    openAccount(bob);

    ann.click(tip("Add calendar"));
    ann.fill("Calendar name", "Festival");
    ann.screenshot("calendar-add-calendar");
    ann.click("Create");
    // The search is tied to the overview's container, so the name in a menu or in the dialog does
    // not pass for the tile.
    const Target tile = exactly("Festival").in("CalendarModuleContainer");
    ann.sees(tile);
    bob.sees(tile);
    bob.screenshot("calendar-overview-live");

    // The tile's picture opens its workspace; its title would rename it.
    for (Client* client : {&ann, &bob}) {
        client->click(tile.by(0, -60));
        client->sees("Today");
    }
    toPeriodOf(bob, ann);
    // Monday to Wednesday this time, so the project's bar covers several days.
    selectDays(ann, true);
    ann.sees("Add project");
    ann.fill("Project name", "Premiere");
    ann.click("Create project");
    ann.sees(exactly("Premiere").in("KVCalendar"));
    bob.sees(exactly("Premiere").in("KVCalendar"));
    bob.screenshot("calendar-first-project-live");
}

TEST_F(CalendarJourney, AnEventDrawnInTheWeekIsMovedAndStretchedForBoth) {
    Client& ann = signIn(team.a);
    Client& bob = signIn(team.b);
    openLaunch(ann);
    openLaunch(bob);
    for (Client* client : {&ann, &bob}) {
        client->click("Week");
        // The drags below take their points from the labels "10am" and "12pm", which must be in
        // view first.
        toMorning(*client);
    }
    toPeriodOf(bob, ann);

    // The hour in which the drag ends is taken whole: from just inside 10am to just inside 12pm
    // gives an event until 1pm, as the caption below shows.
    ann.drag(cell(ann, "Tuesday", "10am"), cell(ann, "Tuesday", "12pm"));
    ann.sees("Add Event");
    ann.fill("Untitled event", "Grade");
    ann.click("Add");
    ann.sees("10:00am - 01:00pm");
    bob.sees("10:00am - 01:00pm");

    // Moved by whole days and hours, wherever it is taken.
    const Rect bar = ann.boundsOf(part("Grade"));
    const Point grip{bar.x + bar.width / 2, bar.y + bar.height / 2};
    // Measured from label to label, because a label's own width is not the width of its column.
    // The hour's height is found the same way from two neighbouring rows.
    const double dayWidth = ann.boundsOf(exactly("Thursday")).x - ann.boundsOf(exactly("Wednesday")).x;
    const double hourHeight = ann.boundsOf(exactly("11am")).y - ann.boundsOf(exactly("10am")).y;
    // Two columns to the right takes Tuesday to Thursday; the height stays the same, so the hours
    // do too.
    ann.drag(grip, Point{grip.x + 2 * dayWidth, grip.y});
    // Waiting for Bob here makes sure that the move has gone through the service before the
    // stretching begins.
    bob.waitUntil([&] { return inColumn(bob, part("Grade"), "Thursday"); }, "the event on Thursday");
    // The second zone is the one at the event's end. It is read after the move, since the handles
    // travel with the bar and older positions would miss it.
    const Rect end = ann.boundsOf(ofClass("ResizeZone").nth(2));
    const Point edge{end.x + end.width / 2, end.y + end.height / 2};
    // The end follows the pointer, in quarter hours.
    ann.drag(edge, Point{edge.x, end.y + end.height + hourHeight + 2});
    ann.sees(part("10:00am - 02:00pm"));
    bob.sees(part("10:00am - 02:00pm"));
    // Stretching must change the end alone, so the day reached by the earlier move is checked
    // again.
    EXPECT_TRUE(inColumn(bob, part("Grade"), "Thursday"));
    bob.screenshot("calendar-week-stretched");
}

TEST_F(CalendarJourney, AWholeDayStretchedInTheStripEndsOnTheDayItIsDroppedOnForBoth) {
    ServiceClient owner{service, team.a};
    const Date today = accountToday();
    // `day()` is 0 on Sunday, so this goes back to the start of the week: from a Wednesday, 3
    // days.
    const Date sunday = today.plusDays(-today.day());
    // The end is one millisecond before Tuesday, so the bar covers Sunday and Monday. Starting on
    // Sunday leaves room for the stretch to Thursday within the same week, whichever day the test
    // runs.
    owner.data("Service_Calendar.addTasks",
               {Value::list({Value::record({{"title", "Festival"},
                                            {"parentType", "project"},
                                            {"parentId", team.project},
                                            {"showInOther", "1"},
                                            {"allday", true},
                                            {"color", 0xDCDCDC},
                                            {"startDate", sunday.time()},
                                            {"endDate", sunday.plusDays(2).time() - 1}})})});
    Client& ann = signIn(team.a);
    Client& bob = signIn(team.b);
    for (Client* client : {&ann, &bob}) {
        openLaunch(*client);
        client->click("Week");
        // Goes to the week of the seeded Sunday by its caption, instead of relying on the week
        // that the page opens with.
        toPeriod(*client, weekCaptionOf(sunday));
        client->sees(exactly("Festival"));
    }
    // True if the bar's right edge falls within one day's width from the start of the weekday's
    // label. With Thursday at 500 and Friday at 620 a day is 120 wide, so for a Monday label at
    // 140 the edge must lie between 140 and 260.
    const auto endsOn = [](Client& client, const std::string& weekday) {
        const double right = client.boundsOf(ofClass("AllDayPlaceTool")).right();
        const Rect header = client.boundsOf(exactly(weekday));
        const double dayWidth = client.boundsOf(exactly("Friday")).x - client.boundsOf(exactly("Thursday")).x;
        return right > header.x && right < header.x + dayWidth;
    };
    // Stops the test if the bar does not start out as seeded, since reaching Thursday would then
    // prove nothing about the drag.
    ASSERT_TRUE(endsOn(ann, "Monday"));

    // The end handle lies at the bar's right end, level with its title.
    const Rect bar = ann.boundsOf(ofClass("AllDayPlaceTool"));
    const Rect title = ann.boundsOf(exactly("Festival"));
    const Rect thursday = ann.boundsOf(exactly("Thursday"));
    const double y = title.y + title.height / 2;
    // Takes hold 5 pixels inside the right end and keeps the height, so the pointer stays in the
    // strip until it is dropped in the middle of Thursday's label.
    ann.drag(Point{bar.right() - 5, y}, Point{thursday.x + thursday.width / 2, y});
    ann.waitUntil([&] { return endsOn(ann, "Thursday"); }, "the bar ending on Thursday");
    // The other member's bar is drawn from the record that the service kept.
    bob.waitUntil([&] { return endsOn(bob, "Thursday"); }, "the bar ending on Thursday for the other member");
    bob.screenshot("calendar-week-strip-stretched");
}

TEST_F(CalendarJourney, AWeeklySeriesLosesItsLastOccurrencesForBoth) {
    Client& ann = signIn(team.a);
    Client& bob = signIn(team.b);
    openLaunch(ann);
    openLaunch(bob);
    // Next month's grid holds four Mondays from its first row on.
    for (Client* client : {&ann, &bob}) {
        client->click(icon("CALENDAR_NEXT"));
        // Lets a second pass on the client's clock after the page is turned, before positions are
        // read from the new month.
        client->advanceClock(1000);
    }
    toPeriodOf(bob, ann);

    const Rect monday = ann.boundsOf(exactly("Monday").nth(1));
    const Point day{monday.x, monday.y + 40};
    ann.drag(day, Point{day.x + 2, day.y + 2});
    ann.sees("Add Event");
    ann.fill("Untitled event", "Review");
    // The box is found by the text beside it, as is the radio button further down.
    ann.click(ofClass("Checkbox").near("Repeat..."));
    ann.sees("Repeats:");
    // "Daily" is the interval shown at first; clicking it brings up the choices from which
    // "Weekly" is taken.
    ann.click("Daily");
    ann.click("Weekly");
    ann.click(ofClass("RadioButton").near("After"));
    // The number field is found by its label. Four weekly occurrences from the first Monday fill
    // the four that the grid holds, so the count below can see them all.
    ann.fill(exactly("After"), "4");
    ann.screenshot("calendar-repeat-weekly");
    ann.click("Apply");
    ann.seesCount(part("Review"), 4);
    bob.seesCount(part("Review"), 4);

    // The third of four: cutting it and all that follow removes the third and fourth and leaves
    // two. Taking the first would not tell this choice apart from deleting the whole series.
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

// Bob has an event open for editing when Ann deletes it: his dialog closes and tells him so, and nothing comes back.
TEST_F(CalendarJourney, AnEventDeletedByAnotherClosesTheDialogThatEditsIt) {
    ServiceClient owner{service, team.a};
    // The event lies at 9am of the same day whose noon the clients are set to, so it is on the
    // page that opens without turning to another month.
    const Date today = midMonth();
    owner.data("Service_Calendar.addTasks",
               {Value::list({Value::record({{"title", "Grading"},
                                            {"parentType", "project"},
                                            {"parentId", team.project},
                                            {"showInOther", "1"},
                                            {"color", 0xDCDCDC},
                                            {"startDate", today.plus(9 * MS_PER_HOUR).time()},
                                            {"endDate", today.plus(10 * MS_PER_HOUR).time()}})})});
    Client& ann = signIn(team.a);
    Client& bob = signIn(team.b);
    for (Client* client : {&ann, &bob}) {
        // Set before the calendar is opened, so that the page is built for the chosen day.
        keepNoonOf(*client, today);
        openLaunch(*client);
    }
    // Its tool tip names it too.
    const Target bar = exactly("09:00am Grading");
    bob.click(bar);
    bob.sees("Edit event");
    // Bob's change is left unsaved on purpose. Both titles contain "Grading", so the check on the
    // records at the end would find the old one as well as the edited one.
    bob.fill(exactly("Grading"), "Grading v2");

    // With this tool chosen, a click on the bar asks for deletion instead of opening the editor;
    // the next click but one confirms it.
    ann.click(tip("Trash"));
    ann.click(bar);
    ann.click(exactly("Delete"));
    ann.seesNo(bar);
    bob.sees("This event has been deleted.");
    bob.seesNo("Edit event");
    bob.screenshot("calendar-edited-event-deleted");
    bob.click("OK");
    bob.seesNo(bar);
    // Asks the service itself, after Bob has dismissed the message, because a late save from his
    // dialog might not show on either page.
    const Value userData = owner.data("Service_Auth.getUserData");
    for (const Value& record : userData["calendar"].items())
        EXPECT_THAT(record["title"].text(), Not(HasSubstr("Grading"))) << "no save brought it back";
}

TEST_F(CalendarJourney, ALinkedGoogleCalendarGetsNewProjectBarsAndTheirMoves) {
    // The workspace calendar that Ann's Google calendar mirrors.
    const std::string googleCalendar = google.addCalendar("Studio");
    ServiceClient owner{service, team.a};
    owner.data("Service_Calendar.addTasks", {Value::list({Value::record({{"title", "Studio"},
                                                                         {"parentType", "account"},
                                                                         {"parentId", team.a.account},
                                                                         {"targetType", "company"},
                                                                         {"targetId", team.company},
                                                                         {"showInOther", "0"},
                                                                         {"googleCalendarId", googleCalendar}})})});
    Client& ann = signIn(team.a);
    ann.click("SETTINGS");
    ann.sees("Select to link");
    // Counted before the click, so that the wait below is for a token granted by this linking and
    // not for an earlier one.
    const std::size_t tokens = google.issuedAccessTokens().size();
    ann.click(named("googleLink"));
    ann.sees("Yor Google account has been linked");
    ann.click("OK");
    ann.waitUntil([&] { return google.issuedAccessTokens().size() > tokens; }, "an access token granted");
    ann.click("CALENDAR");
    ann.click(tip("Open Navigation").nth(1));
    ann.click("Ann's account");
    // The overview shows a tile of the same name.
    ann.click(exactly("Studio").in("DataMenu"));
    ann.sees("Today");
    ann.click("Week");
    // A point 200 pixels below the middle of the weekday's label, well inside the column. The hour
    // does not matter here, as the drag across two days makes a project.
    const auto dayColumn = [&](const char* weekday) {
        const Rect header = ann.boundsOf(exactly(weekday));
        return Point{header.x + header.width / 2, header.y + 200};
    };
    ann.drag(dayColumn("Tuesday"), dayColumn("Wednesday"));
    ann.fill("Project name", "Shoot");
    ann.click("Create project");
    ann.sees(exactly("Shoot").in("DataMenu"));

    // Gives the start of the first event with that title, or an empty string if there is none.
    // Google states a whole day in `date` and a timed start in `dateTime`, so joining the two
    // texts yields whichever is there.
    const auto startInGoogle = [&](const std::string& summary) {
        for (const Value& event : google.events(googleCalendar))
            if (event["summary"].text() == summary)
                return event["start"]["date"].text() + event["start"]["dateTime"].text();
        return std::string();
    };
    // The page shows the project before this is checked, but its way to Google is a separate step,
    // so it is waited for on its own.
    ann.waitUntil([&] { return !startInGoogle("Shoot").empty(); }, "the project in Google");

    // An event of the new project goes to the same Google calendar, and so does its move.
    ann.click(exactly("Shoot").in("DataMenu"));
    ann.sees("Today");
    ann.click("Week");
    // The grid opens at the present hour, wherever the morning lies.
    toMorning(ann);
    ann.drag(cell(ann, "Tuesday", "10am"), cell(ann, "Tuesday", "12pm"));
    ann.sees("Add Event");
    ann.fill("Untitled event", "Grade");
    ann.click("Add");
    ann.sees("10:00am - 01:00pm");
    ann.waitUntil([&] { return !startInGoogle("Grade").empty(); }, "the event in Google");
    // Kept from before the move: it serves both to notice that the start has changed and to work
    // out the day expected afterwards.
    const std::string created = startInGoogle("Grade");
    EXPECT_THAT(created, testing::HasSubstr("T10:00:00-00:00"));

    const Rect bar = ann.boundsOf(part("Grade"));
    const Point grip{bar.x + bar.width / 2, bar.y + bar.height / 2};
    const double dayWidth = ann.boundsOf(exactly("Thursday")).x - ann.boundsOf(exactly("Wednesday")).x;
    ann.drag(grip, Point{grip.x + 2 * dayWidth, grip.y});
    ann.waitUntil([&] { return startInGoogle("Grade") != created; }, "the move in Google");
    // Google keeps the wall clock as UTC, two days on.
    const std::string moved = startInGoogle("Grade");
    // Adding the days as time carries over the end of a month. From 2026-03-31T10:00 it gives
    // April 2; monthUTC counts from 0, so 3 + 1 is padded to "04" and the date compared is
    // "2026-04-02".
    const Date thursday(Date::parse(created).time() + 2 * MS_PER_DAY);
    EXPECT_EQ(moved.substr(0, 10), concat(thursday.fullYearUTC(), "-", zeroPadded(thursday.monthUTC() + 1), "-",
                                          zeroPadded(thursday.dateUTC())));

    // The gantt pulls the Google calendar: an event added there becomes a project, and the move stays.
    google.addEvent(googleCalendar, Value::record({{"summary", "Premiere"},
                                                   {"start", Value::record({{"date", "2026-12-30"}})},
                                                   {"end", Value::record({{"date", "2026-12-31"}})}}));
    ann.click(exactly("Studio").in("DataMenu"));
    ann.click(tip("Gantt"));
    ann.sees("Project/Task name");
    ann.sees(exactly("Premiere").in("DataMenu"));
    ann.sees(exactly("Shoot").in("DataMenu"));
    // The pull must not put an older start back over the one that was sent, so the text has to be
    // the same as before it.
    EXPECT_EQ(startInGoogle("Grade"), moved);
    ann.screenshot("calendar-google-pulled");
}

TEST_F(CalendarJourney, ALinkedBarGoesWithItsEventsAndLeavesItsFolder) {
    addLaunchBar();
    // Both clients are led to the week and month of this day, where the seeded records lie.
    const Date seeded = accountToday();
    Client& ann = signIn(team.a);
    Client& bob = signIn(team.b);
    // Bob looks inside the project while Ann works on the workspace's calendar, so he sees whether
    // the project's own events go along with the bar.
    openLaunch(bob);
    bob.click("Week");
    toPeriod(bob, weekCaptionOf(seeded));
    toMorning(bob);
    bob.sees(part("Dailies"));
    openStudio(ann);
    toPeriod(ann, monthCaptionOf(seeded));
    ann.doubleClick(exactly("Launch").in("KVCalendar"));
    ann.click("Delete");
    ann.sees("Delete attached Folder to this Project Calendar?");
    // "No" keeps the folder; the bar and the events of the project's calendar go all the same.
    ann.click("No");
    ann.seesNo(exactly("Launch").in("KVCalendar"));
    bob.seesNo(part("Dailies"));

    // The project is still among the files.
    ann.click("FILES");
    ann.sees(exactly("Launch"));
}

TEST_F(CalendarJourney, ACrowdedDayOpensUnderItsLabelAndTheAgendaKeepsTomorrowOpen) {
    ServiceClient owner{service, team.a};
    const Date today = midMonth();
    const Date tomorrow = today.plusDays(1);
    Value events = Value::list();
    // Two bars fit in a day of the month view.
    for (int hour = 8; hour < 11; ++hour)
        events.push(Value::record({{"title", concat("Take ", hour)},
                                   {"parentType", "project"},
                                   {"parentId", team.project},
                                   {"showInOther", "1"},
                                   {"color", 0xDCDCDC},
                                   {"startDate", tomorrow.plus(hour * MS_PER_HOUR).time()},
                                   {"endDate", tomorrow.plus((hour + 1) * MS_PER_HOUR).time()}}));
    owner.data("Service_Calendar.addTasks", {events});
    Client& ann = signIn(team.a);
    keepNoonOf(ann, today);
    openLaunch(ann);
    // The band of the crowded day, whose count stands at the foot of its cell, opens it in the day view.
    const Target band = exactly(DateUtils::getWeekDayNameFull(tomorrow.day())).near(concat(tomorrow.date()));
    const Rect more = ann.boundsOf(exactly("+1"));
    const Rect label = ann.boundsOf(band);
    // The count must lie in the same column, with its centre at most one label width from the
    // label's, and further down than the label.
    EXPECT_NEAR(more.center().x, label.center().x, label.width);
    EXPECT_GT(more.y, label.y);
    ann.click(band);
    ann.sees(
        exactly(concat(DateUtils::getMonthName(tomorrow.month()), " ", tomorrow.date(), " ", tomorrow.fullYear())));
    toMorning(ann);
    ann.sees(part("Take 10"));
    ann.screenshot("calendar-crowded-day");

    ann.click("Agenda");
    ann.click(exactly("Today").nth(1));
    // The text is matched as the page spells it. The point is given in fractions of the label's
    // size: a third of its width to the left of it, at half its height.
    ann.click(exactly("Tommorow").at(-0.33, 0.5));
    ann.sees(part("Take 8"));
    // Going forward and back with no further click on the section shows that it is still open by
    // itself.
    ann.click(icon("CALENDAR_NEXT"));
    ann.click(icon("CALENDAR_PREVIOUS"));
    ann.sees(part("Take 8"));
    ann.screenshot("calendar-agenda-tomorrow");
}

TEST_F(CalendarJourney, APenStrokeAndANoteStayWithTheirMonthForBothAndTheExportLeavesThemOut) {
    ServiceClient owner{service, team.a};
    const double today = accountToday().time();
    // The record places the workspace on the calendar of Ann's account, which gives the "Studio"
    // entry that both clients open below.
    const Value calendar = Value::record({{"title", "Studio"},
                                          {"parentType", "account"},
                                          {"parentId", team.a.account},
                                          {"targetType", "company"},
                                          {"targetId", team.company},
                                          {"isFolder", 1},
                                          {"showInOther", "0"}});
    const Value event = Value::record({{"title", "Dailies"},
                                       {"parentType", "company"},
                                       {"parentId", team.company},
                                       {"showInOther", "0"},
                                       {"color", 0xDCDCDC},
                                       {"startDate", today + 10 * MS_PER_HOUR},
                                       {"endDate", today + 11 * MS_PER_HOUR}});
    owner.data("Service_Calendar.addTasks", {Value::list({calendar, event})});
    // The workspace's calendar also has a tile of that name on the overview.
    const auto openStudioCalendar = [](Client& client) {
        client.click("CALENDAR");
        client.click(tip("Open Navigation").nth(1));
        client.click("Ann's account");
        client.click(exactly("Studio").in("DataMenu"));
        client.sees("Today");
    };
    Client& ann = signIn(team.a);
    Client& bob = signIn(team.b);
    openStudioCalendar(ann);
    openStudioCalendar(bob);
    // Kept as text so that Bob can be brought back to the same month after his restart.
    const std::string month = periodCaption(ann);
    toPeriod(bob, month);
    // Halfway along the line drawn below, which runs from 0.2 to 0.6 of the width at the same
    // height, so the pen must pass over it.
    const Target stroke = ofClass("KVCalendar").at(0.4, 0.55);
    // Taken before anything is drawn; the stroke is later recognised by the colour at this point
    // no longer resembling it.
    const Color ground = bob.colorAt(stroke);

    ann.click(tip("Pen"));
    ann.drag(ofClass("KVCalendar").at(0.2, 0.55), ofClass("KVCalendar").at(0.6, 0.55));
    ann.click(tip("Text"));
    ann.click(ofClass("KVCalendar").at(0.3, 0.3));
    ann.type("Call the crew");
    // Choosing another tool leaves the text, and the clock is then moved on before the picture and
    // the pen's colour are taken.
    ann.click(tip("Pen"));
    ann.advanceClock(2000);
    ann.screenshot("calendar-board-drawn");
    const Color pen = ann.colorAt(stroke);

    // The note is found as an element of the page, but the stroke has none to look for, so it is
    // known by its colour.
    const auto seesTheMarkup = [&](Client& client) {
        client.sees(ofClass("NoteTool"));
        client.waitUntil([&] { return !looksLike(client.colorAt(stroke), ground); }, "the stroke");
    };
    seesTheMarkup(bob);
    bob.screenshot("calendar-board-live");
    bob.click(icon("CALENDAR_NEXT"));
    bob.advanceClock(1000);
    bob.seesNo(ofClass("NoteTool"));

    // After a restart Bob's page starts anew, so what he sees now was kept by the service and not
    // just passed on while he was looking.
    bob.restart();
    signIn(bob, team.b);
    openStudioCalendar(bob);
    toPeriod(bob, month);
    seesTheMarkup(bob);

    const std::string saved = folder / "Studio.pdf";
    ann.click(exactly("Ann's account").in("DataMenu"));
    ann.sees(tip("Back to Account"));
    ann.click(tip("Download"));
    ann.click(named("modeMarker"));
    ann.click(named("btnAction"));
    ann.advanceClock(2000);
    ann.sees(exactly("Complete"));
    ann.screenshot("calendar-export-complete");
    // The answer to the file dialog must be ready before "Save" asks for it.
    ann.willChoose({saved});
    ann.click(exactly("Save"));
    ann.waitUntil([&] { return std::filesystem::exists(saved); }, "the saved document");
    // The word boundary makes this exactly one page; without it, 10 or 12 would match as well.
    EXPECT_THAT(outputOf("pdfinfo", {QString::fromStdString(saved)}), ContainsRegex("Pages: +1\\b"));
    const QImage page = renderedPage(saved);
    // The caption of the month that Bob shows, such as "December 2026".
    const std::vector<std::string> shown = bob.texts();
    // The whole text must be a capitalised word, a space and four digits, which "Today" or "Week"
    // is not.
    const auto caption = std::ranges::find_if(
        shown, [](const std::string& text) { return std::regex_match(text, std::regex("[A-Z][a-z]+ [0-9]{4}")); });
    // Must stop the test here, since the iterator is dereferenced next.
    ASSERT_NE(caption, shown.end());
    EXPECT_THAT(outputOf("pdftotext", {QString::fromStdString(saved), "-"}), HasSubstr(*caption))
        << "the month's caption";
    // The caption found in the document shows that the month was printed, so the absence of the
    // pen's colour is not that of a blank page.
    EXPECT_FALSE(shows(page, [&](Color color) { return looksLike(color, pen); })) << "the stroke";
}

} // namespace
} // namespace qb::test
