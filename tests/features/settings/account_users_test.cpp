/*
 * Drives the USERS page of an account with clicks, drags and keys while a real service process
 * answers its calls. The fixture adds a second group, signs Ann in, fetches the users and builds
 * the page from them. A test acts on the page and calls settle(), because the answers arrive
 * through the event loop and nothing can be checked before them. Results are then compared in up
 * to three places: the rows and texts shown, the client's model in DataBase, and the tables of the
 * service. The last two can differ while a call is on its way, which some tests use on purpose.
 */
#include "base/event_loop.h"
#include "base/messenger.h"
#include "base/text.h"
#include "connections/amf_service.h"
#include "connections/amf_service_method.h"
#include "connections/service_manager.h"
#include "features/settings/access/company_role_complex_list_renderer.h"
#include "features/settings/access/project_role_list_renderer.h"
#include "features/settings/access/user_access_list_controller.h"
#include "features/settings/users/account_users_managment.h"
#include "features/settings/users/am_group_list_renderer.h"
#include "features/settings/users/am_user_list_renderer.h"
#include "features/settings/users/choice_group_action.h"
#include "features/settings/users/user_account_form.h"
#include "model/data_base.h"
#include "model/events/event_type.h"
#include "model/places/account.h"
#include "model/places/company.h"
#include "model/places/project.h"
#include "model/users/user.h"
#include "model/users/user_info.h"
#include "platform/display/bitmap.h"
#include "platform/display/bitmap_data.h"
#include "platform/display/stage.h"
#include "platform/input/keyboard.h"
#include "platform/input/modifiers.h"
#include "service/store/database.h"
#include "support/fake_workplace.h"
#include "support/service_client.h"
#include "support/service_process.h"
#include "support/signed_in_here.h"
#include "support/ui_fixture.h"
#include "ui/controls/button.h"
#include "ui/controls/checkbox.h"
#include "ui/controls/icon_button.h"
#include "ui/controls/inputs/text_input.h"
#include "ui/controls/radio_button.h"
#include "ui/core/i_text_input.h"

#include <QImage>
#include <QScopeGuard>
#include <gmock/gmock.h>

namespace qb {
namespace {

using testing::ElementsAre;

/// Ann, who owns the team's account, on its USERS page, against the real service.
class AccountUsersPage : public test::UiFixture {
protected:
    void SetUp() override {
        // The group has to exist before signInHere() and openPage(), so that the account the
        // client receives already has a Design row to drop on.
        design = service.db().insert("INSERT INTO user_groups (account_id, name) VALUES (?, 'Design')", team.a.account);
        test::signInHere(service, team.a);
        openPage();
    }

    /// The page as the SETTINGS tab makes it, with the account's users as the service lists them now.
    void openPage() {
        // The answer handler fills this local by reference, so settle() must run the handler
        // before the list is read and before this function returns.
        Users users;
        amfService().addRequest(
            AMFServiceMethod::GET_ACCOUNT_USERS,
            [&users](const AMFResult& answer) {
                // Entries that are no User are dropped, and so is the owner. With Ann, Bob, Cat
                // and Dan in the account the page gets Bob, Cat and Dan.
                for (const Value& entry : answer.data.items())
                    if (const Ref<User> user = entry.as<User>(); user && user->role() != UserRole::OWNER)
                        users.push_back(user);
            },
            {}, team.a.account);
        settle();
        account = DataBase::getAccount(team.a.account);
        // Everything here reads the client's model, which signing in has filled, while the users
        // come from the answer just received.
        page = add<AccountUsersManagment>(account, users, Companies{DataBase::getCompany(team.company)});
        page->setSize(1000, 650);
        page->activate();
        frames(2);
    }

    // Goes from the page down to what it uses: the page closes while the service connection and
    // the model still exist. The page is null if SetUp stopped early. Tests that closed it
    // themselves keep their reference, so close() is called a second time here and has to bear it.
    void TearDown() override {
        if (page)
            page->close();
        ServiceManager::closeService(Services::AMF);
        DataBase::clear();
        UiFixture::TearDown();
    }

