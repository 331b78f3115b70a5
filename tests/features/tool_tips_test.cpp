/*
 * Opens four screens in turn and checks that a control found by its text shows a tip with that
 * same text. The fixture signs in and loads the calendar before the test body runs. The test then
 * walks a table that pairs the member function opening a screen with the tips expected there. A
 * screen is closed before the next one opens, and TearDown empties the static stores that the
 * sign-in filled.
 */
#include "base/event_loop.h"
#include "connections/amf_service.h"
#include "connections/service_manager.h"
#include "features/activity/activity_module.h"
#include "features/calendar/calendar_data_manager.h"
#include "features/calendar/view/calendar_up_panel.h"
#include "features/gantt/gantt_module.h"
#include "features/messenger/live_messenger.h"
#include "model/data_base.h"
#include "model/places/account.h"
#include "model/places/company.h"
#include "model/selection.h"
#include "support/service_process.h"
#include "support/signed_in_here.h"
#include "support/ui_fixture.h"
#include "ui/windows/window_manager.h"

#include <functional>

namespace qb {
namespace {

/// Ann signed in to the real service, with one screen at a time on the stage.
class ToolTips : public test::UiFixture {
protected:
    ToolTips() {
        test::signInHere(service, team.a);
        settle();
        // Must follow settle(): the calendar is read out of DataBase as it stands at this moment,
        // with no wait for a reply.
        CalendarDataManager::setCalendarTasks(DataBase::data()["calendar"]);
    }

    // These stores are static, so what stays in them would reach the next test of the same
    // process.
    void TearDown() override {
        WindowManager::removeAllWindows();
        Selection::setCurrent({});
        ServiceManager::closeService(Services::AMF);
        CalendarDataManager::clear();
        DataBase::clear();
        UiFixture::TearDown();
    }

    static void settle() {
        test::finishRemoteCalls();
        frames(2);
    }

public:
    // The openers are public because the test takes their addresses as &ToolTips::name, and a
    // class derived from the fixture may not form a pointer to a protected member through the
    // base's name.
    Ref<DisplayObject> messengerColumn() {
        const auto column = add<LiveMessenger>();
        column->setSize(210, 600);
        column->switchView(false);
        return column;
    }

    Ref<DisplayObject> ganttPage() {
        const auto page = add<GanttModule>();
        page->setSize(1100, 700);
        page->activate();
        const Ref<Company> studio = DataBase::getCompany(team.company);
        const Selection selection{.account = studio->account.lock(), .company = studio};
        Selection::setCurrent(selection);
        page->changeLocation(selection);
        return page;
    }

    Ref<DisplayObject> activityPage() {
        const auto page = add<ActivityModule>();
        page->setSize(1000, 600);
        page->activate();
        const Ref<Company> studio = DataBase::getCompany(team.company);
        page->changeLocation({.account = studio->account.lock(), .company = studio});
        return page;
    }

    Ref<DisplayObject> calendarToolbar() {
        const auto bar = add<CalendarUpPanel>();
        bar->setSize(1000, CalendarUpPanel::BAR_HEIGHT);
        return bar;
    }

protected:
    // close() belongs to the concrete types, hence the casts. The calendar toolbar matches none of
    // them and is only taken off the stage.
    static void closeScreen(const Ref<DisplayObject>& screen) {
        if (const auto column = screen.as<LiveMessenger>())
            column->close();
        if (const auto page = screen.as<GanttModule>())
            page->close();
        if (const auto page = screen.as<ActivityModule>())
            page->close();
        screen->removeFromParent();
        frames();
    }

    test::ServiceProcess service;
    // The initialiser calls into service, so service has to stay declared above it.
    test::Team team = service.addTeam();
};

// Every control that carries a tip shows it once the pointer rests on it.
TEST_F(ToolTips, TheToolsOfEachScreenShowTheirTips) {
    struct Case {
        const char* screen;
        std::function<Ref<DisplayObject>(ToolTips&)> open;
        std::vector<const char*> tips;
    };
    const Case cases[] = {
        {"messenger column", &ToolTips::messengerColumn, {"Call settings", "Blackboard"}},
        {"gantt page", &ToolTips::ganttPage, {"Back to Calendars", "Zoom in", "Today"}},
        {"activity page",
         &ToolTips::activityPage,
         {"Back to Workspaces", "Today", "Last 7 days", "Last 14 days", "Range", "Uploads and downloads"}},
        {"calendar toolbar", &ToolTips::calendarToolbar, {"Back to Calendars", "Gantt", "Calendar"}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.screen);
        const Ref<DisplayObject> screen = each.open(*this);
        settle();
        for (const char* tip : each.tips) {
            // Stops here when the control is missing, since tipOver() would have nothing to rest
            // the pointer on.
            ASSERT_TRUE(find(tip)) << tip;
            EXPECT_EQ(tipOver(tip), tip);
        }
        closeScreen(screen);
    }
}

} // namespace
} // namespace qb
