/*
 * Drives the tab control, its leader and member messages and the collapsed column of places on a
 * test stage, by clicks and by events sent through Messenger. Most tests share one fixture: five
 * tabs, a signed-in user and a list of strings to which listeners append what they hear. A test
 * acts, then compares that list or the selected index with what it expects. User, selection and
 * the TabLeadership callbacks are static, so the fixture clears them when it ends.
 */
#include "base/lists.h"
#include "base/messenger.h"
#include "model/events/data_menu_event.h"
#include "model/events/service_status_event.h"
#include "model/places/account.h"
#include "model/places/company.h"
#include "model/places/project.h"
#include "model/users/user.h"
#include "model/users/user_info.h"
#include "support/ui_fixture.h"
#include "ui/controls/tabs/i_calendar_page.h"
#include "ui/controls/tabs/om_panel.h"
#include "ui/controls/tabs/om_panel_renderer.h"
#include "ui/controls/tabs/tab_leadership.h"
#include "ui/controls/tabs/tabulator.h"
#include "ui/core/text_field.h"

namespace qb {
namespace {

using testing::ElementsAre;
using ToolkitJourney = test::UiFixture;

// The column test looks this name up character for character, so it passes only if the markup is
// shown as text.
const std::string HOSTILE_NAME = "<b>x</b> & <img src=\"/etc/passwd\">";

// Counts its closings, so a test can tell a page closed once from one closed twice or not at all.
struct Page : TabContent {
    void close() override { ++closings; }
    int closings = 0;
};

// Being an ICalendarPage too, it makes the announcement of its tab carry a calendar type; a tab
// without such a page is heard with null.
struct CalendarPage : TabContent, ICalendarPage {
    std::string calendarType() const override { return "type_week"; }
};

Selection workspaceSelection() {
    return {make<Account>(Value::record({{"id", 1}, {"name", "Studio"}})),
            make<Company>(Value::record({{"id", 2}, {"name", HOSTILE_NAME}}))};
}

class Tabs : public test::UiFixture {
protected:
    // The order of the tabs fixes the indices the tests use: FILES is 1, BLACKBOARD 3, CALENDAR 4.
    Tabs() {
        UserInfo::setUser(make<User>(Value::record({{"id", 7}})));
        for (const char* label : {"ACTIVITY", "FILES", "DESKTOP", "BLACKBOARD"})
            tabs->addTab({label});
        tabs->addTab({"CALENDAR"}, make<CalendarPage>());
        Messenger::addEventListener(ServiceStatusEvent::OUTGOING_LEADER_ACTIVITY, &scene(), [this](const Value& sent) {
            heard.push_back(sent["tabName"].text() + " " + sent["calendarType"].toString());
        });
    }
    // askToLead may hold a lambda that captures this fixture, so it must not outlive it.
    ~Tabs() override {
        UserInfo::setUser({});
        Selection::setCurrent({});
        TabLeadership::conferenceHasMembers = {};
        TabLeadership::askToLead = {};
    }

    template <class Payload> void record(EventName<Payload> name) {
        Messenger::addEventListener(name, &scene(), [this, name] { heard.emplace_back(name.text); });
    }
    static void leaderShows(const std::string& name) {
        Messenger::dispatchEvent(ServiceStatusEvent::INCOMING_LEADER_ACTIVITY,
                                 Value::record({{"data", Value::record({{"tabName", name}})}}));
    }