    // Finishes the remote calls first, since their answers change the page, then lets two frames
    // lay it out and runs the animations to their end, so that heights and positions are final.
    static void settle() {
        test::finishRemoteCalls();
        frames(2);
        finishTweens();
    }

    // Searches the rows present at the moment of the call and gives null for an unknown name,
    // which tests use to check that a group has gone. It needs an open page, because close() lets
    // go of the group list.
    Ref<AMGroupListRenderer> groupRow(const std::string& name) const {
        for (const auto& row : page->groupList()->items())
            if (row->group().name == name)
                return row;
        return nullptr;
    }

    // Returns the first row with that name, or null. Names are unique among the users of this
    // fixture, so the first match is the right one.
    Ref<AMUserListRenderer> userRow(const std::string& name) const {
        for (const auto& row : page->userList()->items())
            if (row->user()->name() == name)
                return row;
        return nullptr;
    }

    // Keeps the order of the rows, so a comparison with ElementsAre checks the sorting as well as
    // the content.
    std::vector<std::string> listedUsers() const {
        std::vector<std::string> names;
        for (const auto& row : page->userList()->items())
            names.push_back(row->user()->name());
        return names;
    }

    // Gives a plain text even when no row is selected, so that tests can compare the result
    // without testing for null first.
    std::string selectedGroup() const {
        const auto row = page->groupList()->selectedItem();
        return row ? row->group().name : "";
    }

    // Asks the service's table and not the client's model. An account is a place like a workspace
    // or a project, so its membership is the row whose place_id is the account's id, and that row
    // carries the group.
    std::int64_t storedGroupOf(const test::TestUser& user) {
        return service.db().id("SELECT group_id FROM members WHERE place_id = ? AND user_id = ?", team.a.account,
                               user.id);
    }

    // Looks in the client's copy of the account, by id, and so shows whether the model has
    // followed a removal.
    bool inAccount(Id user) const {
        return std::ranges::any_of(account->users, [user](const Ref<User>& each) { return each->id == user; });
    }

