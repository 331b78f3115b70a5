/*
 * Works the forms of the navigator as a user would, by clicks, typed text and keys, against a real
 * service process. The fixture signs in, opens the column and stands at the user's account with no
 * workspace chosen. A form sends its request, the answer updates the client's DataBase and the
 * navigator, and the tests compare those with the service's tables. The last test also listens
 * through a second client, to see what the service sends to another member.
 */
#include "base/event_loop.h"
#include "base/lists.h"
#include "base/messenger.h"
#include "connections/amf_service.h"
#include "connections/service_manager.h"
#include "features/calendar/calendar_create_window.h"
#include "features/navigator/contact_removal.h"
#include "features/navigator/data_menu.h"
#include "features/navigator/forms/add_company_form2.h"
#include "features/navigator/forms/add_project_form.h"
#include "features/navigator/forms/add_project_form2.h"
#include "features/navigator/levels/dm_tab.h"
#include "features/navigator/levels/level_stack.h"
#include "features/navigator/modules_tabulator.h"
#include "features/navigator/operating_menu.h"
#include "features/workplace/module_manager.h"
#include "features/workplace/module_pages.h"
#include "model/data_base.h"
#include "model/events/data_menu_event.h"
#include "model/places/account.h"
#include "model/places/company.h"
#include "model/users/user.h"
#include "model/users/user_info.h"
#include "platform/display/stage.h"
#include "platform/input/keyboard.h"
#include "service/store/database.h"
#include "support/environment.h"
#include "support/service_client.h"
#include "support/service_process.h"
#include "support/signed_in_here.h"
#include "support/ui_fixture.h"
#include "ui/controls/button.h"
#include "ui/controls/inputs/text_input.h"
#include "ui/controls/lists/complex_list_check_renderer.h"
#include "ui/controls/pickers/calendar_task_edit_window_date_redactor.h"
#include "ui/windows/window_manager.h"

#include <gmock/gmock.h>

namespace qb {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

/// Ann, signed in to the real service, with the navigator of her workplace at her account.
class PlaceForms : public test::UiFixture {
protected:
    // The order counts: the accounts come with the answers to the sign-in, the module manager
    // needs its tabs, and DataMenu::current is asked for after the OperatingMenu has been made.
    PlaceForms() {
        test::signInHere(service, team.a);
        settle();
        tabs = add<ModulesTabulator>();
        ModuleManager::init(tabs, ModulePages{});
        menu = add<OperatingMenu>(DataBase::accounts());
        menu->setSize(170, 760);
        account = DataBase::getAccount(team.a.account);
        DataMenu::current()->setSelectedAccount(account);
        settle();
    }

    // Each of these is static, so what this test signed in to and loaded must be let go before the
    // next one begins.
    void TearDown() override {
        ModuleManager::close();
        ServiceManager::closeService(Services::AMF);
        DataBase::clear();
        UiFixture::TearDown();
    }

    static void settle() {
        test::finishRemoteCalls();
        frames(2);
    }

    // Placed at x 300, clear of the column, which is 170 wide, so that clicks on the form do not
    // land on the navigator. The account is given to it before it is used, as the new workspace
    // belongs there.
    Ref<AddCompanyForm2> openWorkspaceForm() {
        const auto form = addAt<AddCompanyForm2>({300, 50});
        form->setAccount(account);
        return form;
    }

    // Counts in the service's table, so a form that changes the client alone would not pass. The
    // team's own workspace makes it 1 at the start.
    Id workspaces() { return service.db().id("SELECT count(*) FROM items WHERE kind = 'company'"); }
    // Looks the button up anew on each call; the form has to be on the screen.
    static bool createEnabled() { return find("Create workspace")->closest<Button>()->enabled(); }

