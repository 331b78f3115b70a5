/*
 * Drives the thumbnail gallery, the file list and the unified page with simulated clicks and keys
 * against a running service process, then checks what is shown, the local model in DataBase and,
 * in places, the service's own database. The fixture first fills the service, then signs in and
 * builds the tabs and the navigator. Selecting a place in the navigator brings up its page, as
 * thumbnails or as a list depending on ModuleManager::setUseFiles. A remote call ends later than
 * the click that starts it, so tests settle before they look at its result. LinkedCalendars puts
 * workspaces with calendars on top of the same set-up.
 */
#include "base/clock.h"
#include "base/event_loop.h"
#include "base/messenger.h"
#include "connections/amf_service.h"
#include "connections/service_manager.h"
#include "features/calendar/calendar_data_manager.h"
#include "features/files/browser/action_panel.h"
#include "features/files/browser/copy_move_action_panel.h"
#include "features/files/browser/date_complex_list_check_renderer.h"
#include "features/files/browser/file_list_renderer.h"
#include "features/files/browser/files.h"
#include "features/files/browser/label_complex_list_renderer.h"
#include "features/files/browser/new_files.h"
#include "features/files/browser/thumb_button.h"
#include "features/files/browser/thumbs_gallery.h"
#include "features/files/file_browsers.h"
#include "features/files/page/blog_content.h"
#include "features/files/page/blog_header.h"
#include "features/navigator/data_menu.h"
#include "features/navigator/module_type.h"
#include "features/navigator/modules_tabulator.h"
#include "features/navigator/operating_menu.h"
#include "features/transfers/copy_manager.h"
#include "features/transfers/project_files.h"
#include "features/transfers/task_create_manager.h"
#include "features/transfers/transfers.h"
#include "features/workplace/menu_data_storage.h"
#include "features/workplace/module_manager.h"
#include "features/workplace/module_pages.h"
#include "model/data_base.h"
#include "model/events/conference_event.h"
#include "model/events/data_menu_event.h"
#include "model/events/event_type.h"
#include "model/places/account.h"
#include "model/places/company.h"
#include "model/places/project.h"
#include "model/places/stub_task.h"
#include "model/places/task.h"
#include "model/time/date_utils.h"
#include "model/users/user.h"
#include "model/users/user_info.h"
#include "platform/display/icon_image.h"
#include "platform/display/stage.h"
#include "platform/input/keyboard.h"
#include "service/store/calendar_records.h"
#include "service/store/database.h"
#include "service/store/items.h"
#include "support/environment.h"
#include "support/sample_media.h"
#include "support/service_process.h"
#include "support/signed_in_here.h"
#include "support/ui_fixture.h"
#include "ui/assets/icon_assets.h"
#include "ui/controls/checkbox.h"
#include "ui/controls/combos/combo_box_of.h"
#include "ui/controls/icon_button.h"
#include "ui/controls/inputs/text_input.h"
#include "ui/controls/pickers/range_selector.h"
#include "ui/controls/sliders/progress_bar.h"
#include "ui/controls/toggle_icon_button.h"
#include "ui/core/text_field.h"
#include "ui/windows/dialog.h"
#include "ui/windows/window_manager.h"

#include <gmock/gmock.h>

namespace qb {
namespace {

using testing::AllOf;
using testing::Contains;
using testing::Each;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;
using testing::UnorderedElementsAre;

/// Ann, signed in to the real service, with the navigator and the module tabs of her workplace.
class Browsers : public test::UiFixture {
protected:
    /// Signs in here rather than in the constructor, so that a derived fixture's data is in the service by then.
    void SetUp() override {
        // Signing in fills the local DataBase, from which the menu and the project pointer below
        // are taken, so it has to come first.
        test::signInHere(service, team.a);
        settle();
        tabs = add<ModulesTabulator>();
        tabs->setSize(1100, 760);
        tabs->setPosition(180, 40);
        ModulePages pages;
        pages.files = &FileBrowsers::makeFileList;
        pages.thumbsGallery = &FileBrowsers::makeThumbsGallery;
        ModuleManager::init(tabs, pages);
        // Tests start from the thumbnails; one about the list passes true here before it selects a
        // place.
        ModuleManager::setUseFiles(false);
        MenuDataStorage::getInstance();
        menu = add<OperatingMenu>(DataBase::accounts());
        menu->setSize(170, 760);
        project = DataBase::getProject(team.project);
    }

    void TearDown() override {
        // The managers, the model and the dialog flag are static and outlive a test, so they are
        // put back by hand, before the base fixture tears down the rest.
        endTransfers();
        CopyManager::reset();
        CalendarDataManager::clear();
        // One of the calendar tests sets this flag. Left on, it would keep later tests from being
        // asked about calendars.
        Dialog::isDeletedDialog = false;
        ModuleManager::close();
        MenuDataStorage::clear();
        ServiceManager::closeService(Services::AMF);
        DataBase::clear();
        UiFixture::TearDown();
    }

    // Brings the pending remote calls to their end and then runs two frames, so that whatever the
    // answers changed is laid out before a test reads or clicks it.
    static void settle() {
        test::finishRemoteCalls();
        frames(2);
    }

    // Looked up again on each call, since navigating can replace the page; a reference kept from
    // before may be to a page no longer shown. The BLOG tab has to exist, as the index is
    // dereferenced straight away.
    Ref<TabContent> filesPage() const { return tabs->getContentByIndex(*tabs->getIndexByType(ModuleType::BLOG)); }
    // Null while the other kind of page is shown, which is what the ASSERT_TRUE checks on
    // gallery() and list() rely on.
    Ref<ThumbsGallery> gallery() const { return filesPage().as<ThumbsGallery>(); }
    Ref<Files> list() const { return filesPage().as<Files>(); }

    void open(const Ref<Project>& target) {
        navigator()->setSelect(Ref<Place>(target));
        settle();
    }

    static Ref<DataMenu> navigator() { return DataMenu::current(); }

    // Returns the first cell with this label. The add thumbnail has an empty label, so thumbOf("")
    // finds it. Without a match the failure is recorded, the test runs on and the caller gets
    // null.
    Ref<ThumbButton> thumbOf(const std::string& label) const {
        for (const ThumbsGrid::Cell& cell : gallery()->thumbs())
            if (cell.label() == label)
                return cell.thumb();
        ADD_FAILURE() << "no thumbnail " << label;
        return nullptr;
    }

    /// The texts that a thumbnail shows.
    static std::vector<std::string> textsOf(const Ref<ThumbButton>& thumb) {
        // A thumbnail is not asked for its texts: the text fields that findAll returns are
        // filtered down to those inside it.
        std::vector<std::string> texts;
        for (const Ref<TextField>& text : findAll<TextField>())
            if (thumb->contains(text))
                texts.push_back(text->text());
        return texts;
    }