    // Members are initialized in the order of declaration, and team calls the service in its
    // initializer, so the service has to stand before it.
    test::ServiceProcess service;
    test::Team team = service.addTeam();
    test::FakeWorkplace workplace;
    Id design = 0;
    // The same object that the page was given, so changes the page makes to the account are
    // visible here, and events can be compared with it by identity.
    Ref<Account> account;
    Ref<AccountUsersManagment> page;
};

// The main group has no remove marker, which is what keeps it from being deleted. A group without
// users and no selection at all both leave the user list empty, and the text shown there tells
// them apart.
TEST_F(AccountUsersPage, OpensOnTheMainGroupAndTellsWhatAnEmptySelectionShows) {
    EXPECT_EQ(selectedGroup(), "Ann's account");
    EXPECT_FALSE(groupRow("Ann's account")->removeMarker());
    EXPECT_TRUE(groupRow("Design")->removeMarker());
    EXPECT_THAT(listedUsers(), ElementsAre("Bob", "Cat", "Dan"));

    click(groupRow("Design"));
    EXPECT_EQ(page->emptyListText(), "NO USER IN SELECTED GROUP");
    // A second click on the selected row takes the selection away.
    click(groupRow("Design"));
    EXPECT_EQ(selectedGroup(), "");
    EXPECT_EQ(page->emptyListText(), "PLEASE SELECT A GROUP");
}

// Only the header toggles the details. The test opens them, clicks inside them without effect,
// then closes them by the header again.
TEST_F(AccountUsersPage, AClickOnAUsersHeaderOpensHisDetailsAndASecondClosesThem) {
    const Ref<AMUserListRenderer> bob = userRow("Bob");
    // Computed anew for every click from where the row stands then, 40 to the right of its left
    // edge and halfway down the header.
    const auto header = [&] { return bob->localToGlobal({40, AMUserListRenderer::HEADER_HEIGHT / 2}); };
    const auto showsAddress = [&] {
        return std::ranges::any_of(
            shownTexts(), [&](const std::string& text) { return text.find(team.b.email) != std::string::npos; });
    };
    click(header());
    finishTweens();
    frames(2);
    // The exact height of the details is left open, they only have to add more than 40. That also
    // ensures that the later click at 30 below the header lands inside the opened part.
    EXPECT_GT(bob->height(), AMUserListRenderer::HEADER_HEIGHT + 40);
    // The row beneath must move down by as much, or the details would cover it.
    EXPECT_GT(userRow("Cat")->y(), bob->y() + AMUserListRenderer::HEADER_HEIGHT + 40);
    EXPECT_TRUE(showsAddress());
    click(bob->localToGlobal({40, AMUserListRenderer::HEADER_HEIGHT + 30}));
    finishTweens();
    EXPECT_GT(bob->height(), AMUserListRenderer::HEADER_HEIGHT + 40) << "a click below the header changes nothing";
    click(header());
    finishTweens();
    frames(2);
    EXPECT_EQ(bob->height(), AMUserListRenderer::HEADER_HEIGHT);
    EXPECT_FALSE(showsAddress());
}

// The group belongs to the membership in the account, so moving a user must leave his role and his
// memberships in the workspace and project as they were.
TEST_F(AccountUsersPage, ADropMovesOnlyTheGroupAndKeepsTheUsersPlaces) {
    // Taken before the drag, so the checks below prove that this very object is updated and not
    // replaced by another one.
    const Ref<User> stored = DataBase::getUser(team.c.id);
    drag(userRow("Cat"), groupRow("Design"));
    settle();

    EXPECT_EQ(storedGroupOf(team.c), design);
    // A drop also selects the target group, so the list then shows the moved user alone.
    EXPECT_EQ(selectedGroup(), "Design");
    EXPECT_THAT(listedUsers(), ElementsAre("Cat"));
    EXPECT_EQ(stored->group->id, design);
    EXPECT_EQ(stored->role(), UserRole::USER);
    const Ref<Company> studio = DataBase::getCompany(team.company);
    for (const Ref<Place>& place : {Ref<Place>(studio), Ref<Place>(studio->projects.at(0))})
        EXPECT_TRUE(std::ranges::any_of(place->users, [&](const Ref<User>& user) { return user->id == team.c.id; }))
            << place->name();

    // Dropping a user on the group he is in already must leave the stored group unchanged.
    drag(userRow("Cat"), groupRow("Design"));
    settle();
    EXPECT_EQ(storedGroupOf(team.c), design);
}

// One who has not accepted his invitation yet is moved like the others, and finds himself in that group once he has.
TEST_F(AccountUsersPage, ADropMovesAnInviteeWhoJoinsThatGroupOnAccepting) {
    // The invitation goes through a separate client, so the open page learns nothing of it. The
    // page is closed and built again to get a fresh list from the service.
    test::ServiceClient(service, team.a)
        .data("Service_Account.inviteUser",
              {team.a.account, "newhire@example.org", "", Value(), Value::list(), "user"});
    page->close();
    openPage();
    ASSERT_TRUE(userRow("newhire"));
    // The envelope marks a user whose invitation is still open.
    EXPECT_TRUE(userRow("newhire")->envelope());
    drag(userRow("newhire"), groupRow("Design"));
    settle();

    EXPECT_EQ(selectedGroup(), "Design");
    EXPECT_THAT(listedUsers(), ElementsAre("newhire"));
    ASSERT_EQ(test::acceptInvitations(service, "newhire@example.org", "secret"), 1);
    // No test user holds the id of this newcomer, so he is found by joining on his address.
    EXPECT_EQ(service.db().id("SELECT group_id FROM members JOIN users ON users.id = user_id WHERE place_id = ? AND "
                              "email = 'newhire@example.org'",
                              team.a.account),
              design);
}

// At a pixel ratio of 2 the row that follows the pointer is drawn from as many pixels as the row in the list.
TEST_F(AccountUsersPage, TheDraggedRowIsAsSharpAsTheListAtPixelRatioTwo) {
    stage().setPixelRatio(2);
    // The stage is shared by the tests of the process. The guard puts the ratio back even when the
    // ASSERT below leaves the test early.
    const auto restore = qScopeGuard([] { stage().setPixelRatio(1); });
    const Ref<AMUserListRenderer> cat = userRow("Cat");
    // Pressing and moving without a release keeps the drag under way, as the picture has to be
    // examined while it follows the pointer.
    press(cat);
    moveMouse(groupRow("Design"));
    const auto pictures = findAll<Bitmap>();
    // The dragged picture hangs directly on the stage, which tells it from the bitmaps inside the
    // page.
    const auto dragged =
        std::ranges::find_if(pictures, [](const Ref<Bitmap>& picture) { return picture->parent() == &stage(); });
    ASSERT_NE(dragged, pictures.end());
    // Width is rounded up before it is doubled: a row 431.5 wide gives a picture 432 wide, drawn
    // from 864 pixels.
    EXPECT_EQ((*dragged)->bitmapData()->image().width(), 2 * std::ceil(cat->width()));
    EXPECT_EQ((*dragged)->width(), std::ceil(cat->width()));
    // Ends the drag as a normal drop, which shows that the higher ratio does not disturb finding
    // the target.
    release(groupRow("Design"));
    settle();
    EXPECT_EQ(storedGroupOf(team.c), design);
}

// Each half's hint wraps within its half on a narrow page, and the lists end above the longer one.
TEST_F(AccountUsersPage, TheHintsKeepToTheirHalvesOnANarrowPage) {
    // The halves are 500 wide at first and 280 on the narrow page, where the texts need more
    // lines.
    for (const double width : {1000.0, 560.0}) {
        page->setSize(width, 650);
        frames(1);
        // Bounds are taken in the page's own coordinates, so they can be compared directly with
        // its width and height.
        const Rect groups = find("Add users to groups by drag and drop from right panel")->getBounds(page.get());
        const Rect users =
            find("Add new users to your account by selecting \"Invite new user\"")->getBounds(page.get());
        EXPECT_LE(groups.right(), width / 2) << width;
        EXPECT_GE(users.x, width / 2) << width;
        EXPECT_LE(users.right(), width) << width;
        for (const Rect& hint : {groups, users}) {
            EXPECT_LE(hint.bottom(), 650) << width;
            // Checked against both hints, so the list has to end above the one that starts higher,
            // whichever half that is in.
            EXPECT_LE(page->userList()->getBounds(page.get()).bottom(), hint.y) << width;
        }
    }
}

// The page shows the move only if the service accepts it. After a refusal the model, the selection
// and the list must all be back at the main group.
TEST_F(AccountUsersPage, ARefusedDropPutsTheOldGroupBack) {
    // Deleted behind the client's back: the row is still there to drop on, but the service no
    // longer knows the group.
    service.db().run("DELETE FROM user_groups WHERE id = ?", design);
    drag(userRow("Cat"), groupRow("Design"));
    settle();
    const Ref<User> stored = DataBase::getUser(team.c.id);
    EXPECT_TRUE(stored->group->is_main);
    EXPECT_EQ(selectedGroup(), "Ann's account");
    EXPECT_THAT(listedUsers(), ElementsAre("Bob", "Cat", "Dan"));
}

// Removing a group that has users asks what becomes of them. The first choice, taken here by
// default, moves them to another group.
TEST_F(AccountUsersPage, ARemovedGroupHandsItsUsersToTheChosenGroup) {
    drag(userRow("Bob"), groupRow("Design"));
    settle();
    click(groupRow("Design")->removeMarker());
    const auto choice = findAll<ChoiceGroupAction>().at(0);
    // The box holds group ids, and the main group is preselected, so confirming at once sends Bob
    // back there.
    EXPECT_EQ(choice->targetBox()->selectedItem(), service.db().id("SELECT id FROM user_groups WHERE is_main = 1 "
                                                                   "AND account_id = ?",
                                                                   team.a.account));
    // This dialog's button reads "Ok", while the simple questions elsewhere have "OK".
    clickOn("Ok");
    settle();
    EXPECT_FALSE(groupRow("Design"));
    EXPECT_EQ(selectedGroup(), "Ann's account");
    EXPECT_THAT(listedUsers(), ElementsAre("Bob", "Cat", "Dan"));
    EXPECT_EQ(service.db().id("SELECT count(*) FROM user_groups WHERE id = ?", design), 0);
}

// Leaving the dialog with Escape must cancel the whole removal, on the page and on the service.
TEST_F(AccountUsersPage, EscapeKeepsAGroupThatStillHasUsers) {
    drag(userRow("Bob"), groupRow("Design"));
    settle();
    click(groupRow("Design")->removeMarker());
    // Makes sure that the dialog is open, otherwise the Escape below would prove nothing.
    ASSERT_EQ(findAll<ChoiceGroupAction>().size(), 1u);
    key(Keyboard::ESCAPE);
    settle();
    EXPECT_TRUE(findAll<ChoiceGroupAction>().empty());
    EXPECT_TRUE(groupRow("Design"));
    EXPECT_EQ(service.db().id("SELECT count(*) FROM user_groups WHERE id = ?", design), 1);
}

TEST_F(AccountUsersPage, UsersRemovedWithTheirGroupLeaveTheAccountAndAreAnnounced) {
    std::vector<Id> announced;
    // An otherwise unused sprite that owns the listener, so that it can be removed again by that
    // owner.
    const auto listener = add<Sprite>();
    Messenger::addEventListener(EventType::REMOVE_USER, listener.get(), [&](const MemberRemoved& removed) {
        // The same event type can report removals from other places, so only those from this
        // account count. The user is tested for null before his id is read.
        if (removed.from == account && removed.removedUser)
            announced.push_back(removed.removedUser->id);
    });
    drag(userRow("Dan"), groupRow("Design"));
    settle();
    click(groupRow("Design")->removeMarker());
    const auto choice = findAll<ChoiceGroupAction>().at(0);
    // The second radio button chooses removing the users instead of moving them.
    click(choice->radios()[1]);
    clickOn("Ok");
    settle();

    // With this choice the row of the group stays, now without users, and Dan is announced exactly
    // once.
    EXPECT_TRUE(groupRow("Design"));
    EXPECT_EQ(page->emptyListText(), "NO USER IN SELECTED GROUP");
    EXPECT_THAT(announced, ElementsAre(team.d.id));
    EXPECT_FALSE(inAccount(team.d.id));
    EXPECT_EQ(
        service.db().id("SELECT count(*) FROM members WHERE user_id = ? AND place_id = ?", team.d.id, team.a.account),
        0);
    // The handler writes to a local vector by reference, so it must be gone before the test
    // returns and TearDown closes the page.
    Messenger::removeEventListeners(listener.get());
}

// With no users to place there is nothing to choose, so a plain confirmation replaces the dialog,
// and only the main group remains.
TEST_F(AccountUsersPage, AnEmptyGroupGoesAfterASimpleQuestion) {
    click(groupRow("Design")->removeMarker());
    EXPECT_TRUE(findAll<ChoiceGroupAction>().empty());
    clickOn("OK");
    settle();
    EXPECT_FALSE(groupRow("Design"));
    EXPECT_EQ(account->groups.size(), 1u);
}

// The page lets go of its lists and its account when it closes, while the call that it made keeps it alive.
TEST_F(AccountUsersPage, AGroupAnsweredAfterThePageClosedChangesNothingOnIt) {
    clickOn("Add new group");
    // The line break confirms the name and sends the call. Closing follows before settle(), so the
    // answer finds the page closed.
    type("crew\n");
    page->close();
    settle();
    // The list is released by close() and the late answer must not bring it back, though the
    // service has made the group.
    EXPECT_FALSE(page->groupList());
    EXPECT_TRUE(
        service.db().exists("SELECT 1 FROM user_groups WHERE account_id = ? AND name = 'crew'", team.a.account));
}

// The reverse order of the test before: the page closes while the name is still being asked for,
// so confirming it must not reach the service.
TEST_F(AccountUsersPage, AGroupNameConfirmedAfterThePageClosedSendsNothing) {
    clickOn("Add new group");
    page->close();
    type("crew\n");
    settle();
    EXPECT_FALSE(
        service.db().exists("SELECT 1 FROM user_groups WHERE account_id = ? AND name = 'crew'", team.a.account));
}

// Goes the whole way through the page: open the row, press its edit button, delete in the form and
// confirm.
TEST_F(AccountUsersPage, TheFormDeletesAUserFromTheAccount) {
    click(userRow("Cat"));
    finishTweens();
    EXPECT_TRUE(userRow("Cat")->opened());
    click(userRow("Cat")->editButton());
    ASSERT_TRUE(page->form());
    EXPECT_EQ(page->form()->state(), UserAccountFormState::EDIT);
    click(page->form()->deleteButton());
    clickOn("OK");
    settle();

    EXPECT_FALSE(page->form());
    EXPECT_THAT(listedUsers(), ElementsAre("Bob", "Dan"));
    EXPECT_FALSE(inAccount(team.c.id));
    // Removal from the account also takes the user out of its workspaces in the client's model.
    // The search compares ids and must run to the end of the list.
    EXPECT_TRUE(DataBase::getCompany(team.company)->users.end() ==
                std::ranges::find(DataBase::getCompany(team.company)->users, team.c.id, &User::id));
}

// Sent from the keyboard and refused, the invitation gives the caret back to the addresses once the message is
// answered, for another try without the pointer.
TEST_F(AccountUsersPage, ARefusedInvitationGivesTheCaretBackToTheAddresses) {
    clickOn("Invite new user");
    const Ref<UserAccountForm> form = page->form();
    ASSERT_TRUE(form);
    // A project has to be chosen first, since without one the form asks for it and sends nothing.
    click(form->access().rows().at(0)->projectRows().at(0));
    form->emailInput()->setText(team.a.email);
    // Setting the text from code is followed by the event that typing would cause, so that the
    // form tests the address again.
    form->emailInput()->dispatchEvent(Event::CHANGE);
    // Moves the focus away from the addresses, so that finding it there at the end proves it was
    // given back.
    form->noteInput()->setFocus();
    key(Keyboard::ENTER, WITH_CTRL);
    settle();
    ASSERT_TRUE(find("You are a member of this account already."));
    // This Enter answers the message. The form must stay the same object, with its input still in
    // place.
    key(Keyboard::ENTER);
    EXPECT_FALSE(find("You are a member of this account already."));
    EXPECT_EQ(page->form(), form);
    EXPECT_EQ(Stage::instance().focus(), form->emailInput()->input());
}

// Follows one form from keyboard order through the refused attempts to a successful send. Later
// steps rely on the state left by earlier ones, such as the project chosen halfway.
TEST_F(AccountUsersPage, AnInvitationNeedsAPlaceAndValidAddresses) {
    // The second row is Design, and the form takes its group from the selection on the page.
    click(page->groupList()->items().at(1));
    clickOn("Invite new user");
    const Ref<UserAccountForm> form = page->form();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->cmbGroup()->selectedItem()->name, "Design");
    // The focused button is the parent of the text that find() returns, hence the test with
    // contains() instead of equality.
    const auto onCancel = [] {
        return Stage::instance().focus() && Stage::instance().focus()->contains(find("Cancel"));
    };
    form->emailInput()->setFocus();
    // Not a complete address, so the add button stays disabled and Tab has to pass over it.
    type("eve");
    key(Keyboard::TAB, WITH_SHIFT);
    EXPECT_EQ(Stage::instance().focus(), form->noteInput()->input()) << "from the first field, with Shift too";
    EXPECT_EQ(form->emailInput()->text(), "eve");
    form->emailInput()->setFocus();
    key(Keyboard::TAB);
    EXPECT_EQ(Stage::instance().focus(), form->noteInput()->input());
    key(Keyboard::TAB);
    EXPECT_TRUE(onCancel()) << "past the button that may not be pressed yet";
    key(Keyboard::TAB, WITH_SHIFT);
    EXPECT_EQ(Stage::instance().focus(), form->noteInput()->input());
    key(Keyboard::TAB, WITH_SHIFT);
    EXPECT_EQ(Stage::instance().focus(), form->emailInput()->input());
    form->emailInput()->setText("eve@example.org, bad@, fay@example.org");
    form->emailInput()->dispatchEvent(Event::CHANGE);
    // One usable address is enough to enable the button. The bad one among them is reported only
    // on sending.
    EXPECT_TRUE(form->addButton()->enabled());
    form->noteInput()->setFocus();
    key(Keyboard::TAB);
    EXPECT_EQ(Stage::instance().focus(), form->addButton());
    click(form->addButton());
    EXPECT_TRUE(find("Please select a project to share."));
    clickOn("OK");

