/*
 * Checks how ModuleManager fills the tabs of a ModulesTabulator: which page factory it calls for a
 * module type and location, when it keeps a page instead, and which tab ends up selected. start()
 * hands it a tabulator and the factories from pages(), which count their calls in `made`. The
 * tests then call newModule() or dispatch events, and read the tabs back through kindOf() and
 * pageOf(). The manager's state is static, so init() must come before newModule(), and TearDown()
 * closes the manager and resets both switches.
 */
#include "base/messenger.h"
#include "features/navigator/modules_tabulator.h"
#include "features/workplace/module_manager.h"
#include "features/workplace/module_pages.h"
#include "features/workplace/place_page.h"
#include "model/events/service_status_event.h"
#include "model/places/account.h"
#include "model/places/company.h"
#include "model/places/project.h"
#include "model/places/task.h"
#include "model/users/user.h"
#include "model/users/user_info.h"
#include "support/ui_fixture.h"

#include <gmock/gmock.h>
#include <stdexcept>

namespace qb {
namespace {

using namespace testing;

/// A page that says what it was made as.
struct NamedPage : TabContent {
    explicit NamedPage(std::string kind) : kind(std::move(kind)) {}
    std::string kind;
};

/// A calendar or activity page that counts how often it is built and told the place.
struct CountingPage : PlacePage {
    explicit CountingPage(std::string kind) : kind(std::move(kind)) {}
    void create() override { ++creates; }
    void changeLocation(const Selection&) override { ++locations; }

    std::string kind;
    // Counts the builds of this one object, while `made` in the fixture counts the objects
    // themselves.
    int creates = 0;
    int locations = 0;
};

class ModuleManagerTest : public test::UiFixture {
protected:
    // The thumbnails are the files page of a place unless a files page has been switched to the list.
    ModuleManagerTest() { ModuleManager::setUseFiles(false); }

    void TearDown() override {
        // The switches outlive a session.
        if (ModuleManager::tablulator())
            ModuleManager::setUseGantt(false);
        // The last test has closed the manager already, so this can be a second close().
        ModuleManager::close();
        ModuleManager::setUseFiles(false);
        UiFixture::TearDown();
    }

    // A type named in `excluded` gets no tab. The tabulator has to exist before init(), which
    // takes it together with the factories.
    void start(std::vector<std::string> excluded = {}) {
        tabs = add<ModulesTabulator>(std::move(excluded), 1000, 700);
        ModuleManager::init(tabs, pages());
    }

    // Each factory counts under the same name that its page carries, so a test can tell a page
    // built anew from one that was kept.
    ModulePages pages() {
        // Accepts and ignores whatever arguments come, so one lambda fits factories with different
        // signatures.
        const auto named = [this](const char* kind) {
            return [this, kind](const auto&...) -> Ref<TabContent> {
                ++made[kind];
                return make<NamedPage>(kind);
            };
        };
        // These factories get no location; the page hears of a new place through changeLocation().
        const auto counting = [this](const char* kind) {
            return [this, kind]() -> Ref<PlacePage> {
                ++made[kind];
                return make<CountingPage>(kind);
            };
        };
        ModulePages pages;
        pages.blog = named("file page");
        pages.files = named("file list");
        pages.thumbsGallery = named("thumbnails");
        pages.blogCap = named("placeholder");
        pages.calendars = counting("calendars");
        pages.calendar = counting("calendar view");
        pages.gantt = counting("gantt");
        pages.activity = counting("activity");
        pages.accounts = named("settings");
        pages.blackboard = named("blackboard");
        pages.desktop = named("desktop");
        return pages;
    }

    // The type must have a tab, because the index is dereferenced unchecked.
    Ref<TabContent> pageOf(const char* type) const { return tabs->getContentByIndex(*tabs->getIndexByType(type)); }
    std::string kindOf(const char* type) const {
        const Ref<TabContent> page = pageOf(type);
        if (const auto named = page.as<NamedPage>())
            return named->kind;
        // pages() makes only two kinds of page, so one that is not a NamedPage is a CountingPage.
        // A tab without a page reads as an empty string.
        return page ? page.as<CountingPage>()->kind : "";
    }

    Ref<TabContent> calendarPage() const { return pageOf(ModuleType::CALENDAR); }