    // Reads the local model, so it tells what the client believes; tests that also care about the
    // service count the rows in its database.
    std::vector<std::string> fileNames(const Ref<Project>& place) const {
        std::vector<std::string> names;
        for (const Ref<Task>& task : place->tasks)
            names.push_back(task->name());
        return names;
    }

    // The order of these members matters, because each initialiser uses earlier ones: the team
    // needs the service, the second project needs the team's company, and the files need the team
    // and the folder. All of it runs while the fixture is constructed, so the data is in place
    // when SetUp signs in.
    test::ServiceProcess service;
    test::Team team = service.addTeam();
    // An empty project in the same workspace, the target for copies and moves.
    Id other = service.addProject(team.company, "Other");
    test::TemporaryFolder folder;
    // Later counts build on exactly these three files, such as five tasks after two were copied.
    test::TestFile dawn = service.addFile(team.project, team.a, test::makeImage(folder / "dawn.png"));
    test::TestFile dusk = service.addFile(team.project, team.a, test::makeImage(folder / "dusk.png"));
    test::TestFile theme = service.addFile(team.project, team.a, test::makeImage(folder / "theme.png"));
    Ref<ModulesTabulator> tabs;
    Ref<OperatingMenu> menu;
    Ref<Project> project;
};

TEST_F(Browsers, StarModeStartsFromTheStarsAndStarSetsEveryItem) {
    // Two of the three files have their star before the page opens, so the star mode has something
    // to start from.
    DataBase::getTask(dawn.task)->setIsFlag(true);
    DataBase::getTask(dusk.task)->setIsFlag(true);
    open(project);
    ASSERT_TRUE(gallery());
    // Taken in the normal mode, where the add thumbnail still holds the first place of the row.
    const double firstRowY = thumbOf("dawn.png")->y();
    clickOn("Star");
    EXPECT_EQ(gallery()->mode(), GalleryMode::FLAG_MODE);
    EXPECT_EQ(thumbOf("dawn.png")->x(), 0) << "in the hidden add thumbnail's place";
    EXPECT_EQ(thumbOf("dawn.png")->y(), firstRowY);
    EXPECT_EQ(gallery()->actionPanel()->infoText(), "2 items\nselected");
    EXPECT_TRUE(thumbOf("dawn.png")->selected());
    EXPECT_FALSE(thumbOf("theme.png")->selected());

    // In the star mode a click turns a mark over: the two starred files lose theirs and the third
    // gains one, so 2 - 2 + 1 leaves one item.
    click(thumbOf("dawn.png"));
    click(thumbOf("dusk.png"));
    click(thumbOf("theme.png"));
    EXPECT_EQ(gallery()->actionPanel()->infoText(), "One item\nselected");
    // The first click on Star entered the mode; this one applies the marks. A file without a mark
    // loses its star, so the result is the selection itself and not an addition to the old stars.
    clickOn("Star");
    EXPECT_EQ(gallery()->mode(), GalleryMode::NORMAL);
    EXPECT_FALSE(DataBase::getTask(dawn.task)->isFlag());
    EXPECT_FALSE(DataBase::getTask(dusk.task)->isFlag());
    EXPECT_TRUE(DataBase::getTask(theme.task)->isFlag());
    EXPECT_TRUE(thumbOf("theme.png")->showsStarMark());
}

TEST_F(Browsers, ADeletionThatTheServiceRefusesKeepsItsItem) {
    open(project);
    clickOn("Trash");
    click(thumbOf("dawn.png"));
    click(thumbOf("dusk.png"));
    EXPECT_EQ(gallery()->actionPanel()->infoText(), "2 items\nselected");
    // Takes the file out of the service behind the client's back. The client still shows it and
    // asks for its deletion, which the service then refuses, while the deletion of dusk.png goes
    // through.
    service::removeItem(service.db(), dawn.task);
    clickOn("Delete");
    // This OK confirms the deletion; the one after settle() closes the message about the refusal.
    clickOn("OK");
    settle();
    clickOn("OK");
    // The refused file stays in the local project although the service no longer has it: a file
    // leaves the model on the service's consent, not on the user's click.
    EXPECT_THAT(fileNames(project), UnorderedElementsAre("dawn.png", "theme.png"));
    EXPECT_EQ(gallery()->mode(), GalleryMode::NORMAL);
    EXPECT_EQ(gallery()->thumbs().size(), 3u) << "two files and the add thumbnail";
}

TEST_F(Browsers, AWaitingFileMarkedForDeletionLeavesTheQueueAndTheProject) {
    // A stub stands for a file that is still queued for upload, so the service has no task for it.
    // It shows among the thumbnails all the same.
    const auto stub = make<StubTask>("late.png", project, LocalFile(test::makeImage(folder / "late.png")));
    TaskCreateManager::getInstance()->addTasks({stub});
    open(project);
    click(thumbOf("late.png"));
    EXPECT_EQ(navigator()->currentTarget(), Ref<Place>(project)) << "a waiting file opens nothing";
    clickOn("Trash");
    // A waiting file is marked and counted like a stored one, so one deletion covers both kinds:
    // the stub leaves the queue, and dawn.png is deleted at the service.
    click(thumbOf("late.png"));
    click(thumbOf("dawn.png"));
    EXPECT_EQ(gallery()->actionPanel()->infoText(), "2 items\nselected");
    clickOn("Delete");
    clickOn("OK");
    settle();
    EXPECT_THAT(TaskCreateManager::getInstance()->queue(), IsEmpty());
    // Of the four files shown, late.png and dawn.png are gone.
    EXPECT_THAT(fileNames(project), UnorderedElementsAre("dusk.png", "theme.png"));
    EXPECT_EQ(gallery()->mode(), GalleryMode::NORMAL);
    EXPECT_EQ(gallery()->thumbs().size(), 3u) << "two files and the add thumbnail";
}

TEST_F(Browsers, CopiedFilesWaitForAProjectAndArePastedThere) {
    open(project);
    clickOn("Copy");
    click(thumbOf("dawn.png"));
    click(thumbOf("theme.png"));
    // The first Copy enters the mode and this one takes the marked files. After OK the gallery is
    // in its navigating mode, where moving about chooses the target instead of ending the copy.
    clickOn("Copy");
    clickOn("OK");
    EXPECT_EQ(gallery()->mode(), GalleryMode::COPY_MOVE_NAVIGATE_MODE);

    // A workspace cannot take files, so the mode lives on here without offering Paste.
    navigator()->setSelect(Ref<Place>(project->company.lock()));
    settle();
    EXPECT_EQ(gallery()->mode(), GalleryMode::COPY_MOVE_NAVIGATE_MODE);
    EXPECT_FALSE(find("Paste")) << "the copy panel waits for a project";
    EXPECT_TRUE(thumbOf("")->visible()) << "the add thumbnail shows as in the normal mode";

    open(DataBase::getProject(other));
    EXPECT_FALSE(thumbOf("")->visible()) << "the add thumbnail gives way to the copy panel";
    // A reload builds the grid again, and the hidden state has to come from the mode, not from the
    // thumbnails that were replaced.
    gallery()->reload();
    EXPECT_FALSE(thumbOf("")->visible()) << "and stays away on a rebuild";
    clickOn("Paste");
    settle();
    EXPECT_EQ(gallery()->mode(), GalleryMode::NORMAL);
    // ElementsAre also checks the order: the copies stand in the target in the order of the
    // originals.
    EXPECT_THAT(fileNames(DataBase::getProject(other)), ElementsAre("dawn.png", "theme.png"));
    for (const Ref<Task>& pasted : DataBase::getProject(other)->tasks)
        EXPECT_TRUE(navigator()->hasItem(DataType::TASK, pasted)) << pasted->name() << " is listed in the navigator";
    // Three originals and two copies. The originals are still there, which tells a copy from a
    // move.
    EXPECT_EQ(service.db().id("SELECT count(*) FROM tasks"), 5u);
    EXPECT_TRUE(thumbOf("theme.png"));
}

TEST_F(Browsers, MovedFilesLeaveTheirProjectForTheSelectedOne) {
    open(project);
    // A move begins just like a copy; the choice between the two falls at the target, with Paste
    // or Move.
    clickOn("Copy");
    click(thumbOf("dusk.png"));
    clickOn("Copy");
    clickOn("OK");
    open(DataBase::getProject(other));
    clickOn("Move");
    settle();
    EXPECT_EQ(gallery()->mode(), GalleryMode::NORMAL);
    EXPECT_THAT(fileNames(DataBase::getProject(other)), ElementsAre("dusk.png"));
    EXPECT_THAT(fileNames(project), UnorderedElementsAre("dawn.png", "theme.png"));
    // Still three tasks, so the file changed its project and was not duplicated.
    EXPECT_EQ(service.db().id("SELECT count(*) FROM tasks"), 3u);
}

TEST_F(Browsers, TheToolsOfBothBrowsersExplainThemselvesWhenThePointerRestsOnThem) {
    // The same tips are asked of both kinds of page, and the trace names the page on which one
    // failed.
    for (const bool useList : {false, true}) {
        SCOPED_TRACE(useList ? "list" : "thumbnails");
        ModuleManager::setUseFiles(useList);
        open(project);
        for (const char* tip : {"Back to Project", "Trash", "Copy", "Thumb view", "List view"})
            EXPECT_EQ(tipOver(tip), tip);
    }
    EXPECT_EQ(tipOver("Add File"), "Add File");
}

// At an account the copy toggle is placed but hidden, and keeps its room: the action panel stands where it does at a
// project.
TEST_F(Browsers, TheListsHiddenCopyToggleKeepsItsRoomBeforeTheActionPanel) {
    ModuleManager::setUseFiles(true);
    // Turns the Trash mode on to bring up the action panel, reads its left edge, and turns the
    // mode off again, so that it can run once more at another place.
    const auto panelLeft = [this] {
        clickOn("Trash");
        EXPECT_TRUE(list()->actionPanel()->visible());
        const double left = list()->actionPanel()->x();
        clickOn("Trash");
        return left;
    };
    open(project);
    const double atProject = panelLeft();
    // Children hold weak references to their parents, so the way up locks them one by one:
    // project, workspace, account.
    navigator()->setSelect(Ref<Place>(project->company.lock()->account.lock()));
    settle();
    EXPECT_DOUBLE_EQ(panelLeft(), atProject);
}

// The view switch that is on glows, and its glow must leave the gaps of its picture open: along lines across and down
// its box, every gap between two inks of the switch while off stays darker than half the ink while on.
TEST_F(Browsers, TheLitViewSwitchKeepsTheGapsOfItsPicture) {
    // Adds up the three colour channels, which gives 0 for black and 765 for white; alpha is left
    // out.
    const auto brightness = [](const Ref<BitmapData>& shot, double x, double y) {
        const Color color = shot->getPixel(static_cast<int>(x), static_cast<int>(y));
        return static_cast<int>((color >> 16 & 0xFF) + (color >> 8 & 0xFF) + (color & 0xFF));
    };
    open(project);
    for (const std::string tip : {"Thumb view", "List view"}) {
        SCOPED_TRACE(tip);
        // The thumbnails come first; a click on the other switch shows the list.
        if (tip == "List view") {
            clickOn(tip);
            // Takes the pointer off the switch that was just clicked, before the pictures are
            // made.
            moveMouse({0, 0});
            settle();
        }
        Ref<ToggleIconButton> lit;
        // Several buttons may carry the same tip, so the match must also be on the stage and
        // switched on.
        for (const Ref<ToggleIconButton>& tool : findAll<ToggleIconButton>())
            if (tool->toolTip() == tip && tool->stage() && tool->toggled())
                lit = tool;
        ASSERT_TRUE(lit) << "the switch of the browser shown is on";
        const Rect box = lit->getBounds(nullptr);
        // Two pictures of the same box: the one with the switch off tells where the gaps are, the
        // one with it on how bright they have become. The switch ends up on, as it was found.
        lit->setToggled(false);
        frames();
        const auto idle = stage().screenshot();
        lit->setToggled(true);
        frames();
        const auto shown = stage().screenshot();
        // The brightness of the bare ground, measured 8 pixels left of the box. The later values
        // are compared with it, so the test does not depend on a particular background colour.
        const int ground = brightness(idle, box.x - 8, box.center().y);
        int gaps = 0;
        // Three lines across and three down, at a fifth, a half and four fifths of the box.
        for (const bool across : {true, false})
            for (const double line : {0.2, 0.5, 0.8}) {
                const double length = across ? box.width : box.height;
                const auto at = [&](const Ref<BitmapData>& shot, double step) {
                    return across ? brightness(shot, box.x + step, box.y + line * box.height)
                                  : brightness(shot, box.x + line * box.width, box.y + step);
                };
                // The strongest brightness above the ground along this line while the switch is
                // on; half of it is the limit for the gaps.
                int ink = 0;
                for (double step = 0; step < length; ++step)
                    ink = std::max(ink, at(shown, step) - ground);
                bool inked = false;
                std::optional<double> gapStart;
                // A gap starts at the first ground pixel after some ink and ends at the next ink,
                // so the margins before the first and after the last ink do not count. With ink at
                // 4 to 6, ground at 7 to 10 and ink again at 11, the gap runs from 7 to 11 and is
                // measured at pixel 9.
                for (double step = 0; step < length; ++step) {
                    const bool gap = at(idle, step) == ground;
                    if (gap && inked && !gapStart)
                        gapStart = step;
                    if (!gap && gapStart) {
                        ++gaps;
                        // The middle is the pixel furthest from the ink on both sides, where a
                        // blurred edge matters least.
                        const double middle = std::floor((*gapStart + step) / 2);
                        EXPECT_LT(at(shown, middle) - ground, ink / 2)
                            << (across ? "across" : "down") << " at " << line << ", the gap from " << *gapStart
                            << " to " << step;
                        gapStart.reset();
                    }
                    inked = inked || !gap;
                }
            }
        // Without this the test would pass on a picture in which no gap was found, since nothing
        // would have been compared.
        EXPECT_GT(gaps, 0) << "the picture has gaps to keep";
    }
}

TEST_F(Browsers, BothBrowsersGoUpOneLevelAtATime) {
    const Ref<Company> company = project->company.lock();
    // The tip a page offers is paired with the place its click leads to: from the project to its
    // workspace, from there to the account, and from the account to no place at all.
    const std::pair<const char*, Ref<Place>> steps[] = {
        {"Back to Project", company}, {"Back to Workspace", company->account.lock()}, {"Back to Account", nullptr}};
    for (const bool useList : {false, true}) {
        SCOPED_TRACE(useList ? "list" : "thumbnails");
        ModuleManager::setUseFiles(useList);
        // The round before ended with nothing selected, so each round starts again from the
        // project.
        open(project);
        for (const auto& [tip, above] : steps) {
            // Clicks apart, so that none is the second of a double click.
            advance(1000);
            clickOn(tip);
            settle();
            EXPECT_EQ(navigator()->currentTarget(), above) << tip;
        }
    }
}

// A double click on a folder opens that folder and nothing more: its second click lands on the folder's page, where
// it must not open the first thumbnail, row or add form under the pointer. A click after the interval acts again.
TEST_F(Browsers, ADoubleClickOnAFolderOpensItAndNothingBeyond) {
    const Ref<Company> company = project->company.lock();
    const Ref<Account> account = company->account.lock();
    // If the row is missing, the click goes to the corner of the stage, and the test fails on the
    // place that was opened and not on a bad iterator.
    const auto workspaceRow = [company] {
        const auto rows = findAll<LabelComplexListRenderer>();
        const auto row = std::ranges::find(rows, Ref<Place>(company), &LabelComplexListRenderer::place);
        return row == rows.end() ? Spot(0, 0) : Spot(*row);
    };
    struct Case {
        const char* name;
        bool useList;
        Ref<Place> from;
        // A function and not a fixed spot, because the thumbnail or row exists once the page of
        // the starting place is shown.
        std::function<Spot()> folder;
        Ref<Place> opened;
    };
    const Case cases[] = {
        {"workspace thumbnail", false, account, [this] { return Spot(thumbOf("Studio")); }, company},
        {"project thumbnail", false, company, [this] { return Spot(thumbOf("Launch")); }, project},
        {"workspace row", true, account, workspaceRow, company},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        ModuleManager::setUseFiles(test.useList);
        navigator()->setSelect(test.from);
        settle();
        // Keeps the double click apart from any earlier click, which could otherwise count as its
        // first half.
        advance(1000);
        // The spot is fixed before the first click. The second click goes to the same point, by
        // then on the page that the first one opened.
        const Spot folder = test.folder();
        doubleClick(folder);
        settle();
        EXPECT_EQ(navigator()->currentTarget(), test.opened);
        // An add thumbnail hit by the second click would have opened its form in a window.
        EXPECT_TRUE(WindowManager::windows().empty());
        advance(1000);
    }
}

TEST_F(Browsers, TheListGroupsTodayAndDeletesMarkedFilesInOneCall) {
    // They were made a moment apart, which a midnight could divide; this is noon of the day that the list counts from.
    const double noon = Date::now().startOfDay().plus(12 * MS_PER_HOUR).time();
    for (const test::TestFile& file : {dawn, dusk, theme})
        service.db().run("UPDATE items SET created = ? WHERE id = ?", std::int64_t(noon), file.media);
    ModuleManager::setUseFiles(true);
    open(project);
    ASSERT_TRUE(list());
    // The three files share one day, so the list has a single heading with three file rows beneath
    // it.
    ASSERT_EQ(list()->rows().size(), 1u);
    EXPECT_EQ(list()->fileRows().size(), 3u);

    clickOn("Trash");
    const Ref<FileListRenderer> first = list()->fileRows().front();
    click(first->nameText());
    EXPECT_TRUE(first->selected()) << "a name marks in a mode and opens nothing";
    // One marked file out of three is enough for the heading to count as selected; it is cleared
    // again when the last mark goes.
    EXPECT_TRUE(list()->rows().front()->selected());
    click(first->nameText());
    EXPECT_FALSE(list()->rows().front()->selected());
    EXPECT_EQ(list()->actionPanel()->fileCount(), 0);

    // The heading's own mark takes in the files of its day, so one click raises the count from 0
    // to 3.
    click(list()->rows().front()->modeIcon());
    EXPECT_EQ(list()->actionPanel()->fileCount(), 3);
    clickOn("Delete");
    clickOn("OK");
    settle();
    EXPECT_TRUE(project->tasks.empty());
    EXPECT_EQ(service.db().id("SELECT count(*) FROM tasks"), 0u);
    // A day without files loses its heading too.
    EXPECT_TRUE(list()->rows().empty());
}

// With the keys alone the list goes down from the account to a file: Enter on a workspace's row opens it, Enter on a
// day's heading folds it shut and open again, with its ring round the heading alone, and Enter on a file opens it.
TEST_F(Browsers, TheListIsWalkedFromTheAccountToAFileWithTheKeys) {
    ModuleManager::setUseFiles(true);
    const Ref<Company> company = project->company.lock();
    navigator()->setSelect(Ref<Place>(company->account.lock()));
    settle();
    // Presses Tab until the focused object meets the condition and returns that object. The
    // condition is tested after a press, so the object focused at the start does not count at
    // once. Thirty presses without a match record a failure and return null, which keeps a broken
    // focus order from looping for ever.
    const auto tabTo = [](const std::function<bool(const Ref<DisplayObject>&)>& reached) {
        for (int press = 0; press < 30; ++press) {
            key(Keyboard::TAB);
            if (reached(Stage::instance().focus()))
                return Stage::instance().focus();
        }
        ADD_FAILURE() << "Tab never got there";
        return Ref<DisplayObject>();
    };
    tabTo([&](const Ref<DisplayObject>& focus) {
        const auto row = focus.as<LabelComplexListRenderer>();
        return row && row->place() == Ref<Place>(company);
    });
    key(Keyboard::ENTER);
    settle();
    EXPECT_EQ(navigator()->currentTarget(), Ref<Place>(company));

    open(project);
    const auto day = tabTo([](const Ref<DisplayObject>& focus) {
                         return focus.is<DateComplexListCheckRenderer>();
                     }).as<DateComplexListCheckRenderer>();
    ASSERT_TRUE(day);
    ASSERT_TRUE(day->opened());
    // The ring is the last child of the day's row. Its bounds are taken in the row's own
    // coordinates, where the heading fills the top DEFAULT_HEIGHT and the file rows of an open day
    // lie below that.
    const Rect ring = day->children().back()->getBounds(day.get());
    EXPECT_LE(ring.y + ring.height, ListRenderer::DEFAULT_HEIGHT) << "the ring runs round the heading";
    key(Keyboard::ENTER);
    // Folding is animated, so the tweens are run to their end before the state is read.
    finishTweens();
    EXPECT_FALSE(day->opened());
    // Space turns the heading over just as Enter did.
    key(Keyboard::SPACE);
    finishTweens();
    frames();
    EXPECT_TRUE(day->opened());
    tabTo([](const Ref<DisplayObject>& focus) { return focus.is<FileListRenderer>(); });
    key(Keyboard::ENTER);
    settle();
    EXPECT_TRUE(navigator()->selectedTask());
}

// The list offers no download mode of its own, but its rows follow one as the thumbnails do.
TEST_F(Browsers, AFileRowInTheDownloadModeOffersToCancelARunningDownload) {
    ModuleManager::setUseFiles(true);
    open(project);
    const Ref<FileListRenderer> row = list()->fileRows().front();
    const Ref<Task> item = DataBase::getTask(row->file().taskId);
    // Collects the names of the icons now drawn inside the row's mode mark, or nothing while the
    // row has no mark.
    const auto shownMark = [&] {
        std::vector<std::string> icons;
        for (const Ref<IconImage>& image : findAll<IconImage>())
            if (row->modeIcon() && row->modeIcon()->contains(image))
                icons.emplace_back(image->icon().name);
        return icons;
    };
    item->setHasActiveDownload(true);
    row->setCurrentMode(GalleryMode::DOWNLOAD_MODE);
    // The mark is worked out again from the task's state on this call, so it has to follow each
    // change of the download flag.
    row->updateDownloadProgress();
    // Each() also holds for an empty list, so the list is required not to be empty as well.
    EXPECT_THAT(shownMark(), AllOf(Not(IsEmpty()), Each(std::string(IconAssets::DELETE_MARKER_DOWN.name))));
    click(row->modeIcon());
    EXPECT_TRUE(row->selected());

    item->setHasActiveDownload(false);
    // Once the download has ended there is nothing left to cancel: the row drops its selection and
    // its icon changes back to the one offering a download.
    row->updateDownloadProgress();
    EXPECT_FALSE(row->selected());
    EXPECT_THAT(shownMark(), Contains(std::string(IconAssets::UPLOAD_MARKER_UP.name)));
}

/// Three more workspaces of Ann's account, two of them standing for a calendar each.
class LinkedCalendars : public Browsers {
protected:
    // The calendar record hangs under the account that holds the workspace and names the workspace
    // as its target. That target is the link by which a deletion or a rename finds the calendar.
    Id calendarFor(Id workspace) {
        const Id account = service.db().id("SELECT parent_id FROM items WHERE id = ?", workspace);
        return service::createCalendarRecord(service.db(), account, team.a.id,
                                             Value::record({{"title", "Calendar"},
                                                            {"parentType", "account"},
                                                            {"parentId", account},
                                                            {"targetType", "company"},
                                                            {"targetId", workspace}}));
    }