    Ref<Tabulator> tabs = add<Tabulator>(600, 300);
    std::vector<std::string> heard;
};

TEST_F(ToolkitJourney, TabNavigatorSwitchesReplacesAndClosesItsPages) {
    const auto tabs = add<Tabulator>(600, 300);
    const auto first = make<Page>(), second = make<Page>(), replacement = make<Page>();
    const auto a = tabs->addTab({"A"}, first);
    const auto b = tabs->addTab({"<b>B</b>"}, second);
    EXPECT_TRUE(first->active() && first->stage());

    clickOn("<b>B</b>");
    EXPECT_FALSE(first->active() || first->stage());
    // The page gets the 600 by 300 of the control less 6 in width and 56 in height.
    EXPECT_EQ(second->width(), 594);
    EXPECT_EQ(second->height(), 244);

    tabs->setContentByTab(b, replacement);
    EXPECT_EQ(second->closings, 1);
    EXPECT_TRUE(replacement->active() && !second->active());

    // The selected tab stays the same one; its index falls from 1 to 0 because the tab before it
    // goes.
    tabs->removeTab(a);
    EXPECT_EQ(first->closings, 1);
    EXPECT_EQ(tabs->selectedIndex(), 0);
    EXPECT_EQ(tabs->availableTabsWidth(), 500);
    tabs->removeTab(b);
    EXPECT_EQ(tabs->selectedIndex(), -1);
    EXPECT_FALSE(replacement->active() || replacement->stage());
}

TEST_F(Tabs, AMemberFollowsTheLeaderInSilence) {
    // Neither name is a tab of the fixture, yet the selection has to stand at FILES after both.
    leaderShows("SETTINGS");
    leaderShows("NOWHERE");
    EXPECT_EQ(tabs->selectedIndex(), 1);
    leaderShows("BLACKBOARD");
    EXPECT_EQ(tabs->selectedIndex(), 3);
    EXPECT_FALSE(find("BLACKBOARD"));
    // A member who echoed the leader's tab would be heard here as an outgoing announcement.
    EXPECT_TRUE(heard.empty());
}

TEST_F(Tabs, TheLeaderAnnouncesHisTabAndAgainForANewMember) {
    UserInfo::user()->setIsConferenceLeader(true);
    Selection::setCurrent(workspaceSelection());
    record(DataMenuEvent::CHANGE_SELECTED_COMPANY);
    clickOn("FILES");
    clickOn("CALENDAR");
    Messenger::dispatchEvent(TabLeadership::MEMBER_JOINED);
    // Two joins are sent but only one repeat of the calendar line is expected, because the second
    // comes after the closing.
    tabs->close();
    Messenger::dispatchEvent(TabLeadership::MEMBER_JOINED);
    EXPECT_THAT(heard, ElementsAre("FILES null", "CALENDAR type_week", "CALENDAR type_week", "changeSelectedCompany"));
}

// Three ways to the desktop start no vote or one: a click without members, a jump by name with
// members, and a click with members. Going back to FILES between them makes each a real change of
// tab.
TEST_F(Tabs, OnlyTheUsersPickOfTheDesktopInAConferenceStartsAVote) {
    TabLeadership::askToLead = [this] { heard.emplace_back("askToLead"); };
    clickOn("DESKTOP");
    clickOn("FILES");
    TabLeadership::conferenceHasMembers = [] { return true; };
    tabs->gotoTabByName("DESKTOP");
    clickOn("FILES");
    EXPECT_TRUE(heard.empty());
    clickOn("DESKTOP");
    EXPECT_THAT(heard, ElementsAre("askToLead"));
}

TEST_F(Tabs, TheCollapsedColumnAccentsTheNextLevelAndDropsFilesForCalendars) {
    const auto strip = addAt<OMPanel>({620, 0});
    strip->setSize(40, 604);
    const Selection selection = workspaceSelection();
    selection.company->setLevels({"show", "episodes", "shots"});
    Messenger::dispatchEvent(DataMenuEvent::CHANGE_SELECTED_COMPANY, selection);
    screenshot("tabs");

    strip->setType(OMPanel::Type::CALENDAR);
    const auto levels = findAll<OMPanelRenderer>();
    // Stops the test on a wrong count, since the lines below index into the list.
    ASSERT_THAT(mapped(levels, [](const auto& tab) { return tab->label(); }),
                ElementsAre("ACCOUNT: ", "SHOW", "EPISODES"));
    EXPECT_TRUE(find(HOSTILE_NAME));
    EXPECT_EQ(levels[1]->labelColor(), AppColors::GRAY_7);
    EXPECT_EQ(levels[2]->labelColor(), AppColors::SKY_BLUE);
    // Three headers of 200 with two gaps of 2 fill the height of 604, which puts the third at 404.
    EXPECT_EQ(levels[2]->y(), 404);
    // The name's glyphs stand clear of the caption's, and inside the header that clips them.
    const auto glyphs = [](const std::string& text, const DisplayObject& space) {
        const Rect field = find(text)->getBounds(&space);
        // Takes the gutter off both sides, because two text fields may overlap by their empty
        // margins while their letters do not.
        return Rect{field.x + TextField::GUTTER, field.y, field.width - 2 * TextField::GUTTER, field.height};
    };
    for (const auto& [level, caption, name] :
         {std::tuple{0, "ACCOUNT: ", "Studio"}, {1, "SHOW", HOSTILE_NAME.c_str()}}) {
        const DisplayObject& header = *levels[level];
        EXPECT_FALSE(glyphs(caption, header).intersects(glyphs(name, header))) << caption;
        EXPECT_GE(glyphs(name, header).x, 0) << caption;
        EXPECT_LE(glyphs(caption, header).right(), header.width()) << caption;
    }
}

TEST_F(Tabs, TheCollapsedColumnShowsARenameOfItsPlacesAtOnce) {
    const auto strip = addAt<OMPanel>({620, 0});
    strip->setSize(40, 604);
    Selection selection = workspaceSelection();
    selection.project = make<Project>(Value::record({{"id", 3}, {"name", "Trailer"}}));
    Messenger::dispatchEvent(DataMenuEvent::CHANGE_SELECTED_PROJECT, selection);
    // Without this, the later check that the old name is gone would prove nothing.
    ASSERT_TRUE(find("Trailer"));

    // Renames the very object the column was given, so only the message is left to make it show
    // the new name.
    selection.project->setName("Teaser");
    Messenger::dispatchEvent(DataMenuEvent::CHANGE_PROJECT, selection);
    EXPECT_TRUE(find("Teaser"));
    EXPECT_FALSE(find("Trailer"));
    // A change that carries an older selection leaves the shown places alone.
    selection.company->setName("Studio B");
    Messenger::dispatchEvent(DataMenuEvent::CHANGE_COMPANY, Selection{selection.account});
    // The message held only the account, so the new name comes from the company the column already
    // shows.
    EXPECT_TRUE(find("Studio B"));
    EXPECT_TRUE(find("Teaser"));
}

} // namespace
} // namespace qb
