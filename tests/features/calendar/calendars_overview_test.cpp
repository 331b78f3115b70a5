/*
 * Runs the calendars overview and its create and edit dialogs against a service process, from the
 * click to the row in the service's database. Each test works through the page as a user would,
 * waits for the remote calls to finish and then compares up to three places: the tiles, the
 * client's own model and the stored rows. The client's model, windows and services are static and
 * shared, so the fixture builds them in a fixed order and takes them down after each test. Tiles
 * are made anew when calendars change, so the tests look them up by title each time they need one.
 */
#include "base/event_loop.h"
#include "connections/amf_service.h"
#include "connections/service_manager.h"
#include "features/calendar/calendar_create_window.h"
#include "features/calendar/calendar_data_manager.h"
#include "features/calendar/calendar_export.h"
#include "features/calendar/overview/calendar_module_calendar.h"
#include "features/calendar/overview/calendar_module_container.h"
#include "features/calendar/overview/calendars_module.h"
#include "features/calendar/overview/calendars_up_panel.h"
#include "features/navigator/data_menu.h"
#include "features/navigator/modules_tabulator.h"
#include "features/navigator/operating_menu.h"
#include "features/workplace/module_manager.h"
#include "features/workplace/module_pages.h"
#include "model/data_base.h"
#include "model/places/account.h"
#include "model/places/company.h"
#include "model/places/project.h"
#include "service/store/calendar_records.h"
#include "service/store/database.h"
#include "support/service_client.h"
#include "support/service_process.h"
#include "support/signed_in_here.h"
#include "support/ui_fixture.h"
#include "ui/controls/button.h"
#include "ui/controls/checkbox.h"
#include "ui/controls/inputs/name_editor.h"
#include "ui/controls/inputs/text_input.h"
#include "ui/controls/lists/complex_list_check_renderer.h"
#include "ui/controls/pickers/calendar_task_edit_window_date_redactor.h"
#include "ui/controls/toggle_icon_button.h"
#include "ui/core/path_label.h"
#include "ui/windows/dialog.h"
#include "ui/windows/window_manager.h"

#include <gmock/gmock.h>

namespace qb {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

/// Ann, the owner, signed in to the real service, with the calendars overview of her account on screen.
class CalendarsOverview : public test::UiFixture {
protected:
    CalendarsOverview() {
        // Signing in comes first because it fills the client's data: the calendar records, the
        // list of accounts and the account used below are all read from it.
        test::signInHere(service, team.a);
        settle();
        CalendarDataManager::setCalendarTasks(DataBase::data()["calendar"]);
        tabs = add<ModulesTabulator>();
        ModuleManager::init(tabs, ModulePages{});
        menu = add<OperatingMenu>(DataBase::accounts());
        menu->setSize(170, 760);
        account = DataBase::getAccount(team.a.account);
        // The account is selected before the page is made and activated, so that the overview
        // opens on it.
        DataMenu::current()->setSelectedAccount(account);
        page = addAt<CalendarsModule>({180, 0});
        page->setSize(1000, 600);
        page->activate();
        settle();
    }

    // All that is reset here is static and would reach into the next test, the deletion flag of
    // the dialogs and the export hook included. The page closes first, while the managers and the
    // data it uses still stand, and the base fixture comes last.
    void TearDown() override {
        page->close();
        WindowManager::removeAllWindows();
        ModuleManager::close();
        ServiceManager::closeService(Services::AMF);
        CalendarDataManager::clear();
        DataBase::clear();
        Dialog::isDeletedDialog = false;
        CalendarExport::start = {};
        UiFixture::TearDown();
    }

    // The remote calls must end before the frames run, so that what their answers changed is laid
    // out when the test looks.
    static void settle() {
        test::finishRemoteCalls();
        frames(2);
    }

    std::vector<std::string> tileTitles() const {
        std::vector<std::string> titles;
        for (const Ref<CalendarModuleCalendar>& tile : page->tiles())
            titles.push_back(tile->task().title());
        return titles;
    }

    // The new dialog is expected to be the last in the list of windows, so nothing else may open
    // between the click and the lookup.
    Ref<CalendarCreateWindow> openAddDialog() {
        click(page->grid()->addCalendarTile());
        const auto dialog = WindowManager::windows().back().as<CalendarCreateWindow>();
        EXPECT_TRUE(dialog);
        return dialog;
    }