    Ref<Account> account = make<Account>(Value::record({{"id", 1}, {"name", "Acme"}, {"role", "owner"}}));
    Ref<Company> studio = make<Company>(Value::record({{"id", 2}, {"name", "Studio"}, {"accountId", 1}}));
    Ref<Company> lab = make<Company>(Value::record({{"id", 3}, {"name", "Lab"}, {"accountId", 1}}));
    Ref<Project> launch = make<Project>(Value::record({{"id", 4}, {"name", "Launch"}, {"companyId", 2}}));
    Ref<Task> file = make<Task>(Value::record({{"id", 5}, {"name", "cut.mov"}}));
    Ref<ModulesTabulator> tabs;
    // Reading a kind that was never made gives 0, since the map's operator[] inserts a zero.
    std::map<std::string, int> made;
};

TEST_F(ModuleManagerTest, APlaceGetsANewFilesPageEachTimeAndItsOtherPagesOnce) {
    start();
    ModuleManager::newModule(ModuleType::BLOG, {account, studio, launch});
    EXPECT_EQ(kindOf(ModuleType::BLOG), "thumbnails");
    EXPECT_EQ(kindOf(ModuleType::ACTIVITY), "activity");
    EXPECT_EQ(kindOf(ModuleType::CALENDAR), "calendar view");
    EXPECT_EQ(ModuleManager::getSelectedModuleType(), ModuleType::BLOG);
    const Ref<TabContent> view = calendarPage();

    // Moves from a project to another company: the thumbnails are made a second time, while the
    // calendar view stays the same object, with one create() and one changeLocation() over both
    // places.
    ModuleManager::newModule(ModuleType::BLOG, {account, lab});
    EXPECT_EQ(made["thumbnails"], 2);
    EXPECT_EQ(made["activity"], 1);
    EXPECT_EQ(calendarPage(), view);
    EXPECT_EQ(view.as<CountingPage>()->creates, 1);
    EXPECT_EQ(view.as<CountingPage>()->locations, 1);
}

TEST_F(ModuleManagerTest, AFileIsShownAndSelectedAndLeavesThePlacesPagesAlone) {
    start();
    ModuleManager::newModule(ModuleType::BLOG, {account, studio});
    // Leaves the files tab, so that the later check proves that the file's arrival selects it
    // again.
    tabs->setSelectedIndex(*tabs->getIndexByType(ModuleType::ACTIVITY));
    const Ref<TabContent> activity = pageOf(ModuleType::ACTIVITY);

    // A location with nothing but a task counts as a file and gets the file page.
    ModuleManager::newModule(ModuleType::BLOG, {.task = file}, false);
    EXPECT_EQ(kindOf(ModuleType::BLOG), "file page");
    EXPECT_EQ(ModuleManager::getSelectedModuleType(), ModuleType::BLOG);
    EXPECT_EQ(pageOf(ModuleType::ACTIVITY), activity);
    EXPECT_EQ(kindOf(ModuleType::CALENDAR), "calendar view");
    EXPECT_TRUE(ModuleManager::lastData().isFile());
}

TEST_F(ModuleManagerTest, TheCalendarPagesAreKeptAndBuiltAgainWhenTheyComeBack) {
    start();
    ModuleManager::newModule(ModuleType::CALENDAR, {account, studio});
    const Ref<TabContent> view = calendarPage();
    // An account alone has a different calendar page from a company, so this takes the view off
    // its tab without discarding it.
    ModuleManager::newModule(ModuleType::CALENDAR, {account});
    EXPECT_EQ(kindOf(ModuleType::CALENDAR), "calendars");
    ModuleManager::newModule(ModuleType::CALENDAR, {account, lab});
    EXPECT_EQ(calendarPage(), view);
    // One object, built twice: once at first and again on its return. A page's create() must
    // therefore bear being repeated.
    EXPECT_EQ(view.as<CountingPage>()->creates, 2);
    EXPECT_EQ(made["calendar view"], 1);
    EXPECT_EQ(made["calendars"], 1);

    // Asked for under the calendar type, a file puts thumbnails on that tab. Asked for under the
    // files type, as in the test before, it leaves the calendar view there.
    ModuleManager::newModule(ModuleType::CALENDAR, {.task = file});
    EXPECT_EQ(kindOf(ModuleType::CALENDAR), "thumbnails");
}

TEST_F(ModuleManagerTest, TheGanttTakesTheCalendarsPlaceAtThePagesRequestAndGivesItBack) {
    start();
    ModuleManager::newModule(ModuleType::CALENDAR, {account, studio});
    const Ref<TabContent> view = calendarPage();
    // The page itself asks for the switch by an event, so the manager has to listen to the pages
    // it shows.
    view->dispatchEvent(PlacePage::CHANGE_MODULE, PlacePage::CalendarKind::CALENDAR_GANTT);
    EXPECT_TRUE(ModuleManager::useGantt());
    EXPECT_EQ(kindOf(ModuleType::CALENDAR), "gantt");
    EXPECT_EQ(ModuleManager::getSelectedModuleType(), ModuleType::CALENDAR);

    // calendarPage() looks the tab up anew, so this request comes from the gantt page. The answer
    // is the kept view, not a new one.
    calendarPage()->dispatchEvent(PlacePage::CHANGE_MODULE, PlacePage::CalendarKind::CALENDAR_CALENDAR);
    EXPECT_FALSE(ModuleManager::useGantt());
    EXPECT_EQ(calendarPage(), view);
    EXPECT_EQ(made["gantt"], 1);
}

TEST_F(ModuleManagerTest, TheLeadersSwitchesGoOutAndAFollowerTakesThemWithoutAnEcho) {
    start();
    std::vector<Value> sent;
    Messenger::addEventListener(ServiceStatusEvent::OUTGOING_LEADER_ACTIVITY, tabs.get(),
                                [&](const Value& record) { sent.push_back(record); });
    const Ref<User> me = User::bare(7, 0);
    UserInfo::setUser(me);
    ModuleManager::newModule(ModuleType::BLOG, {account, studio});
    // Sent before the user leads, this switches the chart but must not go out; the first record in
    // `sent` is therefore the later useGantt false.
    calendarPage()->dispatchEvent(PlacePage::CHANGE_MODULE, PlacePage::CalendarKind::CALENDAR_GANTT);
    me->setIsConferenceLeader(true);
    calendarPage()->dispatchEvent(PlacePage::CHANGE_MODULE, PlacePage::CalendarKind::CALENDAR_CALENDAR);
    ModuleManager::setUseFiles(true);
    EXPECT_THAT(sent, ElementsAre(Value::record({{"useGantt", false}}), Value::record({{"useFiles", true}})));

    me->setIsConferenceLeader(false);
    // An incoming record is wrapped under "data", unlike the bare records that go out.
    const auto follow = [](const Value& record) {
        Messenger::dispatchEvent(ServiceStatusEvent::INCOMING_LEADER_ACTIVITY, Value::record({{"data", record}}));
    };
    // Following a switch also selects the tab it concerns: the calendar for useGantt, the files
    // for useFiles.
    follow(Value::record({{"useGantt", true}}));
    EXPECT_EQ(kindOf(ModuleType::CALENDAR), "gantt");
    EXPECT_EQ(ModuleManager::getSelectedModuleType(), ModuleType::CALENDAR);
    follow(Value::record({{"useFiles", true}}));
    EXPECT_EQ(kindOf(ModuleType::BLOG), "file list");
    EXPECT_EQ(ModuleManager::getSelectedModuleType(), ModuleType::BLOG);
    // A record with neither switch must not build the file list again, and none of the three
    // followed records may add to the two sent before.
    follow(Value::record({{"zoom", 2}}));
    EXPECT_EQ(made["file list"], 1);
    EXPECT_EQ(sent.size(), 2u);
    // The user is held statically and would otherwise still be set in the next test.
    UserInfo::setUser(nullptr);
}

TEST_F(ModuleManagerTest, WhatTheFilesTabShowsDependsOnWhatIsThereToList) {
    start();
    // A file outranks the switch: the last row has useFiles on and still gets the file page. The
    // fourth row names a place without stating notEmpty and gets the list like the third.
    const struct {
        ModuleLocation location;
        bool useFiles;
        const char* kind;
    } cases[] = {
        {{.notEmpty = false}, false, "placeholder"}, {{.notEmpty = true}, false, "thumbnails"},
        {{.notEmpty = true}, true, "file list"},     {{account, studio, launch}, true, "file list"},
        {{.task = file}, true, "file page"},
    };
    for (const auto& [location, useFiles, kind] : cases) {
        // Set before newModule(), so that the page is chosen under this row's switch.
        ModuleManager::setUseFiles(useFiles);
        ModuleManager::newModule(ModuleType::BLOG, location);
        EXPECT_EQ(kindOf(ModuleType::BLOG), kind);
    }
}

TEST_F(ModuleManagerTest, OnlyTheThreePlacePagesChangeTheLastLocation) {
    start();
    ModuleManager::newModule(ModuleType::BLOG, {account, studio});
    ModuleManager::newModule(ModuleType::ACCOUNTS);
    // Passing false leaves the settings tab selected, whereas a file is selected in spite of it.
    // Neither this empty location nor the default one above may replace the company in lastData().
    ModuleManager::newModule(ModuleType::BLACKBOARD, {}, false);
    EXPECT_EQ(kindOf(ModuleType::ACCOUNTS), "settings");
    EXPECT_EQ(ModuleManager::getSelectedModuleType(), ModuleType::ACCOUNTS);
    EXPECT_EQ(ModuleManager::lastData(), (ModuleLocation{account, studio}));
}

TEST_F(ModuleManagerTest, ATypeWithoutATabIsIgnoredAndNothingWorksBeforeInitOrAfterClose) {
    // Runs before start(), while there is no manager yet.
    EXPECT_THAT([] { ModuleManager::newModule(ModuleType::BLOG); },
                ThrowsMessage<std::logic_error>("ModuleManager must be initialized."));
    start({ModuleType::ACCOUNTS});
    ModuleManager::newModule(ModuleType::ACCOUNTS);
    ModuleManager::newModule("unknown");
    // Without a tab the factory is not even called, and the selection stays on the files tab,
    // where it is after init().
    EXPECT_EQ(made["settings"], 0);
    EXPECT_EQ(ModuleManager::getSelectedModuleType(), ModuleType::BLOG);

    ModuleManager::close();
    EXPECT_FALSE(ModuleManager::tablulator());
    EXPECT_THAT([] { ModuleManager::initModules({ModuleType::BLOG}); },
                ThrowsMessage<std::logic_error>("ModuleManager must be initialized."));
}

} // namespace
} // namespace qb
