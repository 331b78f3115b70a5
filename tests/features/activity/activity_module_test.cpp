/*
 * Drives the activity page and its filter bar on a test stage, with the clock held at 15:00 on 28
 * December 2026 so that dates and labels can be checked to the letter. The fixture links one
 * account, one company, two projects and three files, registers the account and the company, and
 * activates the page. A test then moves the page with changeLocation, presses a filter by its name
 * or changes a file's upload status, and reads back the titles of the items on show. User, data
 * base, calendar data and image cache are static and outlive a test, so they are emptied again.
 */
#include "base/clock.h"
#include "base/messenger.h"
#include "features/activity/activity_module.h"
#include "features/activity/ui/activity_content_shower.h"
#include "features/activity/ui/activity_list_renderer.h"
#include "features/activity/ui/activity_list_renderer_item.h"
#include "features/activity/ui/activity_list_renederer_image.h"
#include "features/activity/ui/activity_title_panel.h"
#include "features/activity/ui/activity_up_panel.h"
#include "features/calendar/calendar_data_manager.h"
#include "features/transfers/images_cacher.h"
#include "model/data_base.h"
#include "model/events/event_type.h"
#include "model/events/place_event.h"
#include "model/places/account.h"
#include "model/places/company.h"
#include "model/places/project.h"
#include "model/places/task.h"
#include "model/users/user.h"
#include "model/users/user_info.h"
#include "platform/display/bitmap.h"
#include "platform/display/icon_image.h"
#include "platform/input/keyboard.h"
#include "platform/system/platform.h"
#include "support/ui_fixture.h"
#include "ui/controls/pickers/calendar_cell_renderer.h"
#include "ui/controls/pickers/range_selector.h"
#include "ui/controls/toggle_icon_button.h"

#include <gmock/gmock.h>

namespace qb {
namespace {

constexpr double DAY = ActivityModule::DAY_MILLISECONDS;

/// A workspace with two projects: one file made today and one ten days ago in the first, one today in the second.
class Page : public test::UiFixture {
protected:
    // The places are linked both ways, by the owner's list and by the pointer back to it, and
    // registered before activate(), so the page wakes to complete data. No place is chosen here: a
    // test that needs a list calls changeLocation itself.
    void SetUp() override {
        UserInfo::setUser(make<User>(Value::record({{"id", 7}, {"name", "ada"}})));
        account->companies.push_back(company);
        company->account = account;
        for (const Ref<Project>& project : {spot, trailer}) {
            company->projects.push_back(project);
            project->company = company;
        }
        addFile(spot, today);
        addFile(spot, old);
        addFile(trailer, other);
        DataBase::accounts().push_back(account);
        DataBase::companies().push_back(company);
        page->setSize(900, 600);
        page->activate();
    }

    // The page closes first, while the places and the user that it shows still exist. Whatever
    // stayed in the static stores would be met by the next test.
    void TearDown() override {
        page->close();
        CalendarDataManager::clear();
        DataBase::clear();
        UserInfo::setUser(nullptr);
        StageFixture::TearDown();
    }

    static void addFile(const Ref<Project>& project, const Ref<Task>& file) {
        file->project = project;
        project->tasks.push_back(file);
    }

    // Dates the record one hour before the moment that lies daysAgo days back. With the clock at
    // 15:00 on the 28th, 0 gives 14:00 on that day and 10 gives 14:00 on the 18th. The hour keeps
    // a new file in the past and still after today's midnight.
    static Value place(Id id, std::string_view name, double daysAgo = 0) {
        return Value::record({{"id", id},
                              {"name", name},
                              {"account_id", 1},
                              {"role", "owner"},
                              {"created", Date(Clock::now() - daysAgo * DAY - 3'600'000).toUTCText()}});
    }

    // Keeps the order of the items, so a comparison with a list checks the sequence as well as the
    // content.
    std::vector<std::string> titles() const {
        std::vector<std::string> found;
        for (const Ref<ActivityItem>& item : page->shower()->items())
            found.push_back(item->title);
        return found;
    }

    // Presses the button as a user would, so that the bar's own handling runs. The type words of
    // ActivityUpPanel double as button names; a word that no button bears presses nothing.
    void choose(std::string_view word) const {
        for (const Ref<ToggleIconButton>& button : page->upPanel()->filterButtons())
            if (button->name() == word)
                click(button);
    }