    click(form->access().rows().at(0)->projectRows().at(0));
    click(form->addButton());
    // The list is rewritten with semicolons and without blanks, and the selection below refers to
    // this new text.
    EXPECT_EQ(form->emailInput()->text(), "eve@example.org;bad@;fay@example.org");
    const Ref<ITextInput>& typed = form->emailInput()->input();
    EXPECT_EQ(std::min(typed->selectionAnchorIndex(), typed->selectionActiveIndex()), 16);
    EXPECT_EQ(std::max(typed->selectionAnchorIndex(), typed->selectionActiveIndex()), 20);
    settle();
    // One bad address holds back the whole invitation, so the two good ones are not stored either.
    EXPECT_EQ(service.db().id("SELECT count(*) FROM users WHERE email LIKE '%example.org'"), 0);
    EXPECT_EQ(workplace.contactUsersOpened, 0);

    // Sent from the note with Ctrl+Enter; pressed again before the answers, it sends nothing more.
    form->emailInput()->setText("eve@example.org,  fay@example.org");
    form->noteInput()->setFocus();
    key(Keyboard::ENTER, WITH_CTRL);
    key(Keyboard::ENTER, WITH_CTRL);
    settle();
    EXPECT_EQ(workplace.contactUsersOpened, 1);
    EXPECT_FALSE(page->form());
    EXPECT_EQ(selectedGroup(), "Design");
    EXPECT_THAT(listedUsers(), ElementsAre("eve", "fay"));
    EXPECT_TRUE(userRow("eve")->envelope());
    // Their places and group wait for each to follow the link mailed to him.
    for (const char* address : {"eve@example.org", "fay@example.org"})
        ASSERT_EQ(test::acceptInvitations(service, address, "secret"), 1) << address;
    // The group is stored with the membership in the account. The project has a membership of its
    // own, which the second query counts without a group.
    EXPECT_EQ(service.db().id("SELECT count(*) FROM members m JOIN users u ON u.id = m.user_id "
                              "WHERE u.email LIKE '%example.org' AND m.place_id = ? AND m.group_id = ?",
                              team.a.account, design),
              2);
    EXPECT_EQ(service.db().id("SELECT count(*) FROM members m JOIN users u ON u.id = m.user_id "
                              "WHERE u.email LIKE '%example.org' AND m.place_id = ?",
                              team.project),
              2);
}

} // namespace
} // namespace qb
