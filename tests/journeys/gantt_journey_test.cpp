// The gantt of a workspace: entries added, moved, linked and deleted by one user reach the others while they look, and
// a conference's leader drives what the members see.
#include "base/lists.h"
#include "base/text.h"
#include "journeys/contact_steps.h"
#include "journeys/gantt_bar.h"
#include "journeys/navigation_steps.h"
#include "service/store/database.h"
#include "support/journey.h"
#include "support/service_client.h"

#include <algorithm>
#include <cmath>

namespace qb::test {
namespace {

/// The leader's view leaves this long after his last change.
constexpr double RELAY_PAUSE = 500;

struct GanttJourney : Journey, ContactSteps {
    GanttJourney() {
        service.db().run("UPDATE companies SET is_calendar = 1 WHERE id = ?", team.company);
        service.db().run("UPDATE projects SET is_calendar = 1 WHERE id = ?", team.project);
        addGanttBar(service, team);
    }

    Team team = service.addTeam();

    /// Two all-day tasks of the project, on Monday and on Wednesday of this week.
    void addTasks() {
        ServiceClient owner{service, team.a};
        const Date now = Date::now();
        const double monday = Date::local(now.fullYear(), now.month(), now.date() - (now.day() + 6) % 7).time();
        const auto task = [&](const std::string& title, int day) {
            return Value::record({{"title", title},
                                  {"parentType", "project"},
                                  {"parentId", team.project},
                                  {"showInOther", "2"},
                                  {"allday", true},
                                  {"color", 0xF1A648},
                                  {"startDate", monday + day * MS_PER_DAY},
                                  {"endDate", monday + (day + 1) * MS_PER_DAY - 1}});
        };
        owner.data("Service_Calendar.addTasks", {Value::list({task("Storyboard", 0), task("Animatic", 2)})});
    }

    /// The lower row of the timeline's header, left to right, each unit with where it stands. The upper row's
    /// captions would be cut short on a narrower screen.
    static std::vector<ShownText> headerUnits(Client& client) {
        constexpr double ROW = 25;
        const double top = client.boundsOf(ofClass("GanttCalendarDragAndDrop")).y;
        // The toolbar's last button ends where the timeline does.
        const Rect end = client.boundsOf(tip("Zoom out"));
        const Rect percent = client.boundsOf(exactly("Percent"));
        std::vector<ShownText> units;
        for (ShownText& shown : client.shownTexts())
            if (shown.bounds.x > percent.right() && shown.bounds.x < end.right() && shown.bounds.y >= top + ROW &&
                shown.bounds.y <= top + 2 * ROW)
                units.push_back(std::move(shown));
        return units;
    }

    /// Whether a view shows the first units of the leader's where his does. Pages of different widths that begin at
    /// the same moment may draw it some pixels apart, so that the unit at the left edge keeps its letter on one page
    /// and is cut short of it on the other: the leader's first unit is passed over.
    static bool showsTheUnitsOf(const std::vector<ShownText>& view, const std::vector<ShownText>& leaders) {
        constexpr std::size_t COMPARED = 4;
        // Well under the width of a unit.
        constexpr double NEARBY = 8;
        if (leaders.size() <= COMPARED)
            return false;
        return std::all_of(leaders.begin() + 1, leaders.begin() + 1 + COMPARED, [&](const ShownText& unit) {
            return std::ranges::any_of(view, [&](const ShownText& shown) {
                return shown.text == unit.text && std::abs(shown.bounds.x - unit.bounds.x) <= NEARBY;
            });
        });
    }

    /// The activity of the workspace leads to its gantt, through the entry of the project's bar. The entry stays in
    /// the week's activity when a midnight passes after the bar was made.
    static void openGantt(Client& client) {
        client.click("ACTIVITY");
        NavigationSteps::toStudio(client);
        client.click(tip("Last 7 days"));
        client.click(part("New gantt: Launch"));
        client.sees("Project/Task name");
    }

    static Target row(std::string_view title) { return ganttRow(title); }

    /// A day on the week levels: the widest cell of the header's lower row, which the ends of the view may cut.
    static double dayWidth(Client& client) {
        const Target cells = ofClass("GanttCalendarTopPanelCell");
        std::vector<Rect> shown;
        for (int number = 1; number <= client.count(cells); ++number)
            shown.push_back(client.boundsOf(cells.nth(number)));
        const double lower = std::ranges::max(shown, {}, &Rect::y).y;
        double widest = 0;
        for (const Rect& cell : shown)
            if (cell.y == lower)
                widest = std::max(widest, cell.width);
        return widest;
    }