    test::ServiceProcess service;
    test::Team team = service.addTeam();
    Ref<ModulesTabulator> tabs;
    Ref<OperatingMenu> menu;
    Ref<Account> account;
};

TEST_F(PlaceForms, AWorkspaceNeedsANameAndEnterTestsTheTypedAddresses) {
    const auto form = openWorkspaceForm();
    clickOn("Workspace name");
    // Spaces alone are no name: the button is pressed, but nothing is created.
    type("   ");
    clickOn("Create workspace");
    settle();
    EXPECT_EQ(workspaces(), 1);

    // Typed after the three spaces, so the field now starts with blanks; the workspace is still
    // called "Props", as the name is trimmed.
    type(" Props");
    clickOn("Invite users to this workspace");
    // Puts the caret back in the name field, because Enter is meant to be typed there while the
    // invitations are open.
    clickOn(" Props");
    key(Keyboard::ENTER);
    settle();
    // Enter did not create anything: the empty address field failed its test, and the message
    // quotes the empty address.
    EXPECT_EQ(workspaces(), 1);
    EXPECT_THAT(shownTexts(), Contains(HasSubstr("Email is invalid ' ")));

    // A second click folds the invitations away, and without them the addresses no longer stand in
    // the way.
    clickOn("Invite users to this workspace");
    clickOn("Create workspace");
    settle();
    ASSERT_EQ(workspaces(), 2);
    EXPECT_EQ(form->company->name(), "Props");
    EXPECT_THAT(account->companies, Contains(form->company));
    EXPECT_TRUE(DataMenu::current()->hasItem(DataType::COMPANY, form->company));
    // The new workspace is listed but not entered; the navigator stays at the account.
    EXPECT_EQ(DataMenu::current()->selectedCompany(), nullptr);
}

// The latest of the three tests decides whether the form may be sent.
TEST_F(PlaceForms, TheCreateButtonFollowsTheLatestInvitationChange) {
    openWorkspaceForm();
    clickOn("Invite users to this workspace");
    // Open invitations with nobody chosen and no address typed hold the form back.
    EXPECT_FALSE(createEnabled());
    const auto rows = findAll<ComplexListCheckRenderer>();
    ASSERT_FALSE(rows.empty());
    // Ticking one member is enough to allow the form.
    click(rows.front()->localToGlobal({10, 20}));
    EXPECT_TRUE(createEnabled());
    const Ref<TextInput> addresses = find("Type email addresses here")->closest<TextInput>();
    addresses->setFocus();
    type("not an address");
    EXPECT_EQ(addresses->text(), "not an address");
    // The bad address turns the button off, although a member is still ticked.
    EXPECT_FALSE(createEnabled());
    for (const Modifiers modifiers : {Modifiers{}, WITH_SHIFT}) {
        addresses->setFocus();
        key(Keyboard::TAB, modifiers);
        // The disabled button still takes the focus, whichever way Tab goes, so the keyboard order
        // does not depend on its state.
        EXPECT_EQ(Stage::instance().focus(), find("Create workspace")->closest<Button>())
            << "Tab leads to the button that may not be pressed yet" << (modifiers.shiftKey ? ", with Shift too" : "");
    }
    addresses->setFocus();
    // Appended to the text already there, so the field holds one bad and one good address, and the
    // form is allowed.
    type(", cleo@example.com");
    EXPECT_TRUE(createEnabled());
    // Keeps the next click from being taken as the second half of a double click with the first
    // one on this row.
    advance(1000);
    click(rows.front()->localToGlobal({10, 20}));
    EXPECT_FALSE(rows.front()->selected());
    // Unticking the last member turns the button off, although the good address is still in the
    // field.
    EXPECT_FALSE(createEnabled());
}

// The caption over the new users' addresses stands between two short lines, as a divider of the form.
TEST_F(PlaceForms, TheInvitationCaptionStandsBetweenTwoShortLines) {
    openWorkspaceForm();
    clickOn("Invite users to this workspace");
    frames(2);
    const Rect caption = find("Invite new users to this workspace")->getBounds(nullptr);
    // Aims at the middle of a row of pixels on the line. For a caption at y 200 with a height of
    // 17 the centre is 208.5, which rounds to 209 and gives 209.5.
    const double middle = std::round(caption.y + caption.height / 2) + 0.5;
    // A point 100 to the left lies beyond the line and gives the colour to compare with; 30 to
    // either side must differ from it, and 100 to the right must equal it.
    const Color background = pixel({caption.x - 100, middle});
    EXPECT_NE(pixel({caption.x - 30, middle}), background);
    EXPECT_NE(pixel({caption.right() + 30, middle}), background);
    EXPECT_EQ(pixel({caption.right() + 100, middle}), background) << "the lines are short";
}

TEST_F(PlaceForms, TheSourceChooserOffersTheStoresThatAreLinked) {
    struct Case {
        bool dropbox;
        bool box;
        std::vector<std::string> choices;
        double height;
    };
    // With neither store linked Dropbox is offered all the same, so the chooser never has fewer
    // than one store. Two choices make it 250 high, one makes it 185.
    for (const Case& c : {Case{true, true, {"Dropbox", "Box"}, 250}, Case{false, true, {"Box"}, 185},
                          Case{true, false, {"Dropbox"}, 185}, Case{false, false, {"Dropbox"}, 185}}) {
        // The flags are set before the chooser is made, so that it is built from them.
        UserInfo::user()->is_dropbox_set = c.dropbox;
        UserInfo::user()->is_box_set = c.box;
        const auto chooser = add<AddProjectForm>();
        std::vector<std::string> offered;
        for (const char* store : {"Dropbox", "Box"})
            if (std::ranges::count(shownTexts(), concat("Add a ", store, " project")) > 0)
                offered.push_back(store);
        EXPECT_EQ(offered, c.choices) << c.dropbox << c.box;
        EXPECT_EQ(chooser->height(), c.height);
        EXPECT_THAT(shownTexts(), Contains("Create a quillbrook project"));
        // The chooser must go before the next pass, or its texts would be counted among those of
        // the next one.
        scene().removeChild(chooser);
    }
}

TEST_F(PlaceForms, RemovedMembersLeaveTheClientOnlyWhenTheServiceAgrees) {
    const Ref<DataMenu> navigator = DataMenu::current();
    // The wording depends on where the navigator stands: at the account users are deleted, inside
    // a workspace they are removed. The number also decides between "user" and "users".
    EXPECT_EQ(ContactRemoval::question(*navigator, 1), "Do you want to delete 1 user?");
    navigator->setSelectedCompany(DataBase::getCompany(team.company));
    settle();
    EXPECT_EQ(ContactRemoval::question(*navigator, 2), "Do you want to remove 2 users?");

    int changes = 0;
    Messenger::addEventListener(DataMenuEvent::CHANGE_COMPANY, menu.get(), [&] { ++changes; });
    const Ref<User> cat = DataBase::getUser(team.c.id);
    const Ref<User> owner = DataBase::getUser(team.a.id);
    // One member who may be removed and the owner, who may not, go in the same request. The
    // service removes the first and keeps the second, and the client follows it in both.
    ContactRemoval::confirm({{cat}, {owner}}, navigator);
    clickOn("OK");
    settle();
    // One event for the whole request, not one for each user.
    EXPECT_EQ(changes, 1);
    const Ref<Company> studio = DataBase::getCompany(team.company);
    const auto members = mapped(studio->users, [](const Ref<User>& user) { return user->id; });
    EXPECT_THAT(members, Not(Contains(team.c.id)));
    EXPECT_THAT(members, Contains(team.a.id));
    EXPECT_FALSE(
        service.db().exists("SELECT 1 FROM members WHERE place_id = ? AND user_id = ?", team.company, team.c.id));
    // The listener refers to the local counter, so it must be gone before the test ends.
    Messenger::removeEventListeners(menu.get());
}

// While the navigator shows calendars, its levels add a workspace calendar and a project bar instead.
TEST_F(PlaceForms, TheCalendarLevelsAddCalendarsAndProjectBars) {
    const Ref<DataMenu> navigator = DataMenu::current();
    DataBase::getCompany(team.company)->isCalendar = true;
    navigator->setType(DataMenu::TYPE_CALENDAR);
    struct Case {
        std::size_t level;
        const char* type;
        const char* parentType;
        Id parentId;
    };
    for (const Case& each : {Case{Level::COMPANY, CalendarCreateWindow::TYPE_CALENDAR, "account", team.a.account},
                             Case{Level::PROJECT, CalendarCreateWindow::TYPE_PROJECT, "company", team.company}}) {
        // Chosen anew in each pass, so that the project level has a workspace to add its bar to,
        // whatever the pass before did to the selection.
        navigator->setSelectedCompany(DataBase::getCompany(team.company));
        settle();
        // Sends what the level's add button sends; which dialog opens depends on the type set
        // above.
        navigator->levels().tab(each.level).dispatchEvent(DMTab::ADD_PRESSED);
        const auto dialog = WindowManager::windows().back().as<CalendarCreateWindow>();
        ASSERT_TRUE(dialog) << each.type;
        EXPECT_EQ(dialog->type(), each.type);
        EXPECT_EQ(dialog->parentType, each.parentType);
        EXPECT_EQ(static_cast<Id>(dialog->parentId), each.parentId);
        EXPECT_EQ(dialog->titleInput()->text(), "");
        // Counts both kinds, as the passes share the title "Draft". That is why the number is
        // taken before each pass and compared with one more afterwards.
        const auto drafts = [&] {
            return service.db().id(
                "SELECT count(*) FROM items WHERE name = 'Draft' AND kind IN ('company', 'project')");
        };
        const Id before = drafts();
        // Typed into the title, which has the caret, and sent with Enter; a second Enter before the answer sends
        // nothing more, as a second click would not.
        type("Draft");
        key(Keyboard::ENTER);
        key(Keyboard::ENTER);
        settle();
        EXPECT_TRUE(WindowManager::windows().empty()) << each.type;
        EXPECT_EQ(drafts(), before + 1) << each.type;
        // The same dialog comes back, emptied of its title alone.
        navigator->levels().tab(each.level).dispatchEvent(DMTab::ADD_PRESSED);
        // The dialog is kept and shown again, not made anew, so the parent's values stay while the
        // title is empty.
        EXPECT_EQ(WindowManager::windows().back(), dialog);
        EXPECT_EQ(dialog->titleInput()->text(), "");
        WindowManager::removeAllWindows();
    }
}

// The bar that the service makes covers the chosen day in the account's zone, as the client reckons the zone, and so
// stands on that day for a device that keeps the time of that zone or of another at its offset: east and west of
// Greenwich, on a leap day, and in the zones whose offsets the client's table gives otherwise than the time-zone
// database.
TEST_F(PlaceForms, AProjectsLinkedBarCoversTheChosenDayInTheAccountsZone) {
    struct Case {
        const char* device;
        const char* account;
        int year, month, day;
        /// The account's offset at the day's start.
        double hoursBehindUtc;
    };
    // Months count from 0, so 1, 29 is 29 February. For Tokyo that day starts at midnight UTC less
    // 9 hours, which is 15:00 UTC on 28 February.
    const Case cases[] = {
        {"Asia/Tokyo", "Asia/Tokyo", 2028, 1, 29, -9},
        {"America/Lima", "America/Bogota", 2028, 5, 14, 5},
        {"America/New_York", "America/New_York", 2028, 1, 12, 5},
        // The zone for "International Date Line West", and the one guessed for a device at +08:00.
        {"Etc/GMT+12", "Etc/GMT-12", 2028, 5, 14, 12},
        {"Asia/Shanghai", "Asia/Krasnoyarsk", 2028, 5, 14, -8},
    };
    test::ServiceClient ann(service, team.a);
    test::ServiceClient bob(service, team.b);
    // The other member must be connected before the first project is made, as the bars are read
    // from what the service sends him.
    ASSERT_TRUE(bob.connect());
    int made = 0;
    for (const Case& each : cases) {
        // Set before the form is made, because the dates picked and compared below are read in the
        // device's zone. It lasts for one pass.
        const test::TimeZone zone(each.device);
        ann.data("Service_Account.setTimezone", {team.a.account, each.account});
        const auto form = addAt<AddProjectForm2>({300, 50});
        form->setCompany(DataBase::getCompany(team.company));
        const auto dates = findAll<CalendarTaskEditWindowDateRedactor>();
        ASSERT_EQ(dates.size(), 1U);
        dates.front()->setDate(Date::local(each.year, each.month, each.day));
        find("Project name")->closest<TextInput>()->setFocus();
        // The counter gives each project a name of its own, as they stay in the same workspace
        // from pass to pass.
        type(concat("Trailer ", ++made));
        clickOn("Create project");
        settle();
        const Value bars = bob.next("calendarTask")["data"];
        ASSERT_GE(bars.size(), 1U) << each.account;
        // The bar just made is the last of the list that is sent.
        const Value& bar = bars[bars.size() - 1];
        const double first = Date::utc(each.year, each.month, each.day).time() + each.hoursBehindUtc * MS_PER_HOUR;
        EXPECT_EQ(bar["startDate"].toNumber(), first) << each.account;
        // The end is the last millisecond of the day and not the next midnight, which would
        // already be another day for sameDay.
        EXPECT_EQ(bar["endDate"].toNumber(), first + MS_PER_DAY - 1) << each.account;
        const Date chosen = Date::local(each.year, each.month, each.day);
        EXPECT_TRUE(Date(bar["startDate"].toNumber()).sameDay(chosen)) << each.account;
        EXPECT_TRUE(Date(bar["endDate"].toNumber()).sameDay(chosen)) << each.account;
        // The next pass expects a single date field and looks for "Project name" by its text, so
        // this form has to leave the screen first.
        form->removeFromParent();
    }
}

} // namespace
} // namespace qb