    // The box for the linked folder starts ticked, so one click on it means no folder. On return
    // the service has answered, and the new tile can be looked up at once.
    void addCalendar(const std::string& title, bool linkedFolder = true) {
        const auto dialog = openAddDialog();
        dialog->titleInput()->setText(title);
        if (!linkedFolder)
            click(dialog->linkedFolderBox());
        click(dialog->btnConfirm());
        settle();
    }

    // Gives the first tile with this title, or null. A reference kept across a change of the
    // calendars may point to a tile that the page no longer shows, so ask again after each one.
    Ref<CalendarModuleCalendar> tile(const std::string& title) const {
        for (const Ref<CalendarModuleCalendar>& each : page->tiles())
            if (each->task().title() == title)
                return each;
        return nullptr;
    }

    test::ServiceProcess service;
    // Initialised from `service`, which therefore has to be declared before it.
    test::Team team = service.addTeam();
    Ref<ModulesTabulator> tabs;
    Ref<OperatingMenu> menu;
    Ref<Account> account;
    Ref<CalendarsModule> page;
};

TEST_F(CalendarsOverview, AnAddedCalendarGetsItsWorkspaceAndATileAfterTheAddTile) {
    EXPECT_THAT(tileTitles(), IsEmpty());
    // The one item is the add tile: the grid counts it among its items, while the page leaves it
    // out of its tiles.
    ASSERT_EQ(page->grid()->items().size(), 1U);
    EXPECT_EQ(page->upPanel()->positionLable->text(),
              CalendarDataManager::getTitleFromParentTypeAndId(DataType::ACCOUNT, team.a.account));

    addCalendar("Festival", false);
    addCalendar("Press");
    EXPECT_THAT(tileTitles(), ElementsAre("Festival", "Press"));
    EXPECT_EQ(page->grid()->items().front(), page->grid()->addCalendarTile());
    EXPECT_TRUE(WindowManager::windows().empty());

    // Unticked, the workspace is a calendar only.
    const Ref<Company> festival = DataBase::getCompany(tile("Festival")->task().targetId());
    ASSERT_TRUE(festival);
    EXPECT_TRUE(festival->isCalendar);
    EXPECT_FALSE(festival->isFile);
    EXPECT_TRUE(DataBase::getCompany(tile("Press")->task().targetId())->isFile);

    // Pressing a tile asks for its workspace.
    std::vector<Ref<Place>> asked;
    // The page only asks to go there, so the test sees the request and the overview stays on
    // screen.
    page->on(PlacePage::GOTO_COMPANY, page.get(), [&](const GotoRequest& request) { asked.push_back(request.item); });
    click(tile("Press")->localToGlobal({60, 40}));
    ASSERT_EQ(asked.size(), 1U);
    EXPECT_EQ(asked.front()->id, tile("Press")->task().targetId());
}

TEST_F(CalendarsOverview, StarsAreFlippedAndSavedAndTheDeletionAsksAboutTheLinkedFolders) {
    addCalendar("Festival");
    addCalendar("Press");
    addCalendar("Notes", false);

    const Ref<CalendarsUpPanel> bar = page->upPanel();
    click(bar->btnStar());
    click(tile("Festival")->marker());
    click(tile("Press")->marker());
    EXPECT_TRUE(bar->btnAction()->visible());
    // Press is clicked three times in all: selected, dropped and selected again, so the action
    // still finds two tiles.
    click(tile("Press")->marker());
    click(tile("Press")->marker());
    click(bar->btnAction());
    settle();
    EXPECT_EQ(page->mode(), "normal");
    EXPECT_TRUE(tile("Festival")->showsStar());
    EXPECT_TRUE(tile("Press")->showsStar());
    EXPECT_FALSE(tile("Notes")->showsStar());
    const Id festival = tile("Festival")->task().id();
    // Read from the service's own database, since the stars on the tiles show only what the client
    // believes.
    EXPECT_TRUE(service::calendarRecord(service.db(), festival)["marked"].isSet());
    EXPECT_FALSE(service::calendarRecord(service.db(), tile("Notes")->task().id())["marked"].isSet());

    // These ids are needed after the deletion, when there is no tile left to read them from.
    const Id festivalFolder = tile("Festival")->task().targetId();
    const Id notesWorkspace = tile("Notes")->task().targetId();
    click(bar->btnTrash());
    click(tile("Festival")->marker());
    click(tile("Press")->marker());
    click(tile("Notes")->marker());
    click(bar->btnAction());
    ASSERT_EQ(WindowManager::windows().size(), 1U);
    // Three calendars are selected, but Notes was added without a linked folder, so the question
    // speaks of two.
    EXPECT_THAT(shownTexts(), Contains("Delete the 2 linked folders?"));
    clickOn("No");
    settle();
    EXPECT_THAT(tileTitles(), IsEmpty());
    // Kept, the folders that hold files stop being calendars, and a workspace that was only a calendar goes.
    ASSERT_TRUE(DataBase::getCompany(festivalFolder));
    EXPECT_FALSE(DataBase::getCompany(festivalFolder)->isCalendar);
    EXPECT_FALSE(DataBase::getCompany(notesWorkspace));
    // Festival and Press are kept as folders, and the third is the company that the team came
    // with. The workspace of Notes is gone from the service as well as from the client.
    EXPECT_EQ(service.db().id("SELECT count(*) FROM items WHERE kind = 'company'"), 3);

    // A change on the bus while a mode is on rebuilds the tiles in that mode, with nothing selected.
    addCalendar("Later");
    click(bar->btnTrash());
    click(tile("Later")->marker());
    addCalendar("Latest");
    EXPECT_EQ(page->mode(), "delete");
    EXPECT_FALSE(tile("Later")->selected());
    EXPECT_TRUE(tile("Latest")->marker());
}

// The workspace takes the calendar's new title, whether it also holds files or is a calendar only.
TEST_F(CalendarsOverview, ATileRenamesItsCalendarAndItsWorkspace) {
    addCalendar("Festival");
    addCalendar("Notes", false);
    struct Case {
        const char* title;
        const char* renamed;
        const char* workspaceName;
    };
    for (const Case& each : {Case{"Festival", "Fiesta", "Fiesta"}, Case{"Notes", "Jottings", "Jottings"}}) {
        const Ref<CalendarModuleCalendar> shown = tile(each.title);
        ASSERT_TRUE(shown) << each.title;
        // Both ids are taken before the rename, because the old title no longer finds the tile
        // afterwards.
        const Id record = shown->task().id();
        const Id workspace = shown->task().targetId();
        // The point is 4 below the face of the tile, on its title. On the face the same click
        // would open the workspace.
        click(shown->localToGlobal({60, CalendarModuleCalendar::TILE_HEIGHT + 4}));
        ASSERT_TRUE(shown->nameEditor()->visible());
        shown->nameEditor()->dispatchEvent(NameEditorEvent::APPLY_EDIT, std::string(each.renamed));
        settle();
        // The title is kept in three places: the calendar's record, the row of the workspace and
        // the client's copy of that workspace. One could be renamed without the others, so each is
        // checked.
        EXPECT_EQ(service::calendarRecord(service.db(), record)["title"].text(), each.renamed);
        EXPECT_EQ(service.db().row("SELECT name FROM items WHERE id = ?", workspace)->text("name"), each.workspaceName);
        EXPECT_EQ(DataBase::getCompany(workspace)->name(), each.workspaceName);
    }
}

TEST_F(CalendarsOverview, InvitationsGoToTheTickedUsersAndTheTypedAddresses) {
    const auto dialog = openAddDialog();
    EXPECT_TRUE(dialog->btnConfirm()->enabled());
    click(dialog->inviteBox());
    // Ticking the box makes the dialog taller and bars the confirm button until there is at least
    // one person to invite.
    EXPECT_EQ(dialog->content()->height(), CalendarCreateWindow::INVITING_HEIGHT);
    EXPECT_FALSE(dialog->btnConfirm()->enabled());
    // The text found is only a label, so the search climbs to the row around it, which is what
    // takes the click.
    const Ref<ComplexListCheckRenderer> dan = find("Dan")->closest<ComplexListCheckRenderer>();
    ASSERT_TRUE(dan);
    click(dan->localToGlobal({10, 20}));
    EXPECT_TRUE(dialog->btnConfirm()->enabled());
    click(dan->localToGlobal({10, 20}));
    EXPECT_FALSE(dialog->btnConfirm()->enabled());
    // Text around an address does not matter.
    dialog->emailInput()->setFocus();
    type("ask");
    EXPECT_FALSE(dialog->btnConfirm()->enabled());
    type(" zoe@example.org today");
    EXPECT_TRUE(dialog->btnConfirm()->enabled());
    click(dan->localToGlobal({10, 20}));
    // Dan's address comes from the list and zoe's from the field; the typed one stands last and
    // without the words around it.
    ASSERT_EQ(dialog->addresses().size(), 2U);
    EXPECT_EQ(dialog->addresses().back(), "zoe@example.org");
    EXPECT_EQ(dialog->chosenRole(), UserRole::USER);

    int completions = 0;
    dialog->on(Event::COMPLETE, dialog.get(), [&] { ++completions; });
    dialog->titleInput()->setText("Casting");
    click(dialog->btnConfirm());
    settle();
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(WindowManager::windows().empty());
    const Id workspace = tile("Casting")->task().targetId();
    const Id zoe = service.db().id("SELECT id FROM users WHERE email = 'zoe@example.org'");
    ASSERT_NE(zoe, 0);
    // Dan is of the account already; the new address is given its place once it has followed its link.
    ASSERT_EQ(test::acceptInvitations(service, "zoe@example.org", "zoe's"), 1);
    // Both kinds of guest must end as members of the new workspace, the ticked one as well as the
    // typed one.
    for (const Id invited : {zoe, team.d.id})
        EXPECT_TRUE(
            service.db().exists("SELECT 1 FROM members WHERE place_id = ? AND user_id = ?", workspace, invited));
}

TEST_F(CalendarsOverview, TheRolesOfferedFollowTheAccountsRole) {
    // The roles on offer start at the first admin tier even for the owner, so ownership cannot be
    // given away by invitation.
    EXPECT_THAT(make<CalendarCreateWindow>(CalendarCreateWindow::TYPE_CALENDAR)->offeredRoles(),
                ElementsAre(UserRole::ADMIN_TIER_1, UserRole::ADMIN_TIER_2, UserRole::ADMIN_TIER_3, UserRole::USER,
                            UserRole::VIEWER));
    // Changed only in the client's copy of the account. The dialog is made anew afterwards, and
    // its list then starts at the account's own role.
    account->role = UserRole::ADMIN_TIER_2;
    const auto dialog = make<CalendarCreateWindow>(CalendarCreateWindow::TYPE_CALENDAR);
    EXPECT_THAT(dialog->offeredRoles(),
                ElementsAre(UserRole::ADMIN_TIER_2, UserRole::ADMIN_TIER_3, UserRole::USER, UserRole::VIEWER));
    EXPECT_EQ(dialog->chosenRole(), UserRole::USER);

    // Nor does such a role see the add tile, or rename.
    account->role = UserRole::ADMIN_TIER_3;
    // Activating the page again makes it take up the changed role. No calendar was added here, so
    // without the add tile the grid is empty.
    page->activate();
    EXPECT_FALSE(page->grid()->showAddCalendar());
    EXPECT_TRUE(page->grid()->items().empty());
}

TEST_F(CalendarsOverview, AProjectBarIsAddedWithoutItsFolderThenRenamedAndHandedBackForDeletion) {
    const auto adding = make<CalendarCreateWindow>(CalendarCreateWindow::TYPE_PROJECT);
    // This dialog is made directly and not opened from a page, so the test has to say where the
    // project belongs before it confirms.
    adding->parentType = "company";
    adding->parentId = static_cast<int>(team.company);
    const Date start = Date::local(2027, 1, 3, 9);
    adding->startDateInput()->setDate(start);
    adding->show();
    adding->titleInput()->setText("Stills");
    click(adding->linkedFolderBox());
    click(adding->btnConfirm());
    settle();
    const CalendarRecords bars = CalendarDataManager::getTasksByParentTypeAndId(DataType::COMPANY, team.company);
    ASSERT_EQ(bars.size(), 1U);
    CalendarRecord bar = bars.front();
    EXPECT_EQ(bar.title(), "Stills");
    EXPECT_EQ(bar.startDate().time(), start.time());
    // Only the start was given: the end falls one hour after it.
    EXPECT_EQ(bar.endDate().time(), start.time() + MS_PER_HOUR);
    EXPECT_TRUE(bar.isFolder());
    EXPECT_TRUE(bar.allday());
    const Ref<Project> stills = DataBase::getProject(bar.targetId());
    ASSERT_TRUE(stills);
    // The unticked box shows in the project, which holds no files. The bar itself is a folder all
    // the same, as checked above.
    EXPECT_FALSE(stills->isFile);

    const auto editing = make<CalendarCreateWindow>(CalendarCreateWindow::TYPE_PROJECT, bar);
    std::vector<std::string> heard;
    editing->on(CalendarCreateWindow::EVENT_DELETE, editing.get(), [&] { heard.push_back("delete"); });
    editing->on(Event::CLOSE, editing.get(), [&] { heard.push_back("close"); });
    editing->on(Event::COMPLETE, editing.get(), [&] { heard.push_back("complete"); });
    editing->show();
    EXPECT_EQ(editing->titleInput()->text(), "Stills");
    EXPECT_EQ(editing->btnDismiss()->label(), "Delete");
    // The edit form has neither check box, nor their captions.
    EXPECT_THAT(shownTexts(), Not(Contains("Create linked folder")));
    EXPECT_THAT(shownTexts(), Not(Contains("Invite users to calendar")));
    editing->titleInput()->setText("Cutaways");
    click(editing->btnConfirm());
    settle();
    EXPECT_EQ(CalendarDataManager::getCalendarTaskById(bar.id()).title(), "Cutaways");
    // The reference was taken before the edit, so the project object is renamed in place and not
    // replaced by a new one.
    EXPECT_EQ(stills->name(), "Cutaways");
    // The confirmed dialog can be shown again, and its handlers are still on it, so one list
    // records both showings.
    editing->show();
    click(editing->btnDismiss());
    // Confirming gives "complete" and no "close". Dismissing the edit form gives "delete" first
    // and "close" after it, so a listener hears of the deletion before the dialog reports closing.
    EXPECT_THAT(heard, ElementsAre("complete", "delete", "close"));

    // "Cancel" only closes, and reads the same the next time.
    const auto calendar = make<CalendarCreateWindow>(CalendarCreateWindow::TYPE_CALENDAR);
    calendar->on(CalendarCreateWindow::EVENT_DELETE, calendar.get(), [&] { heard.push_back("delete"); });
    for (int showing = 0; showing < 2; ++showing) {
        calendar->show();
        EXPECT_EQ(calendar->btnDismiss()->label(), "Cancel");
        click(calendar->btnDismiss());
    }
    // The one "delete" is the edit form's from before: two showings dismissed with "Cancel" have
    // added none.
    EXPECT_EQ(std::ranges::count(heard, "delete"), 1);
}

// Each form names a workspace or a project, which the service refuses to leave nameless: a blank title is sent
// nowhere, and the dialog says why while it stays open.
TEST_F(CalendarsOverview, NoFormSendsABlankNameAndEachSaysSo) {
    addCalendar("Festival");
    const CalendarRecord festival = tile("Festival")->task();
    struct Case {
        const char* form;
        Ref<CalendarCreateWindow> dialog;
    };
    const auto project = make<CalendarCreateWindow>(CalendarCreateWindow::TYPE_PROJECT);
    project->parentType = "company";
    project->parentId = static_cast<int>(team.company);
    // Counted after Festival was added, so a record sent by any of the forms would show as a
    // difference.
    const std::size_t records = CalendarDataManager::calendarTasks().size();
    // All three dialogs are made before the first pass, and the one for a new calendar is already
    // open by then, so it is shown a second time in the loop.
    for (const Case& c :
         {Case{"Add calendar", openAddDialog()}, Case{"Add project", project},
          Case{"Edit project", make<CalendarCreateWindow>(CalendarCreateWindow::TYPE_PROJECT, festival)}}) {
        SCOPED_TRACE(c.form);
        c.dialog->show();
        c.dialog->titleInput()->setText("   ");
        click(c.dialog->btnConfirm());
        settle();
        EXPECT_THAT(shownTexts(), Contains("Please enter a name"));
        // The three spaces are cleared away, so the user starts again from an empty field.
        EXPECT_EQ(c.dialog->titleInput()->text(), "");
        EXPECT_EQ(WindowManager::windows().back(), c.dialog) << "it stays open";
        EXPECT_EQ(CalendarDataManager::calendarTasks().size(), records);
        // The refused dialog does not close by itself, so it is taken away here before the next
        // one is shown.
        WindowManager::removeWindow(Ref<Window>(c.dialog));
        // Time moves on between the forms, so that the next search for the text is not answered by
        // this form's message.
        advance(3500);
    }
    // The edit form was the one that could have blanked an existing name, so both the calendar and
    // its workspace are checked for the old one.
    EXPECT_EQ(CalendarDataManager::getCalendarTaskById(festival.id()).title(), "Festival");
    EXPECT_EQ(DataBase::getCompany(festival.targetId())->name(), "Festival");
}

} // namespace
} // namespace qb