    /// Set before the places below, which date themselves by it.
    struct FixedClock {
        // Months count from zero, so 11 is December; the range test reads this day as 12.28.26.
        FixedClock() { Clock::setNow(Date::local(2026, 11, 28, 15).time()); }
    } clock;
    Ref<Account> account = make<Account>(Value::record({{"id", 1}, {"name", "Studio"}, {"role", "owner"}}));
    // Twenty days back is earlier than the longest preset period, which starts 13 days before
    // today's midnight, so the dates of the company and the projects fall in none of the tested
    // periods.
    Ref<Company> company = make<Company>(place(2, "Films", 20));
    Ref<Project> spot = make<Project>(place(3, "Spot", 20));
    Ref<Project> trailer = make<Project>(place(5, "Trailer", 20));
    Ref<Task> today = make<Task>(place(4, "cut.mov"));
    // Made on the 18th: too early for the seven days, which start on the 22nd, but within the
    // fourteen, which start on the 15th.
    Ref<Task> old = make<Task>(place(6, "old.mov", 10));
    Ref<Task> other = make<Task>(place(8, "other.mov"));
    Ref<ActivityModule> page = add<ActivityModule>();
};

TEST_F(Page, ShowsTheNavigatorsPlaceForThePeriodChosen) {
    page->changeLocation({.account = account, .company = company, .project = spot});
    EXPECT_EQ(page->watermark(), "FILES");
    EXPECT_EQ(page->titlePanel()->lable(), "Studio / Films / Spot");
    // No filter has been pressed yet, so this also shows that the page opens on today's period.
    EXPECT_EQ(titles(), (std::vector<std::string>{"New file: cut.mov (Project: Spot)"}));
    EXPECT_EQ(page->shower()->items().front()->dateType, "time");

    choose(ActivityUpPanel::LAST_14_DAYS);
    EXPECT_EQ(titles(),
              (std::vector<std::string>{"New file: cut.mov (Project: Spot)", "New file: old.mov (Project: Spot)"}));
    // The newest item comes first. The last one is from an earlier day and so is labelled by its
    // date instead of its time.
    EXPECT_EQ(page->shower()->items().back()->dateType, "date");
    choose(ActivityUpPanel::LAST_7_DAYS);
    EXPECT_EQ(titles().size(), 1u);

    // Without a project the list covers the whole company, and the second project's file appears.
    // The file from the 18th stays out, being older than seven days.
    page->changeLocation({.account = account, .company = company});
    EXPECT_EQ(page->watermark(), "PROJECTS");
    EXPECT_EQ(titles(), (std::vector<std::string>{"New file: cut.mov (Project: Spot)",
                                                  "New file: other.mov (Project: Trailer)"}));
}

// Today counts as one of the days: LAST_7_DAYS reaches six days back and runs from 0:00 on the
// 22nd to 0:00 on the 29th. A range in which no day has been picked yet covers today alone.
TEST_F(Page, PeriodsCountWholeDaysBackFromTodaysMidnight) {
    const double midnight = Date::local(2026, 11, 28).time();
    const auto bar = add<ActivityUpPanel>();
    struct Case {
        std::string_view type;
        double start;
        double end;
    };
    for (const Case& c : {Case{ActivityUpPanel::TODAY, midnight, midnight + DAY},
                          Case{ActivityUpPanel::LAST_7_DAYS, midnight - 6 * DAY, midnight + DAY},
                          Case{ActivityUpPanel::LAST_14_DAYS, midnight - 13 * DAY, midnight + DAY},
                          Case{ActivityUpPanel::RANGE, midnight, midnight + DAY}}) {
        bar->setType(std::string(c.type));
        const ActivityPeriod period = ActivityModule::periodOf(*bar, midnight);
        EXPECT_EQ(period.start, c.start) << c.type;
        EXPECT_EQ(period.end, c.end) << c.type;
    }
}

TEST_F(Page, AHiddenPageShowsTheLastPlaceItWasToldOfWhenShown) {
    page->deactivate();
    // Two different places in a row tell the last from the first: had the page kept this one, it
    // would list other.mov.
    page->changeLocation({.account = account, .company = company, .project = trailer});
    page->changeLocation({.account = account, .company = company, .project = spot});
    EXPECT_TRUE(titles().empty());
    page->activate();
    EXPECT_EQ(titles(), (std::vector<std::string>{"New file: cut.mov (Project: Spot)"}));
}

TEST_F(Page, AFileJoinsThePeriodViewWhenItsUploadEnds) {
    today->setRealUploadStatus(RealUploadStatus::UPLOADING);
    page->changeLocation({.account = account, .company = company, .project = spot});
    // The file is dated today, yet while it uploads it is held back from the period view and
    // listed under the transfers instead.
    EXPECT_TRUE(titles().empty());
    choose(ActivityUpPanel::UPLOAD_DOWNLOAD);
    ASSERT_EQ(titles().size(), 1u);
    EXPECT_EQ(page->shower()->items().front()->dateType, "uploading");

    // The period view is chosen before the upload ends, so the file has to join through its status
    // change, with no further press.
    choose(ActivityUpPanel::TODAY);
    today->setRealUploadStatus(RealUploadStatus::NONE);
    EXPECT_EQ(titles(), (std::vector<std::string>{"New file: cut.mov (Project: Spot)"}));
    EXPECT_EQ(page->shower()->items().front()->dateType, "time");

    // Elsewhere, or outside the period, it does not join.
    other->setRealUploadStatus(RealUploadStatus::UPLOADING);
    old->setRealUploadStatus(RealUploadStatus::UPLOADING);
    choose(ActivityUpPanel::TODAY);
    // Each file misses one condition: other.mov has the right date but belongs to the trailer,
    // old.mov belongs to this project but dates from the 18th.
    other->setRealUploadStatus(RealUploadStatus::NONE);
    old->setRealUploadStatus(RealUploadStatus::NONE);
    EXPECT_EQ(titles().size(), 1u);
}

// Another user's upload joins the feed as it starts, before its file has a preview. When a second file joins later
// every row is built again, and the first must show the preview that its file has by then.
TEST_F(Page, ARowBuiltAgainAfterItsFileWasConvertedShowsThePreview) {
    const Platform::Scope memoryCache("WIN", Platform::Host::WEB_PAGE);
    const std::string address = "https://media.test/cut.jpg";
    ImagesCacher::addImage(make<Bitmap>(make<BitmapData>(4, 4)), address);
    const auto second = make<Task>(place(9, "second.mov"));
    addFile(spot, second);
    for (const Ref<Task>& file : {today, second})
        file->setRealUploadStatus(RealUploadStatus::UPLOADING);
    Messenger::dispatchEvent(PlaceEvent::ADD_TASK, second);
    page->changeLocation({.account = account, .company = company, .project = spot});
    choose(ActivityUpPanel::TODAY);
    // Looks through the current rows at each call, because a row kept from before would be stale
    // once the list is built again. An empty Ref means that the file has no row or that its row
    // has no picture.
    const auto pictureOf = [&](const Ref<Task>& file) {
        for (const Ref<ActivityListRenderer>& row : page->shower()->rows())
            if (row->image() && row->image()->image() && row->blocks().front()->item()->task == file)
                return row->image()->image();
        return Ref<DisplayObject>();
    };

    // The upload is over but no preview is set, so the row joins with an icon.
    today->setRealUploadStatus(RealUploadStatus::NONE);
    EXPECT_TRUE(pictureOf(today).is<IconImage>());
    today->setRealUploadStatus(RealUploadStatus::CONVERTING);
    // Set before the status returns to NONE, so that the address is there when the row follows
    // that change.
    today->preview = address;
    today->setRealUploadStatus(RealUploadStatus::NONE);
    EXPECT_TRUE(pictureOf(today).is<Bitmap>());

    second->setRealUploadStatus(RealUploadStatus::NONE);
    EXPECT_EQ(titles().size(), 2u);
    EXPECT_TRUE(pictureOf(today).is<Bitmap>());
    // The cache is static, so the picture would otherwise stay for later tests.
    ImagesCacher::removeAll();
}

TEST_F(Page, AViewerHasNoTransfersFilterButKeepsTheChosenOne) {
    page->changeLocation({.account = account, .company = company, .project = spot});
    choose(ActivityUpPanel::UPLOAD_DOWNLOAD);
    spot->role = UserRole::VIEWER;
    // The role was changed on the project without telling the page. Going by way of the trailer
    // makes the return a real change of place, at which the bar takes up the new role.
    page->changeLocation({.account = account, .company = company, .project = trailer});
    page->changeLocation({.account = account, .company = company, .project = spot});
    EXPECT_EQ(page->upPanel()->role(), "viewer");
    // The button is taken off the bar but stays in the list of buttons, so back() still finds it
    // without a parent.
    EXPECT_FALSE(page->upPanel()->filterButtons().back()->parent());
    EXPECT_EQ(page->upPanel()->type(), ActivityUpPanel::UPLOAD_DOWNLOAD);
}

TEST_F(Page, TheRangeFilterShowsItsDaysAndOnlyAConfirmedRangeIsAnnounced) {
    const Ref<ActivityUpPanel> bar = page->upPanel();
    std::vector<std::string> heard;
    // Records the announcements in order, so the exact lists below also prove what stays silent:
    // Cancel and a change of time format.
    bar->on(ActivityUpPanel::CHANGE_TYPE, bar.get(), [&](const std::string& word) { heard.push_back(word); });
    choose(ActivityUpPanel::RANGE);
    EXPECT_TRUE(bar->rangeShown());
    EXPECT_EQ(bar->fromText(), "12.28.26");
    EXPECT_EQ(bar->startDateNumber(), Date::local(2026, 11, 28).time());

    frames(1);
    clickOn("Start:");
    ASSERT_TRUE(bar->rangeSelector()->showed());
    // A calendar has 42 cells, six weeks of seven days, so 42 + 10 falls in the second one, which
    // sets the end of the range. Cancel has to drop that choice and leave the end on the 28th.
    click(findAll<CalendarCellRenderer>()[42 + 10]);
    clickOn("Cancel");
    EXPECT_EQ(bar->endDateNumber(), Date::local(2026, 11, 28).time());

    clickOn("Start:");
    // December 2026 starts on a Tuesday and the weeks on Monday, so cell 0 is 30 November and cell
    // 10 is 10 December.
    click(findAll<CalendarCellRenderer>()[10]);
    clickOn("OK");
    // One comes from pressing the filter and one from OK.
    EXPECT_THAT(heard, testing::ElementsAre("range", "range"));
    EXPECT_EQ(bar->fromText(), "12.10.26");
    EXPECT_EQ(bar->startDateNumber(), Date::local(2026, 11, 10).time());
    EXPECT_EQ(bar->endDateNumber(), Date::local(2026, 11, 28).time());

    choose(ActivityUpPanel::TODAY);
    EXPECT_FALSE(bar->rangeShown());
    // The event carries no format, so the new one must be on the account before it is sent. With
    // 24 hours the day comes first, and 12.10.26 turns into 10.12.26.
    account->timeFormat = TimeFormatType::HOURS_24;
    Messenger::dispatchEvent(EventType::TIME_FORMAT_CHANGED);
    EXPECT_EQ(bar->fromText(), "10.12.26") << "rewritten while hidden";
    choose(ActivityUpPanel::RANGE);
    EXPECT_EQ(bar->toText(), "28.12.26");
    EXPECT_THAT(heard, testing::ElementsAre("range", "range", "today", "range"));
}

// The date box is one stop of the bar, after the filters, and a key opens the picker as a press does.
TEST_F(Page, TheDateBoxIsReachedByTabAndOpensThePickerByKey) {
    const Ref<ActivityUpPanel> bar = page->upPanel();
    choose(ActivityUpPanel::RANGE);
    frames(1);
    stage().setFocus(find(std::string(ActivityUpPanel::RANGE)));
    key(Keyboard::TAB);
    ASSERT_TRUE(stage().focus());
    // Focus sits on the box around the label, not on the label itself, hence the question whether
    // it contains it.
    EXPECT_TRUE(stage().focus()->contains(find("Start:").get()));
    EXPECT_FALSE(bar->rangeSelector()->showed());
    key(Keyboard::ENTER);
    EXPECT_TRUE(bar->rangeSelector()->showed());
}

} // namespace
} // namespace qb
