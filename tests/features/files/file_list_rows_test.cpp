#include "connections/service_manager.h"
#include "features/files/browser/action_panel.h"
#include "features/files/browser/date_complex_list_check_renderer.h"
#include "features/files/browser/file_list_renderer.h"
#include "features/files/browser/files.h"
#include "features/transfers/copy_manager.h"
#include "model/data_base.h"
#include "model/places/account.h"
#include "model/places/company.h"
#include "model/places/project.h"
#include "model/places/task.h"
#include "platform/display/stage.h"
#include "platform/input/keyboard.h"
#include "support/ui_fixture.h"
#include "ui/controls/lists/complex_list.h"
#include "ui/controls/toggle_icon_button.h"
#include "ui/windows/dialog.h"

#include <gmock/gmock.h>

namespace qb {
namespace {

constexpr double DAY_MS = 86400000;
constexpr int FILES = 2000;

/// A project in the store with a file a day going back from today, so that every file heads a group of its own, and
/// the list page of that project showing them.
class LongFileList : public test::UiFixture {
protected:
    void SetUp() override {
        account->companies.push_back(company);
        company->account = account;
        company->projects.push_back(project);
        project->company = company;
        Value records = Value::list();
        for (int index = 0; index < FILES; ++index) {
            const std::string name = "Take " + std::to_string(index) + ".mov";
            const auto file = make<Task>(Value::record({{"id", 1000 + index}, {"name", name}, {"role", "owner"}}));
            file->project = project;
            project->tasks.push_back(file);
            records.push(record(index, now - index * DAY_MS));
        }
        DataBase::accounts().push_back(account);
        DataBase::companies().push_back(company);
        page->setSize(1100, 740);
        page->showFiles(records);
        frames();
    }

    void TearDown() override {
        page->close();
        CopyManager::reset();
        DataBase::clear();
        UiFixture::TearDown();
    }

    Value record(int index, double created) const {
        return Value::record({{"created", created},
                              {"name", "Take " + std::to_string(index) + ".mov"},
                              {"size", 12.5},
                              {"taskId", 1000 + index},
                              {"sourceUrl", ""}});
    }

    /// The records of the fixture's files, without those left out.
    Value recordsWithout(std::initializer_list<int> leftOut) const {
        Value records = Value::list();
        for (int index = 0; index < FILES; ++index)
            if (std::ranges::find(leftOut, index) == leftOut.end())
                records.push(record(index, now - index * DAY_MS));
        return records;
    }

    double shownY(Id taskId) const {
        for (const Ref<FileListRenderer>& row : page->fileRows())
            if (row->file().taskId == taskId)
                return row->localToGlobal({0, 0}).y;
        ADD_FAILURE() << "no row of " << taskId;
        return 0;
    }

    Ref<ComplexList> list() const {
        const auto lists = findAll<ComplexList>();
        return lists.size() == 1 ? lists.front() : nullptr;
    }

    void scrollTo(double y) const {
        list()->scrollToY(-y);
        frames();
    }

    /// The group of the file made that many days ago, empty while it is not made.
    Ref<DateComplexListCheckRenderer> groupOf(int daysAgo) const {
        return list()->items().at(daysAgo).as<DateComplexListCheckRenderer>();
    }
    Ref<FileListRenderer> fileOf(int daysAgo) const { return groupOf(daysAgo)->items().front().as<FileListRenderer>(); }

    static Point header(const Ref<DateComplexListCheckRenderer>& row) { return row->localToGlobal({500, 25}); }