    void SetUp() override {
        // The base set-up comes first, because the records below are handed to a client that is
        // already signed in.
        Browsers::SetUp();
        Value records = Value::list();
        for (const Id record : {first, second})
            records.push(service::calendarRecord(service.db(), record));
        // The records are read from the service's database and given to the manager directly,
        // without a remote call.
        CalendarDataManager::setCalendarTasks(records);
        ModuleManager::setUseFiles(true);
        navigator()->setSelect(Ref<Place>(DataBase::getCompany(team.company)->account.lock()));
        settle();
    }

    // Expects the list of an account in its normal mode, where the rows stand for workspaces. It
    // marks the given ones and confirms, but does not settle, so the caller can answer a question
    // about calendars first.
    void deleteWorkspaces(std::initializer_list<Id> workspaces) {
        clickOn("Trash");
        for (const auto& row : list()->rows())
            if (const Ref<Place> place = row.as<LabelComplexListRenderer>()->place())
                if (std::ranges::find(workspaces, place->id) != workspaces.end())
                    click(row->modeIcon());
        clickOn("Delete");
        clickOn("OK");
    }

    bool stored(Id id) { return service.db().id("SELECT count(*) FROM items WHERE id = ?", id) == 1; }

    // Declared in the order they are needed: the calendars below take the ids of the workspaces
    // above them. The members of Browsers are built before these, so service and team are ready,
    // and SetUp signs in after all of them.
    Id linked = service.addCompany(team.a, "Linked");
    // The workspace without a calendar; deleting it raises no question of its own.
    Id plain = service.addCompany(team.a, "Plain");
    Id kept = service.addCompany(team.a, "Kept");
    Id first = calendarFor(linked);
    Id second = calendarFor(kept);
};

// On "Yes" a workspace goes with its calendar, and the others wait for that and go after it; on "No", or once the
// user has declined elsewhere, the workspace goes and its calendar stays.
TEST_F(LinkedCalendars, DeletedWorkspacesAskAboutTheirCalendars) {
    deleteWorkspaces({linked, plain});
    // With one calendar among the chosen workspaces the question is put in the singular; two of
    // them are counted in the next test.
    EXPECT_TRUE(find("Delete attached Calendar to this Workspace folder?"));
    clickOn("Yes");
    settle();
    // The calendar and both workspaces are gone from the service, including the one that had no
    // calendar and had to wait for the answer.
    EXPECT_FALSE(stored(first));
    EXPECT_FALSE(stored(linked));
    EXPECT_FALSE(stored(plain));
    EXPECT_FALSE(DataBase::getCompany(linked));
    EXPECT_FALSE(DataBase::getCompany(plain));
    EXPECT_EQ(list()->mode(), GalleryMode::NORMAL);

    deleteWorkspaces({kept});
    clickOn("No");
    settle();
    // The workspace is deleted after a No as well: the answer decides about the calendar alone.
    EXPECT_TRUE(stored(second));
    EXPECT_FALSE(stored(kept));
    EXPECT_FALSE(DataBase::getCompany(kept));
}

TEST_F(LinkedCalendars, SeveralCalendarsAreCountedAndADeclineElsewhereAsksNothing) {
    deleteWorkspaces({linked, kept});
    EXPECT_TRUE(find("Delete the 2 linked calendars?"));
    clickOn("No");
    settle();
    EXPECT_TRUE(stored(first));

    Dialog::isDeletedDialog = true;
    const Id another = service.addCompany(team.a, "Another");
    calendarFor(another);
    deleteWorkspaces({plain});
    settle();
    EXPECT_FALSE(stored(plain));
    EXPECT_FALSE(find("Yes"));
}

// A workspace renamed on its thumbnail takes its calendar's title along, on the service too.
TEST_F(LinkedCalendars, ARenamedWorkspaceRenamesItsCalendar) {
    // SetUp chose the list and selected the account. Going down to a workspace and back up changes
    // the selection, so that the account's page comes up again, now as thumbnails.
    ModuleManager::setUseFiles(false);
    navigator()->setSelect(Ref<Place>(DataBase::getCompany(linked)));
    navigator()->setSelect(Ref<Place>(DataBase::getCompany(linked)->account.lock()));
    settle();
    const Ref<ThumbButton> thumb = thumbOf("Linked");
    Ref<TextField> name;
    // The same name can stand elsewhere on the stage, as in the navigator, so the text must also
    // lie inside the thumbnail.
    for (const Ref<TextField>& text : findAll<TextField>())
        if (text->text() == "Linked" && thumb->contains(text))
            name = text;
    ASSERT_TRUE(name);
    // Holding the name down for RENAME_HOLD_MS starts the editing; a short click would open the
    // folder instead.
    press(name);
    advance(ThumbButton::RENAME_HOLD_MS);
    release(name);
    // One Backspace for each character of the old name empties the field before the new one is
    // typed.
    for (std::size_t i = 0; i < std::string("Linked").size(); ++i)
        key(Keyboard::BACKSPACE);
    type("Renamed");
    clickOn("Ok");
    settle();
    EXPECT_EQ(DataBase::getCompany(linked)->name(), "Renamed");
    // The title is checked twice, in the client's calendar data and in the service's record. The
    // other calendar must keep its title, which shows that the change went to the linked one
    // alone.
    EXPECT_EQ(CalendarDataManager::getTaskByTargetTypeAndId(DataType::COMPANY, linked).title(), "Renamed");
    EXPECT_EQ(service::calendarRecord(service.db(), first)["title"].text(), "Renamed");
    EXPECT_EQ(service::calendarRecord(service.db(), second)["title"].text(), "Calendar");
}

// The add thumbnail of an account opens the workspace form, and of a workspace the project form, in a window; what
// they add shows at once.
TEST_F(Browsers, TheAddThumbnailOfAnAccountOrAWorkspaceAddsAFolderThere) {
    const Ref<Company> company = DataBase::getCompany(team.company);
    struct Case {
        Ref<Place> place;
        const char* toolTip;
        const char* field;
        const char* create;
    };
    for (const Case& test : {Case{company->account.lock(), "Add Workspace", "Workspace name", "Create workspace"},
                             Case{company, "Add Project", "Project name", "Create project"}}) {
        SCOPED_TRACE(test.toolTip);
        navigator()->setSelect(test.place);
        settle();
        const auto thumbs = gallery()->grid()->thumbs();
        // The add thumbnail is found by its tip, which names the kind of folder that the place can
        // take.
        const auto add = std::ranges::find(thumbs, test.toolTip, &ThumbButton::toolTip);
        ASSERT_NE(add, thumbs.end());
        click(*add);
        advance(1000);
        ASSERT_EQ(WindowManager::windows().size(), 1u);
        // The text found is the field's caption; the input to type into is the nearest enclosing
        // TextInput.
        const Ref<TextInput> name = find(test.field)->closest<TextInput>();
        name->setFocus();
        type("Props");
        clickOn(test.create);
        settle();
        EXPECT_TRUE(WindowManager::windows().empty());
        // The new folder shows without a reload or a new selection by the test.
        EXPECT_TRUE(thumbOf("Props"));
    }
}

// The list stays until a page for the new place replaces it, which a refused file never gets.
TEST_F(Browsers, TheListStaysWhenTheFileSelectedFromItCannotBeOpened) {
    ModuleManager::setUseFiles(true);
    open(project);
    // The file is removed from the service while the client still lists it, so opening it from the
    // navigator must fail.
    service::removeItem(service.db(), theme.task);
    navigator()->setSelectedTask(DataBase::getTask(theme.task));
    settle();
    // Closes the message if one came up, so that the later check for a missing OK looks at the
    // refresh alone.
    if (find("OK"))
        clickOn("OK");
    ASSERT_TRUE(list());
    // The list still has the removed file at this point, as nothing has read the place again.
    EXPECT_EQ(list()->fileRows().size(), 3u);
    EXPECT_TRUE(list()->active());

    // The page goes on listing its own place, whatever the navigator holds meanwhile.
    FileBrowsers::refreshThumbs();
    settle();
    EXPECT_FALSE(find("OK"));
    // The refresh asked the service again, so the removed file is gone and two remain.
    EXPECT_EQ(list()->fileRows().size(), 2u);
}

TEST_F(Browsers, ClearingTagsTakesTheChosenMarksOffEverythingBelowThePlace) {
    const Ref<Task> dawnFile = DataBase::getTask(dawn.task);
    // The marks are spread over two levels, the project and its files, since clearing from the
    // workspace has to reach both.
    dawnFile->setIsNew(true);
    dawnFile->setIsFlag(true);
    project->setIsChanged(true);
    DataBase::getTask(dusk.task)->setIsChanged(true);
    navigator()->setSelect(Ref<Place>(project->company.lock()));
    settle();
    // The tool is picked by its name, as its caption plays no part here.
    for (const Ref<ToggleIconButton>& tool : findAll<ToggleIconButton>())
        if (tool->name() == "clearTags")
            click(tool);
    const std::vector<Ref<Checkbox>> boxes = findAll<Checkbox>();
    ASSERT_EQ(boxes.size(), 3u);
    // The first two boxes together cover the new and the changed marks. The third is for stars and
    // stays unchecked, so the star on dawn.png has to survive.
    click(boxes[0]);
    click(boxes[1]);
    clickOn("Clear tags");
    EXPECT_FALSE(dawnFile->isNew());
    EXPECT_TRUE(dawnFile->isFlag()) << "stars were not chosen";
    EXPECT_FALSE(project->isChanged());
    EXPECT_FALSE(DataBase::getTask(dusk.task)->isChanged());
    EXPECT_FALSE(find("Clear comments tags")) << "the form has closed";

    // A workspace is cleared after its projects, and its thumbnail shows that too.
    const Ref<Company> company = project->company.lock();
    company->setIsFlag(true);
    navigator()->setSelect(Ref<Place>(company->account.lock()));
    settle();
    // Makes sure that the star was drawn before the clearing, or its absence afterwards would
    // prove nothing.
    EXPECT_TRUE(thumbOf(company->name())->showsStarMark());
    for (const Ref<ToggleIconButton>& tool : findAll<ToggleIconButton>())
        if (tool->name() == "clearTags")
            click(tool);
    // This time the stars alone are chosen.
    click(findAll<Checkbox>().at(2));
    clickOn("Clear tags");
    EXPECT_FALSE(company->isFlag());
    EXPECT_FALSE(thumbOf(company->name())->showsStarMark());
}

TEST_F(Browsers, ALockedPageAsksWhoLeadsUntilTheStarModeAndTheBackKeyGoesUp) {
    open(project);
    int asked = 0;
    const auto listener = make<Sprite>();
    // Counts the requests to show the message about who leads. The callback writes to a local
    // variable, and the listener object lives as long as the test body.
    Messenger::addEventListener(ConferenceEvent::CONFERENCE_MESSAGE_BALOON_SHOW, listener.get(), [&] { ++asked; });
    Messenger::dispatchEvent(ConferenceEvent::LOCK_CONTENT, true);
    // While the page is locked, a click on a file sends that request and leaves the file closed.
    click(thumbOf("dawn.png"));
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(navigator()->selectedTask());

    clickOn("Star");
    // Marking changes nothing about the page shown, so in the star mode the click goes through and
    // the count stays at 1.
    click(thumbOf("dawn.png"));
    EXPECT_TRUE(thumbOf("dawn.png")->selected());
    EXPECT_EQ(asked, 1);
    // Leaves the star mode without applying the new mark and then lifts the lock, so the back key
    // meets an ordinary page.
    clickOn("Cancel");
    Messenger::dispatchEvent(ConferenceEvent::LOCK_CONTENT, false);

    key(ThumbsGallery::BACK_KEY);
    settle();
    EXPECT_EQ(gallery()->shownPlace().level, GalleryPlace::Level::COMPANY);
    EXPECT_TRUE(thumbOf("Other"));
}

// Only the ACTIVITY and CALENDAR tabs build a top level for a user without accounts: an empty grid with the way up.
TEST_F(Browsers, ATopLevelWithoutAccountsShowsAnEmptyGridAndTheWayUp) {
    const auto withAccounts = add<ThumbsGallery>(ModuleLocation{.notEmpty = true});
    EXPECT_FALSE(find("up"));
    EXPECT_TRUE(find("Trash"));
    // The first page has to leave the stage, or its Trash tool would be found in the check on the
    // second one.
    withAccounts->close();
    withAccounts->removeFromParent();

    // With the model emptied there is no account left, which is the state the second page is built
    // for.
    DataBase::clear();
    const auto page = add<ThumbsGallery>(ModuleLocation{});
    page->setSize(900, 700);
    EXPECT_TRUE(page->thumbs().empty());
    EXPECT_FALSE(find("Trash"));
    clickOn("up");
    EXPECT_FALSE(navigator()->selectedAccount());
}

TEST_F(Browsers, TheUnifiedPageShowsThumbnailsAndSwitchesToTheListOfThePlace) {
    open(project);
    const auto page =
        add<NewFiles>(ModuleLocation{project->company.lock()->account.lock(), project->company.lock(), project});
    page->setSize(900, 700);
    page->activate();
    EXPECT_EQ(page->activeModule(), NewFiles::View::THUMB_GALLERY);
    // Three files and no more: this page's thumbnails do not count an add thumbnail, unlike the
    // gallery, where two files gave three.
    EXPECT_EQ(page->thumbs().size(), 3u);
    EXPECT_TRUE(find("Show file date:"));

    for (const Ref<ToggleIconButton>& tool : findAll<ToggleIconButton>())
        if (tool->name() == "viewSwitch")
            click(tool);
    settle();
    EXPECT_EQ(page->activeModule(), NewFiles::View::FILES);
    ASSERT_EQ(page->fileRows().size(), 3u);
    // Removes the task from the local project alone. The row is already built and stays clickable,
    // so the click meets a file that can no longer be found.
    removeFromProject(DataBase::getTask(theme.task));
    for (const Ref<FileListRenderer>& row : page->fileRows())
        if (row->file().taskId == theme.task)
            click(row->nameText());
    EXPECT_TRUE(find("Task not found"));
    clickOn("OK");
    page->close();

    // At the top level the outcome hangs on notEmpty: set, the page shows thumbnails without the
    // period row; unset, it shows BLOG_CAP.
    const auto top = add<NewFiles>(ModuleLocation{.notEmpty = true});
    EXPECT_EQ(top->activeModule(), NewFiles::View::THUMB_GALLERY);
    EXPECT_FALSE(find("Show: "));
    EXPECT_EQ(add<NewFiles>(ModuleLocation{})->activeModule(), NewFiles::View::BLOG_CAP);
}

// The range's dates come into the row of the new files' list when a range is chosen: after the period, not over it.
TEST_F(Browsers, TheRangeOfTheNewFilesStandsAfterThePeriodOnceChosen) {
    open(project);
    const auto page =
        add<NewFiles>(ModuleLocation{project->company.lock()->account.lock(), project->company.lock(), project});
    page->setSize(900, 700);
    page->activate();
    for (const Ref<ToggleIconButton>& tool : findAll<ToggleIconButton>())
        if (tool->name() == "viewSwitch")
            click(tool);
    settle();
    // The type of the combo box tells it apart, and there must be exactly one for the measurements
    // below to mean anything.
    const auto periods = findAll<ComboBoxOf<FilePeriod, ComboBox>>();
    ASSERT_EQ(periods.size(), 1U);
    const Ref<ComboBoxOf<FilePeriod, ComboBox>>& period = periods.front();
    EXPECT_FALSE(find("From:"));
    // The item is set in code, so the test sends the CHANGE event itself, as a choice by the user
    // would.
    period->setSelectedItem(FilePeriod::RANGE);
    period->dispatchEvent(Event::CHANGE);
    settle();
    const auto at = [](const Ref<DisplayObject>& object) { return object->localToGlobal({0, 0}); };
    const Ref<DisplayObject> from = find("From:");
    ASSERT_TRUE(from);
    // The label starts 8 pixels after the right edge of the period and is centred on its height:
    // with a period 24 high and a label 16 high, it stands 4 lower.
    EXPECT_EQ(at(from).x, at(period).x + period->width() + 8);
    EXPECT_EQ(at(from).y, at(period).y + (period->height() - from->height()) / 2);
    page->close();
}

// The unified page shows a file under its header, which goes up to the file's project and follows its completion.
TEST_F(Browsers, TheUnifiedFilePageStandsUnderItsHeader) {
    open(project);
    const Ref<Task> task = DataBase::getTask(dawn.task);
    // A location with a task alone is enough for the page to choose the file view.
    const auto page = add<NewFiles>(ModuleLocation{.task = task});
    page->setSize(900, 700);
    page->activate();
    ASSERT_EQ(page->activeModule(), NewFiles::View::BLOG);
    const Ref<BlogHeader> header = page->header();
    ASSERT_TRUE(header);
    // The header is 25 narrower than the page, here 875, and the content begins right where the
    // header ends.
    EXPECT_EQ(header->width(), 900 - 25);
    EXPECT_EQ(page->content()->y(), header->height());
    EXPECT_TRUE(page->content()->active());
    EXPECT_EQ(header->creatorText()->text(), team.a.name);
    EXPECT_EQ(header->creatorText()->textColor(), DataBase::getUser(team.a.id)->color());
    EXPECT_EQ(header->dateText()->text(),
              DateUtils::toDateString(DateUtils::getDateWithTimezone(task->createdDate()), false));
    EXPECT_THAT(shownTexts(), Contains("Completed: 0%"));
    // Progress is a percentage in the task and a fraction in the bar, so 80 becomes 0.8. The
    // header follows the task at once, without a remote call.
    task->setProgress(80);
    EXPECT_DOUBLE_EQ(header->progressBar()->value(), 0.8);
    EXPECT_THAT(shownTexts(), Contains("Completed: 80%"));

    // Moves the navigator away first, so that arriving at the file's project must be the work of
    // the header's button.
    open(DataBase::getProject(other));
    click(header->btnUp());
    settle();
    EXPECT_EQ(navigator()->selectedProject(), project);

    page->close();
    // Set to 0 after closing: a bar still at 0.8 shows that the header has let go of the task.
    task->setProgress(0);
    EXPECT_DOUBLE_EQ(header->progressBar()->value(), 0.8) << "a closed header follows the file no longer";

    const std::pair<UserRole, bool> mayComplete[] = {
        {UserRole::OWNER, true}, {UserRole::ADMIN_TIER_3, true}, {UserRole::USER, false}, {UserRole::VIEWER, false}};
    for (const auto& [role, enabled] : mayComplete) {
        task->role = role;
        // A new header is built for each role, since the role is set before the header exists and
        // decides whether its bar can be used.
        const auto shown = add<BlogHeader>(task);
        EXPECT_EQ(shown->progressBar()->enabled(), enabled) << wireWord(role);
        shown->close();
    }
}

// A Dropbox project offers its add thumbnail once the user has access, and a page follows names and clock formats
// that change while it is shown.
TEST_F(Browsers, PagesFollowCloudAccessNamesAndTheClockFormat) {
    const auto addsFiles = [this] {
        return std::ranges::any_of(gallery()->grid()->thumbs(),
                                   [](const Ref<ThumbButton>& thumb) { return thumb->toolTip() == "Add File"; });
    };
    // Both are set before the project is opened, so the page is built for a user without access.
    project->folder_type = FolderType::DROPBOX;
    UserInfo::user()->is_dropbox_set = false;
    open(project);
    EXPECT_FALSE(addsFiles());
    UserInfo::user()->is_dropbox_set = true;
    // The flag is plain data and tells nobody that it changed; the event is what makes the page
    // look at it again.
    Messenger::dispatchEvent(EventType::DROPBOX_ACCESS_MODE_CHANGE);
    EXPECT_TRUE(addsFiles());

    project->setName("Relaunch");
    Messenger::dispatchEvent(DataMenuEvent::CHANGE_TAB_NAME, project->company.lock()->levels());
    // The path on the page ends in the new name without the project being opened again.
    EXPECT_THAT(shownTexts(), testing::Contains(testing::EndsWith("/ Relaunch")));

    // 25 March 2030, with months counted from zero. A day above 12 makes it plain which part of
    // the date is the month.
    Clock::setNow(Date::local(2030, 2, 25, 12).time());
    ModuleManager::setUseFiles(true);
    // The project is still selected, so going to the other one first makes the second call a real
    // change of selection.
    open(DataBase::getProject(other));
    open(project);
    // The row keeps the range's room while another period is chosen, so the period stands still.
    const double showLeft = find("Show:  ")->getBounds(nullptr).x;
    list()->setPeriod(FilePeriod::RANGE);
    settle();
    EXPECT_TRUE(find("03.25.30"));
    EXPECT_DOUBLE_EQ(find("Show:  ")->getBounds(nullptr).x, showLeft);
    const double showMiddle = find("Show:  ")->getBounds(nullptr).center().y;
    // The captions and the date differ in size, so their middles are compared and not their tops.
    for (const char* text : {"Start:", "End:", "03.25.30"})
        EXPECT_DOUBLE_EQ(find(text)->getBounds(nullptr).center().y, showMiddle) << text;
    clickOn("Start:");
    const std::vector<Ref<RangeSelector>> picker = findAll<RangeSelector>();
    ASSERT_EQ(picker.size(), 1u);
    EXPECT_DOUBLE_EQ(picker.front()->x() + picker.front()->width() / 2, stage().stageWidth() / 2) << "centred";
    clickOn("Cancel");
    // The 24-hour clock also puts the day first: 03.25.30 turns into 25.03.30 in the list that is
    // already shown, once the event is sent.
    DataBase::ownedAccount()->timeFormat = TimeFormatType::HOURS_24;
    Messenger::dispatchEvent(EventType::TIME_FORMAT_CHANGED);
    EXPECT_TRUE(find("25.03.30"));
}

TEST_F(Browsers, AnAcceptedRenameReachesTheFileAfterItsThumbnailWent) {
    open(project);
    const Ref<ThumbButton> thumb = thumbOf("dusk.png");
    press(find("dusk.png"));
    advance(ThumbButton::RENAME_HOLD_MS);
    release(find("dusk.png"));
    for (std::size_t i = 0; i < std::string("dusk.png").size(); ++i)
        key(Keyboard::BACKSPACE);
    type("Evening");
    clickOn("Ok");
    // Rebuilds the grid between sending the new name and settling, so the answer comes in when the
    // thumbnail that asked for it has been replaced. The name must reach the file even so.
    gallery()->reload();
    settle();
    EXPECT_EQ(DataBase::getTask(dusk.task)->name(), "Evening");
    EXPECT_TRUE(thumbOf("Evening"));
}

// The service refuses an empty name; the thumbnail shows the stored one again.
TEST_F(Browsers, ARefusedRenamePutsTheStoredNameBack) {
    open(project);
    press(find("dusk.png"));
    advance(ThumbButton::RENAME_HOLD_MS);
    release(find("dusk.png"));
    // The old name is erased and nothing typed, which leaves the empty name to be sent.
    for (std::size_t i = 0; i < std::string("dusk.png").size(); ++i)
        key(Keyboard::BACKSPACE);
    // "Ok" accepts the edited name, while "OK" further down closes the message; the capitals tell
    // the two buttons apart.
    clickOn("Ok");
    settle();
    EXPECT_TRUE(find("Please enter a name"));
    clickOn("OK");
    EXPECT_EQ(DataBase::getTask(dusk.task)->name(), "dusk.png");
    // Reads the text drawn in the thumbnail, which is where the rejected empty name had been
    // standing.
    EXPECT_THAT(textsOf(thumbOf("dusk.png")), Contains("dusk.png"));
}

} // namespace
} // namespace qb