    /// The table's cells in the row of that title, from the name to the percent.
    static std::vector<std::string> rowTexts(Client& client, std::string_view title) {
        const Rect name = client.boundsOf(row(title));
        const Rect table = client.boundsOf(ofClass("GanttLeftPanel"));
        const Rect percent = client.boundsOf(exactly("Percent"));
        std::vector<std::string> cells;
        for (const auto& [bounds, text] : client.shownTexts())
            if (std::abs(bounds.y - name.y) <= 2 && bounds.x >= table.x && bounds.x <= percent.right())
                cells.push_back(text);
        return cells;
    }
};

TEST_F(GanttJourney, ATaskAddedToAProjectIsMovedProgressedAndRegroupedForTheOthers) {
    Client& ann = signIn(team.a);
    Client& bob = signIn(team.b);
    openGantt(ann);
    openGantt(bob);

    ann.click(ofClass("GanttCalendarDragAndDrop").at(0.5, 0.9));
    ann.advanceClock(CLICK_WINDOW);
    ann.click(icon("IMAGE_BTN_ADD_TASK"));
    ann.sees("Please select a project");
    ann.screenshot("gantt-select-a-project");
    ann.click("OK");

    addAllDayTaskToLaunch(ann, "Storyboard");
    bob.sees(row("Storyboard"));
    ann.screenshot("gantt-task-added");

    // Two days later: a day is a column of the week header.
    const std::vector<std::string> added = rowTexts(ann, "Storyboard");
    const double day = dayWidth(ann);
    const Rect bar = ann.boundsOf(ofClass("GanttCalendarTaskTool").nth(2));
    const Point grip{bar.x + bar.width / 2, bar.y + bar.height / 2};
    ann.drag(grip, Point{grip.x + 2 * day, grip.y});
    ann.press(exactly("0%").nth(2));
    ann.release();
    ann.click(exactly("50%"));
    ann.seesCount(exactly("50%").in("GanttLeftPanel"), 2);
    ann.screenshot("gantt-task-moved");

    const std::vector<std::string> moved = rowTexts(ann, "Storyboard");
    EXPECT_NE(moved, added);
    EXPECT_THAT(moved, testing::Contains("50%"));
    // Name, duration, start, finish and percent: dropped on a day, the all-day task begins and ends on that day.
    ASSERT_EQ(moved.size(), 5u);
    EXPECT_NE(moved[2], added[2]);
    EXPECT_EQ(moved[2], moved[3]);
    EXPECT_EQ(moved[1], added[1]);
    bob.waitUntil([&] { return rowTexts(bob, "Storyboard") == moved; }, "Bob's row as Ann's");
    bob.screenshot("gantt-task-followed");

    // Out of the project, above the first row: Bob's chart moves it too.
    const Rect first = ann.boundsOf(row("Launch"));
    ann.drag(row("Storyboard"), Point{first.x + first.width / 2, first.y - 6});
    ann.waitUntil([&] { return ann.boundsOf(row("Storyboard")).y < ann.boundsOf(row("Launch")).y; },
                  "Storyboard first");
    bob.waitUntil([&] { return bob.boundsOf(row("Storyboard")).y < bob.boundsOf(row("Launch")).y; },
                  "Storyboard first");
}

// A new milestone takes its row between the others, and the order of the whole tree is saved: the others hear of
// every row whose place changed, so that their table lists the rows as the author's does.
TEST_F(GanttJourney, ANewMilestoneStandsInTheSameRowForTheOthers) {
    addTasks();
    Client& ann = signIn(team.a);
    Client& bob = signIn(team.b);
    openGantt(ann);
    openGantt(bob);
    ann.click(row("Launch"));
    ann.advanceClock(CLICK_WINDOW);
    ann.click(icon("IMAGE_BTN_ADD_MILESTONE"));
    ann.sees("Add Milestone");
    ann.fill("Untitled milestone", "Lock");
    ann.click("Add");
    const auto order = [](Client& client) {
        std::vector<std::pair<double, std::string>> rows;
        for (const char* title : {"Animatic", "Lock", "Storyboard"})
            rows.emplace_back(client.boundsOf(row(title)).y, title);
        std::ranges::sort(rows);
        return mapped(rows, [](const auto& each) { return each.second; });
    };
    const std::vector<std::string> expected{"Storyboard", "Lock", "Animatic"};
    ann.waitUntil([&] { return order(ann) == expected; }, "the milestone after the bar's first row");
    bob.waitUntil([&] { return order(bob) == expected; }, "Bob's rows in Ann's order");
}

TEST_F(GanttJourney, ALinkSurvivesARestartAndADeletedBarLeavesItsFolder) {
    addTasks();
    Client& ann = signIn(team.a);
    openGantt(ann);
    // A press on the bar's name shows its whole span.
    ann.click(row("Launch"));
    ann.advanceClock(CLICK_WINDOW);
    const Rect from = ann.boundsOf(ofClass("GanttCalendarTaskTool").nth(2));
    const Rect to = ann.boundsOf(ofClass("GanttCalendarTaskTool").nth(3));
    ann.drag(Point{from.x + from.width / 2, from.y + from.height / 2},
             Point{to.x + to.width / 2, to.y + to.height / 2});
    ann.sees(ofClass("LinkLine"));
    ann.screenshot("gantt-linked");

    ann.restart();
    // Her device's clock has passed a midnight meanwhile, so the bar was made the day before.
    ann.run(concat("now ", Date::now().time() + MS_PER_DAY));
    signIn(ann, team.a);
    openGantt(ann);
    ann.click(row("Launch"));
    ann.advanceClock(CLICK_WINDOW);
    ann.sees(ofClass("LinkLine"));

    ann.click(icon("TRASH_ICON"));
    ann.seesNo("Delete");
    ann.click(row("Launch"));
    ann.advanceClock(CLICK_WINDOW);
    ann.click("Delete");
    ann.sees("Delete attached Folder to this Project Calendar?");
    ann.screenshot("gantt-folder-question");
    ann.click("No");
    ann.seesNo(row("Launch"));
    ann.seesNo(row("Storyboard"));
    ann.click("FILES");
    ann.sees(exactly("Launch").in("DataMenu"));

    // The switch of either toolbar leads to the other view of the place.
    ann.click("CALENDAR");
    ann.click(tip("Calendar"));
    ann.seesNo("Project/Task name");
    ann.click(tip("Gantt"));
    ann.sees("Project/Task name");
}

TEST_F(GanttJourney, TheMembersGanttFollowsTheLeaderAndOnlyShowsWhoDrives) {
    Client& ann = signIn(team.a);
    Client& bob = signIn(team.b);
    openGantt(ann);
    openGantt(bob);
    call(ann, bob, "Bob");
    drive(ann, {&bob});
    bob.advanceClock(5000);

    // Bob's own view is read before Ann moves hers: her client's clock runs, so her view may reach him at any time
    // after the pause.
    const std::vector<ShownText> his = headerUnits(bob);
    ann.click(tip("Zoom out"));
    ann.click(tip("Zoom out"));
    const Rect header = ann.boundsOf(ofClass("GanttCalendarTopPanelCell"));
    ann.drag(Point{header.x + header.width / 2, header.y + 5}, Point{header.x + header.width / 2 - 150, header.y + 5});
    const std::vector<ShownText> shown = headerUnits(ann);
    ASSERT_TRUE(showsTheUnitsOf(shown, shown));
    EXPECT_FALSE(showsTheUnitsOf(his, shown));
    ann.advanceClock(RELAY_PAUSE);
    bob.waitUntil([&] { return showsTheUnitsOf(headerUnits(bob), shown); }, "Ann's view");
    ann.screenshot("gantt-leader");
    bob.screenshot("gantt-follower");

    // The page is covered while Ann drives: a click reaches only the cover, on the chart as on its tools.
    bob.seesNo(part("is driving conference."));
    bob.click(ofClass("GanttCalendarDragAndDrop").at(0.5, 0.5).anyway());
    bob.sees(part("is driving conference."));
    bob.click(tip("Zoom out").anyway());
    bob.click(tip("Today").anyway());
    bob.press(row("Launch").anyway());
    bob.release();
    bob.advanceClock(CLICK_WINDOW);
    EXPECT_TRUE(showsTheUnitsOf(headerUnits(bob), shown));
}

} // namespace
} // namespace qb::test