    const double now = Date::now().time();
    const double groupHeight = DateComplexListCheckRenderer::groupHeight(1);
    Ref<Account> account = make<Account>(Value::record({{"id", 1}, {"name", "Studio"}, {"role", "owner"}}));
    Ref<Company> company = make<Company>(Value::record({{"id", 2}, {"name", "Films"}, {"role", "owner"}}));
    Ref<Project> project = make<Project>(Value::record({{"id", 3}, {"name", "Rushes"}, {"role", "owner"}}));
    Ref<Files> page = add<Files>(ModuleLocation{account, company, project});
};

TEST_F(LongFileList, OnlyTheGroupsInViewAreMadeAndScrollingMakesMore) {
    ASSERT_TRUE(list());
    const std::size_t first = page->rows().size();
    EXPECT_GT(first, 3u);
    EXPECT_LT(first, 20u);
    EXPECT_EQ(page->fileRows().size(), first);
    EXPECT_EQ(list()->listHeight(), List::heightOfRows(FILES, groupHeight)) << "the scroller spans every group";
    EXPECT_EQ(groupOf(0)->height(), groupHeight);

    scrollTo(100 * (groupHeight + 1));
    const std::size_t scrolled = page->rows().size();
    EXPECT_GT(scrolled, first);
    EXPECT_LT(scrolled, 2 * first + 5) << "the groups scrolled past are not made";
    EXPECT_FALSE(groupOf(50));
    EXPECT_EQ(page->fileRows().size(), scrolled);
    EXPECT_EQ(groupOf(100)->y(), 2 + 100 * (groupHeight + 1));
    EXPECT_EQ(fileOf(100)->file().taskId, 1100);
    EXPECT_TRUE(find("Take 101.mov"));
    EXPECT_EQ(list()->listHeight(), List::heightOfRows(FILES, groupHeight));
}

// Another user's change brings a new list: a file joining today and one leaving far above would move every group
// in view, and the view follows the files that it showed instead.
TEST_F(LongFileList, ANewListKeepsTheFilesInViewWhereTheyWere) {
    scrollTo(500 * (groupHeight + 1) + 20);
    const double was = shownY(1500);
    Value changed = recordsWithout({100});
    changed.push(record(5000, now));
    page->showFiles(changed);
    frames();
    EXPECT_EQ(shownY(1500), was);

    const double next = shownY(1501);
    page->showFiles(recordsWithout({100, 1500}));
    frames();
    EXPECT_EQ(shownY(1501), next) << "with the file at the top gone, the next one holds its place";

    scrollTo(0);
    page->showFiles(recordsWithout({}));
    frames();
    EXPECT_EQ(-list()->cont()->y(), 0) << "at the top the view stays there";
}

// A reload empties the list at once and asks for the new one, whose answer shows the files where they were.
TEST_F(LongFileList, AReloadEmptiesTheListAndItsAnswerKeepsTheFilesInView) {
    // The request goes nowhere; the answer is handed to the page here.
    ServiceManager::initService(Services::AMF);
    page->activate();
    page->showFiles(recordsWithout({}));
    scrollTo(500 * (groupHeight + 1) + 20);
    const double was = shownY(1500);

    page->reload();
    EXPECT_TRUE(page->fileRows().empty());
    Value changed = recordsWithout({});
    changed.push(record(5000, now));
    page->showFiles(changed);
    frames();
    EXPECT_EQ(shownY(1500), was);
    ServiceManager::closeService(Services::AMF);
}

// Several reloads may wait at once (one a file that another user removes); the first answer still shows the view the
// user had. Another period, or another tab in between, starts the list at its top.
TEST_F(LongFileList, WaitingReloadsKeepTheViewBeforeThemTillAnotherPeriodOrTab) {
    ServiceManager::initService(Services::AMF);
    page->activate();
    page->showFiles(recordsWithout({}));
    const double scrolled = 500 * (groupHeight + 1) + 20;
    scrollTo(scrolled);
    const double was = shownY(1500);
    page->reload();
    page->reload();
    page->showFiles(recordsWithout({100, 101}));
    frames();
    EXPECT_EQ(shownY(1500), was) << "two reloads in flight";

    for (const auto& [what, change] : std::vector<std::pair<std::string, std::function<void()>>>{
             {"another period", [&] { page->setPeriod(FilePeriod::ALL); }}, {"another tab", [&] {
                                                                                 page->deactivate();
                                                                                 page->activate();
                                                                             }}}) {
        scrollTo(scrolled);
        page->reload();
        change();
        page->showFiles(recordsWithout({}));
        frames();
        EXPECT_EQ(-list()->cont()->y(), 0) << what;
    }
    ServiceManager::closeService(Services::AMF);
}

// Rows made after a mode change show its marks; marks on rows scrolled out of view still count.
TEST_F(LongFileList, RowsMadeLaterTakeTheModeAndEveryMarkCounts) {
    page->setMode(GalleryMode::DELETE_MODE);
    click(fileOf(0));
    EXPECT_TRUE(groupOf(0)->selected());
    EXPECT_EQ(page->actionPanel()->fileCount(), 1);

    scrollTo(500 * (groupHeight + 1));
    const Ref<DateComplexListCheckRenderer> later = groupOf(500);
    ASSERT_TRUE(later->modeIcon());
    ASSERT_TRUE(fileOf(500)->modeIcon());
    EXPECT_FALSE(later->selected());
    EXPECT_FALSE(fileOf(500)->modeIcon()->toggled());
    click(later->modeIcon());
    EXPECT_TRUE(fileOf(500)->selected());
    EXPECT_TRUE(fileOf(500)->modeIcon()->toggled());
    click(fileOf(501));
    EXPECT_EQ(page->actionPanel()->fileCount(), 3);
    clickOn("Delete");
    EXPECT_TRUE(find("Do you want remove 3 items?"));
    clickOn("Cancel");

    page->setMode(GalleryMode::COPY_MOVE_MODE);
    EXPECT_EQ(page->actionPanel()->fileCount(), 0);
    scrollTo(900 * (groupHeight + 1));
    EXPECT_EQ(fileOf(900)->currentMode(), GalleryMode::COPY_MOVE_MODE);
    EXPECT_FALSE(fileOf(500)->selected()) << "a mode change clears the marks";
    click(fileOf(900));
    EXPECT_EQ(page->actionPanel()->fileCount(), 1);
}

// A group folded shut takes the groups below it up, and the list makes as many more as the view now has room for.
TEST_F(LongFileList, FoldingAGroupMovesTheGroupsBelowIt) {
    const std::size_t before = page->rows().size();
    const double second = groupOf(1)->y();
    const double shut = ListRenderer::DEFAULT_HEIGHT + 1;
    click(header(groupOf(0)));
    frames(3);
    EXPECT_LT(groupOf(1)->y(), second) << "the fold is on its way";
    EXPECT_GT(groupOf(1)->y(), 2 + shut);
    finishTweens();
    frames();
    EXPECT_EQ(groupOf(1)->y(), 2 + shut);

    for (int daysAgo = 1; daysAgo < 5; ++daysAgo)
        groupOf(daysAgo)->close();
    finishTweens();
    frames();
    const double shrink = groupHeight - ListRenderer::DEFAULT_HEIGHT;
    EXPECT_EQ(list()->listHeight(), List::heightOfRows(FILES, groupHeight) - 5 * shrink);
    ASSERT_GT(page->rows().size(), before);
    const double lastY = 2 + 5 * shut + double(page->rows().size() - 6) * (groupHeight + 1);
    EXPECT_EQ(page->rows().back()->y(), lastY);

    const double later = 2 + 5 * shut + 295 * (groupHeight + 1);
    scrollTo(later - 100);
    EXPECT_EQ(groupOf(300)->y(), later);
    click(header(groupOf(300)));
    finishTweens();
    frames();
    EXPECT_EQ(groupOf(301)->y(), later + shut);
    EXPECT_EQ(list()->listHeight(), List::heightOfRows(FILES, groupHeight) - 6 * shrink);
}

// Up and Down lead through the list as through one list: from a day's last file on to the next day's heading and
// back, passing over the files of a day folded shut, and at the top the focus stays.
TEST_F(LongFileList, UpAndDownLeadAcrossTheDaysAndPassOverAFoldedOne) {
    groupOf(2)->close();
    finishTweens();
    frames();
    const auto focused = [this]() -> std::string {
        const auto focus = Stage::instance().focus();
        for (int daysAgo = 0; daysAgo < 5; ++daysAgo) {
            if (focus.get() == groupOf(daysAgo).get())
                return "day " + std::to_string(daysAgo);
            if (focus.get() == fileOf(daysAgo).get())
                return "file " + std::to_string(daysAgo);
        }
        return "elsewhere";
    };
    const auto walk = [&](int code, int presses) {
        std::vector<std::string> reached;
        for (int press = 0; press < presses; ++press) {
            key(code);
            reached.push_back(focused());
        }
        return reached;
    };
    groupOf(0)->focusByKeyboard();
    EXPECT_THAT(walk(Keyboard::DOWN, 5), testing::ElementsAre("file 0", "day 1", "file 1", "day 2", "day 3"));
    EXPECT_THAT(walk(Keyboard::UP, 6), testing::ElementsAre("day 2", "file 1", "day 1", "file 0", "day 0", "day 0"));
}

// Shift gives the groups above the clicked one its mark, and the count unmarks those without a marked file at once:
// the groups made later, and those made already, show only the marks that count. Workspaces count as they are marked,
// and the owner's account takes no mark.
TEST_F(LongFileList, AShiftClickLeavesMarkedOnlyWhatCounts) {
    page->setMode(GalleryMode::DELETE_MODE);
    click(groupOf(4)->modeIcon(), WITH_SHIFT);
    EXPECT_EQ(page->actionPanel()->fileCount(), 1);
    for (int daysAgo = 0; daysAgo < 4; ++daysAgo)
        EXPECT_FALSE(groupOf(daysAgo)->modeIcon()->toggled()) << daysAgo;

    scrollTo(list()->listHeight() - 700);
    click(list()->items().back().as<DateComplexListCheckRenderer>()->modeIcon(), WITH_SHIFT);
    EXPECT_EQ(page->actionPanel()->fileCount(), 2);
    scrollTo(1000 * (groupHeight + 1));
    EXPECT_FALSE(groupOf(1000)->selected()) << "made from a row that Shift passed over";
    EXPECT_FALSE(groupOf(1000)->modeIcon()->toggled());

    page->close();
    for (const char* name : {"Cuts", "Sound"})
        account->companies.push_back(make<Company>(Value::record({{"id", 5}, {"name", name}, {"role", "owner"}})));
    const auto workspaces = add<Files>(ModuleLocation{account});
    workspaces->setSize(1100, 740);
    workspaces->activate();
    workspaces->setMode(GalleryMode::DELETE_MODE);
    click(workspaces->rows().at(2)->modeIcon(), WITH_SHIFT);
    EXPECT_EQ(workspaces->actionPanel()->fileCount(), 3);
    workspaces->close();

    DataBase::accounts().push_back(
        make<Account>(Value::record({{"id", 4}, {"name", "Guest"}, {"role", "tier1Admin"}})));
    const auto accounts = add<Files>(ModuleLocation{.notEmpty = true});
    accounts->setSize(1100, 740);
    accounts->activate();
    accounts->setMode(GalleryMode::DELETE_MODE);
    click(accounts->rows().at(1)->modeIcon(), WITH_SHIFT);
    EXPECT_FALSE(accounts->rows().at(0)->selected()) << "the owner's account is never marked";
    EXPECT_EQ(accounts->actionPanel()->fileCount(), 1);
    accounts->close();
}

/// Whether a row that the visible part of `list` reaches is still a stand-in.
bool standInInView(const ComplexList& list) {
    const double top = -list.cont()->y();
    return std::ranges::any_of(list.items(), [&](const List::Row& row) {
        return row->y() < top + list.height() && row->y() + row->height() > top &&
               !row.is<DateComplexListCheckRenderer>();
    });
}

// Days of one to seven files with names too long for their rows: each group is made as high as its stand-in was, so
// the content keeps its height and nothing moves under the pointer, to the end and back from a fold there.
TEST_F(LongFileList, GroupsOfSeveralFilesAreMadeAsHighAsTheirStandIns) {
    Value records = Value::list();
    const double now = Date::now().time();
    for (int day = 0, id = 1000; day < 400; ++day)
        for (int second = 0; second <= day % 7; ++second, ++id)
            records.push(Value::record({{"created", now - day * DAY_MS - second * 1000},
                                        {"name", std::string(300, 'W') + std::to_string(id)},
                                        {"size", 12.5},
                                        {"taskId", id},
                                        {"sourceUrl", ""}}));
    page->showFiles(records);
    frames();
    const double full = list()->listHeight();
    for (double y = 0; y < full; y += 3000) {
        scrollTo(y);
        ASSERT_EQ(list()->listHeight(), full) << y;
        ASSERT_FALSE(standInInView(*list())) << y;
    }
    for (const auto& row : page->rows())
        EXPECT_EQ(row->height(), DateComplexListCheckRenderer::groupHeight(int(row->items().size())));

    scrollTo(full);
    const auto made = page->rows();
    for (auto row = made.rbegin(); row != made.rbegin() + 6; ++row)
        (*row)->close();
    finishTweens();
    frames();
    EXPECT_EQ(list()->cont()->y(), list()->height() - list()->listHeight()) << "still at the end";
    EXPECT_FALSE(standInInView(*list()));
}

} // namespace
} // namespace qb
