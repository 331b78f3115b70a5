/*
 * Checks the dialogs that pick users or groups by ticking rows of the contact list, and the hosts
 * that open them. A host is made first and kept for the test; a request sent through the messenger
 * then makes it open its choice or dialog, which switches the list into a mode of its own. In that
 * mode clicks tick rows and leave the chat alone, and the dialog's end puts the list back to
 * normal with the chat it showed before. Rows tell a click from a double click by waiting, so the
 * helpers move the clock after a click. Most expectations read the list's mode, the ticked rows,
 * the dialog's count and the open windows.
 */
#include "base/messenger.h"
#include "connections/service_manager.h"
#include "features/messenger/chat/lm_chat_form.h"
#include "features/messenger/chat/messages_board_list.h"
#include "features/messenger/contact_list_requests.h"
#include "features/messenger/contacts/conference_contact_list_tab.h"
#include "features/messenger/contacts/contact_list.h"
#include "features/messenger/dialogs/add_user_to_group_dialog.h"
#include "features/messenger/dialogs/create_group_dialog.h"
#include "features/messenger/dialogs/del_user_from_group_dialog.h"
#include "features/messenger/dialogs/delete_workers_dialog.h"
#include "features/messenger/dialogs/group_pick.h"
#include "features/messenger/dialogs/member_pick.h"
#include "features/messenger/dialogs/user_choice_event.h"
#include "features/messenger/dialogs/worker_pick.h"
#include "features/messenger/rows/contact_list_renderer.h"
#include "features/messenger/window/lm_window.h"
#include "model/events/contact_list_event.h"
#include "model/events/data_menu_event.h"
#include "model/events/group_event.h"
#include "model/messenger/abstract_group.h"
#include "model/places/account.h"
#include "model/places/company.h"
#include "model/users/user.h"
#include "model/users/user_info.h"
#include "platform/display/stage.h"
#include "platform/system/platform.h"
#include "support/service_process.h"
#include "support/signed_in_here.h"
#include "support/ui_fixture.h"
#include "ui/assets/icon_assets.h"
#include "ui/controls/button.h"
#include "ui/controls/inputs/text_input.h"
#include "ui/controls/toggle_icon_button.h"
#include "ui/windows/window.h"
#include "ui/windows/window_manager.h"

#include <gmock/gmock.h>

namespace qb::test {
namespace {

using Mode = ContactListViewMode;
using testing::Contains;
using testing::Not;

Ref<User> person(Id id, const std::string& name) {
    return make<User>(Value::record({{"id", id}, {"name", name}, {"online", true}, {"color", 0x40A0E0}}));
}

/// Ann's contact list in a workspace of four, with one chat group of hers and one of Bob's.
class ContactDialogs : public UiFixture {
protected:
    // The signed-in user is set before the list is made, because what can be picked depends on who
    // is asking: Ann created "Ours" and Bob created "Bobs". The list asks for its groups through a
    // callback, so a test can swap the groups later.
    ContactDialogs() {
        UserInfo::setUser(me);
        users = {me, bob, cat, dan};
        account->users = users;
        studio->users = users;
        ours->id = 7, ours->name = "Ours", ours->creator = me, ours->users = {bob};
        bobs->id = 8, bobs->name = "Bobs", bobs->creator = bob, bobs->users = {cat};
        list = add<ContactList>(users, friends);
        list->groups = [this] { return Groups{ours, bobs}; };
        list->setSize(210, 700);
        show(Selection{.account = account, .company = studio});
    }
    // The list is closed while the fixture beneath it still stands, since the base class is torn
    // down after this body.
    ~ContactDialogs() override { list->close(); }

    // Announces the place as the one now selected, then lets tweens and frames run, so that the
    // rows can be found and clicked on return.
    void show(const Selection& place) {
        Messenger::dispatchEvent(DataMenuEvent::CHANGE_SELECTED_COMPANY, place);
        finishTweens();
        frames();
    }
    // Looks among the rows of the workers' tab, which holds groups as well as users. An entry
    // without a row gives null.
    Ref<IListRenderer> row(const Value& entry) {
        for (const Ref<IListRenderer>& one : list->tabWorkers()->rows())
            if (ContactListTab::entryOf(one) == entry)
                return one;
        return nullptr;
    }
    // A click takes effect once the time for a second one has run out, so the clock is moved past
    // it. Ticking the same row twice unticks it.
    void tick(const Value& entry) {
        click(row(entry));
        advance(ContactListRenderer::CLICK_WINDOW_MS);
    }
    // Reads the count by the name of its field; without a dialog on show the result is an empty
    // string.
    static std::string count() {
        for (const Ref<TextField>& field : findAll<TextField>())
            if (field->name() == "pickCount")
                return field->text();
        return "";
    }
    // Matches the whole label and skips buttons that are off the stage, so that one left over from
    // a closed dialog is not taken.
    static Ref<Button> button(const std::string& label) {
        for (const Ref<Button>& one : findAll<Button>())
            if (one->label() == label && one->stage())
                return one;
        return nullptr;
    }
    /// What the chat shows: the partner, else the conference, else the group.
    std::string chat() const {
        if (list->selectedUser())
            return list->selectedUser()->name();
        if (list->selectedConference())
            return "conference";
        return list->selectedGroup() ? list->selectedGroup()->name : "";
    }
    // The entries come in the order of the rows, not in that of the clicks. In the normal mode the
    // row of the chat shown is marked as selected too, so it turns up here.
    std::vector<Value> ticked() {
        std::vector<Value> entries;
        for (const Ref<IListRenderer>& one : list->tabWorkers()->rows())
            if (one->selected())
                entries.push_back(ContactListTab::entryOf(one));
        return entries;
    }

    /// Opens the dialog that makes a chat group, walks it with Tab and Shift+Tab, ticks a row with Space and cancels.
    void walkTheGroupDialog() {
        // The host has to be there before the request that it answers, and stays for the whole
        // walk.
        const auto groups = make<GroupPick>();
        Messenger::dispatchEvent(ContactListRequest::CREATE_GROUP, ContactListRequest{list, {account, studio}});
        frames();
        // Puts a name to whatever has the focus: the user or group of a row, the label of a
        // button, "name" for the name field, or else "elsewhere". A row counts if the focus is on
        // something inside it.
        const auto focused = [this] {
            const Ref<DisplayObject> focus = Stage::instance().focus();
            for (const Ref<IListRenderer>& one : list->tabWorkers()->rows())
                if (one->contains(focus)) {
                    const Value entry = ContactListTab::entryOf(one);
                    return entry.as<User>() ? entry.as<User>()->name() : entry.as<AbstractGroup>()->name;
                }
            if (const auto pressed = focus.as<Button>())
                return pressed->label();
            return find("groupName")->contains(focus) ? std::string("name") : "elsewhere";
        };
        // Notes the focus after each press, so the starting point itself is not in the result.
        const auto walk = [&](int presses, Modifiers modifiers = {}) {
            std::vector<std::string> names;
            for (int each = 0; each < presses; ++each) {
                key(Keyboard::TAB, modifiers);
                names.push_back(focused());
            }
            return names;
        };
        ASSERT_EQ(focused(), "name");
        // Eight presses pass two groups, four users and two buttons; the ninth, below, comes round
        // to the name.
        EXPECT_THAT(walk(8), testing::ElementsAre("Bobs", "Ours", "Ann", "Bob", "Cat", "Dan", "Add users", "Cancel"));
        EXPECT_THAT(walk(1), testing::ElementsAre("name"));
        EXPECT_THAT(walk(2, WITH_SHIFT), testing::ElementsAre("Cancel", "Add users"));
        // The second step back goes on from "Add users" and ends on Cat, which is why Space ticks
        // her.
        EXPECT_THAT(walk(2, WITH_SHIFT), testing::ElementsAre("Dan", "Cat"));
        key(Keyboard::SPACE);
        // A tick made with Space is given the same wait as one made with the mouse.
        advance(ContactListRenderer::CLICK_WINDOW_MS);
        EXPECT_EQ(ticked(), std::vector<Value>{Value(cat)});
        EXPECT_EQ(count(), "1 user selected for group");
        clickOn("Cancel");
    }

    Ref<User> me = person(1, "Ann"), bob = person(2, "Bob"), cat = person(3, "Cat"), dan = person(4, "Dan");
    Ref<Account> account = make<Account>(Value::record({{"id", 1}, {"name", "Acme"}}));
    Ref<Company> studio = make<Company>(Value::record({{"id", 2}, {"name", "Studio"}}));
    Ref<AbstractGroup> ours = make<AbstractGroup>(), bobs = make<AbstractGroup>();
    Users users, friends;
    Ref<ContactList> list;
};

// One table drives the five forms of pick dialog over the same list, so each round has to leave
// the list as it found it.
TEST_F(ContactDialogs, EachPickDialogCountsItsOwnRowsInItsOwnWords) {
    struct Case {
        // A function and not a dialog, so that each dialog is made in its own round, after the one
        // before it has ended.
        std::function<Ref<PickDialog>()> dialog;
        Mode mode;
        const char* title;
        const char* before;
        std::vector<Value> taps;
        const char* after;
    };
    // The group is set before the dialog meets the list, because it decides which users can be
    // ticked.
    const auto forGroup = [this](Ref<GroupMembersDialog> dialog) {
        dialog->setGroup(ours);
        return Ref<PickDialog>(dialog);
    };
    // The place decides the wording: an account alone speaks of deleting from the account, an
    // account with a company of removing from the workspace.
    const auto removing = [](Selection place) {
        const auto dialog = make<DeleteWorkersDialog>();
        dialog->setDm(std::move(place));
        return Ref<PickDialog>(dialog);
    };
    // The counts follow from the taps. Bob tapped twice goes from 0 to 1 and back to 0. Cat,
    // "Ours" and "Bobs" make 2, as Bob's group refuses the tick. In the dialogs for a group's
    // members the words change as well once rows have been tapped, from "for group" to "for
    // adding".
    const std::vector<Case> cases = {
        {[] { return Ref<PickDialog>(make<CreateGroupDialog>()); },
         Mode::CREATE_GROUP,
         "Select users to create group",
         "0 users selected for group",
         {Value(bob), Value(cat), Value(dan)},
         "3 users selected for group"},
        // Bob is in the group already, so only Cat counts.
        {[&] { return forGroup(make<AddUserToGroupDialog>()); },
         Mode::ADD_USERS_TO_GROUP,
         "Select users to add to group",
         "0 users selected for group",
         {Value(bob), Value(cat)},
         "1 user selected for adding"},
        {[&] { return forGroup(make<DelUserFromGroupDialog>()); },
         Mode::DELETE_USERS_FROM_GROUP,
         "Select users to delete from group",
         "0 users selected from group",
         {Value(bob), Value(bob)},
         "0 users selected for deleting"},
        // Only her own group can be ticked for deletion, and it counts as one.
        {[&] { return removing({.account = account}); },
         Mode::DELETE_USER,
         "Select user to delete from account",
         "0 users selected for delete",
         {Value(cat), Value(ours), Value(bobs)},
         "2 users selected for delete"},
        {[&] { return removing({.account = account, .company = studio}); },
         Mode::DELETE_USER,
         "Select user to remove from workspace",
         "0 users selected for removal",
         {Value(dan)},
         "1 user selected for removal"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        const Ref<PickDialog> dialog = c.dialog();
        // These dialogs work on the group shown in the chat, so it is selected first; the end of
        // the round checks that it comes back.
        if (const auto forMembers = dialog.as<GroupMembersDialog>())
            list->setSelectedGroup(ours);
        // The window is not modal, as the rows to tick lie outside it and must still take clicks.
        WindowManager::createWindow(dialog, {.modal = false});
        dialog->setContactList(list);
        frames();
        EXPECT_EQ(dialog->title(), c.title);
        EXPECT_EQ(list->currentMode(), c.mode);
        EXPECT_EQ(count(), c.before);
        for (const Value& tap : c.taps)
            tick(tap);
        EXPECT_EQ(count(), c.after);
        // What the dialog would hand on must agree with what the rows show, also after refused and
        // undone ticks.
        EXPECT_EQ(dialog->selectedEntries().size(), ticked().size());

        // Despite its name this ends whichever mode the dialog had set, not just the deleting
        // ones.
        dialog->resetDeleteMode();
        EXPECT_EQ(list->currentMode(), Mode::NORMAL);
        // A dialog for a group gives the mark back to that group; the others began without a chat
        // and leave nothing marked.
        if (dialog.as<GroupMembersDialog>()) {
            EXPECT_EQ(list->selectedGroup(), ours);
            EXPECT_EQ(ticked(), std::vector<Value>{Value(ours)});
        } else {
            EXPECT_TRUE(ticked().empty());
            EXPECT_FALSE(list->selectedGroup());
        }
        // The list is shared by the rounds: a leftover window, group or tick would spoil the
        // counts of the next.
        WindowManager::removeAllWindows();
        list->setSelectedGroup(nullptr);
        list->resetSelectedUsers();
    }
}

// A row waits a moment to tell a click from a double click; a press on the dialog's button meanwhile counts it once.
TEST_F(ContactDialogs, APressRightAfterATickTakesThatTick) {
    const auto dialog = make<CreateGroupDialog>();
    WindowManager::createWindow(dialog, {.modal = false});
    dialog->setContactList(list);
    frames();
    Users chosen;
    // The choice is read while the event is being sent, which is when a real listener would read
    // it.
    dialog->on(UserChoiceEvent::ADD_USER_TO_GROUP, &scene(), [&] { chosen = dialog->selectedUsers(); });
    // A bare click without the wait of tick(), so the row is still undecided when the button is
    // pressed.
    click(row(Value(bob)));
    click(button("Add users"));
    EXPECT_EQ(chosen, Users{bob});
    // Were the waiting click to count again here, it would untick Bob, and the count would fall
    // back to 0.
    advance(ContactListRenderer::CLICK_WINDOW_MS);
    EXPECT_EQ(ticked(), std::vector<Value>{Value(bob)}) << "the waiting click is spent";
    EXPECT_EQ(count(), "1 user selected for group");
    dialog->resetDeleteMode();
    WindowManager::removeAllWindows();
}

// The rows to pick from lie in the contact list beside the dialog's window: Tab leads from the name through them to
// the buttons and round within the dialog, Shift+Tab back, and Space ticks the row that has the focus.
// In the column and in the expanded messenger window, which takes the list into a window of its own, alike.
TEST_F(ContactDialogs, TabLeadsFromTheGroupsNameThroughTheRowsToItsButtons) {
    for (const bool expanded : {false, true}) {
        SCOPED_TRACE(expanded ? "in the expanded window" : "in the column");
        // Declared outside the branch so that the expanded window lives through the walk; it stays
        // null in the column.
        Ref<LMWindow> lent;
        if (expanded) {
            lent = make<LMWindow>(list, make<MessagesBoardList>(), make<LMChatForm>(),
                                  make<ToggleIconButton>(IconAssets::ACTION_VIDEOCHAT_RED_ICON_EMBED,
                                                         IconAssets::ACTION_VIDEOCHAT_GREEN_ICON_EMBED));
            lent->setWindow(WindowManager::createWindow(lent, {.showBorder = true, .showCloseButton = false}));
            finishTweens();
            frames();
        }
        walkTheGroupDialog();
        if (lent)
            lent->close();
    }
}

// Both hosts hear the same request. With a group in the chat it is the one for members that
// answers, which shows in "Add user" standing where "Invite user" would.
TEST_F(ContactDialogs, RemovingMembersAsksWithTheirNamesAfterTheWindowHasClosed) {
    const auto host = make<MemberPick>();
    const auto other = make<WorkerPick>();
    // Cat joins the group before the place is shown again, so that two members can be picked for
    // removal.
    ours->users = {bob, cat};
    show(Selection{.account = account, .company = studio});
    tick(Value(ours));
    ASSERT_EQ(list->selectedGroup(), ours);
    Messenger::dispatchEvent(ContactListRequest::EDIT_USER, ContactListRequest{list, {account, studio}});
    frames();
    EXPECT_THAT(shownTexts(), Contains("Add user"));
    EXPECT_THAT(shownTexts(), Not(Contains("Invite user")));

    clickOn("Remove user");
    frames();
    EXPECT_EQ(list->currentMode(), Mode::DELETE_USERS_FROM_GROUP);
    // Another request waits while the pick is open.
    Messenger::dispatchEvent(ContactListRequest::EDIT_USER, ContactListRequest{list, {account, studio}});
    frames();
    EXPECT_THAT(shownTexts(), Not(Contains("Choose action")));
    // Dan is not in "Ours", so his tick is refused and the count stays at 2.
    tick(Value(bob));
    tick(Value(cat));
    tick(Value(dan));
    EXPECT_EQ(count(), "2 users selected for deleting");
    clickOn("Delete users");
    frames();
    // The pick is over before the question is answered: the list is back to normal with its group
    // while the question is still open.
    EXPECT_EQ(list->currentMode(), Mode::NORMAL);
    EXPECT_EQ(list->selectedGroup(), ours);
    EXPECT_THAT(shownTexts(), Contains("Remove Bob, Cat from Ours?"));
    clickOn("Cancel");
    frames();
    EXPECT_TRUE(WindowManager::windows().empty());
}

// Pressing the button with nothing ticked counts as giving up. Bob was in the chat before the pick
// and has to be there after it.
TEST_F(ContactDialogs, AnEmptyPickEndsWithoutAQuestionAndTheChatKeepsItsPartner) {
    const auto host = make<WorkerPick>();
    tick(Value(bob));
    ASSERT_EQ(list->selectedUser(), bob);
    Messenger::dispatchEvent(ContactListRequest::EDIT_USER, ContactListRequest{list, {account}});
    frames();
    EXPECT_THAT(shownTexts(), Contains("Delete user"));
    clickOn("Delete user");
    frames();
    EXPECT_EQ(list->currentMode(), Mode::DELETE_USER);
    // The second tick undoes the first, so the pick is empty although it has been used.
    tick(Value(cat));
    tick(Value(cat));
    EXPECT_EQ(count(), "0 users selected for delete");
    click(button("Delete user"));
    frames();
    EXPECT_TRUE(WindowManager::windows().empty());
    EXPECT_EQ(list->currentMode(), Mode::NORMAL);
    EXPECT_EQ(list->selectedUser(), bob);

    // The same request with a workspace in it offers "Remove user" in place of "Delete user",
    // which belongs to the account alone.
    Messenger::dispatchEvent(ContactListRequest::EDIT_USER, ContactListRequest{list, {account, studio}});
    frames();
    EXPECT_THAT(shownTexts(), Contains("Remove user"));
    EXPECT_THAT(shownTexts(), Not(Contains("Delete user")));
}

// The pick takes the place of the choice that opened it: the rest of a double click on the choice's "Delete user"
// reaches nothing of the pick, such as its own "Delete user", which would end it at once.
TEST_F(ContactDialogs, TheRestOfADoubleClickOnAChoiceLeavesThePickItOpenedAlone) {
    const auto host = make<WorkerPick>();
    Messenger::dispatchEvent(ContactListRequest::EDIT_USER, ContactListRequest{list, {account}});
    frames();
    const Ref<DisplayObject> option = find("Delete user");
    ASSERT_TRUE(option);
    // The first click opens the pick, so the second one comes when a button of the same label may
    // already be there.
    doubleClick(option);
    frames();
    EXPECT_EQ(list->currentMode(), Mode::DELETE_USER);
    EXPECT_FALSE(WindowManager::windows().empty()) << "the pick is still open";
    // Moves the clock well on, so that the next click is one of its own and not a part of the
    // double click.
    advance(1000);
    click(button("Delete user"));
    frames();
    EXPECT_TRUE(WindowManager::windows().empty()) << "a later click reaches it";
}

TEST_F(ContactDialogs, AGroupThatAnotherMemberCreatesEndsTheCreationAndAnOpenPickRefusesIt) {
    const auto groups = make<GroupPick>();
    const auto members = make<MemberPick>();
    Messenger::dispatchEvent(ContactListRequest::CREATE_GROUP, ContactListRequest{list, {account, studio}});
    frames();
    EXPECT_EQ(list->currentMode(), Mode::CREATE_GROUP);
    // The false marks a group that someone else has made. It still ends Ann's own creation, whose
    // window closes and whose button springs back.
    Messenger::dispatchEvent(GroupEvent::GROUP_CREATED, CreatedGroup{bobs, false});
    frames();
    EXPECT_TRUE(WindowManager::windows().empty());
    EXPECT_EQ(list->currentMode(), Mode::NORMAL);
    EXPECT_FALSE(list->btnCreateGroup()->toggled());

    tick(Value(ours));
    Messenger::dispatchEvent(ContactListRequest::EDIT_USER, ContactListRequest{list, {account, studio}});
    clickOn("Add user");
    frames();
    // A request to create a group while members are being added is dropped: mode and title stay
    // those of the open pick.
    Messenger::dispatchEvent(ContactListRequest::CREATE_GROUP, ContactListRequest{list, {account, studio}});
    frames();
    EXPECT_EQ(list->currentMode(), Mode::ADD_USERS_TO_GROUP);
    // The button is toggled during this pick too, so its state tells that a pick is open and not
    // which one.
    EXPECT_TRUE(list->btnCreateGroup()->toggled());
    EXPECT_THAT(shownTexts(), Contains("Select users to add to group"));
    EXPECT_THAT(shownTexts(), Not(Contains("Select users to create group")));
}

/// The same, signed in to a real service, which knows none of the four.
class ContactDialogsOnAService : public ContactDialogs {
protected:
    // Runs after the base has built the list and after the service process has been made, as
    // signing in needs it. Ann is the one user added to the service, so the ids of the others mean
    // nothing to it.
    ContactDialogsOnAService() { signInHere(service, service.addUser("Ann"), UserData::SKIP); }
    // The connection is closed in the body, before the service process it talks to is destroyed as
    // a member.
    ~ContactDialogsOnAService() override { ServiceManager::closeService(Services::AMF); }

    ServiceProcess service;
};

// The service refuses a group of users that it does not know; Enter took the caret from the name when it sent, and
// the name has it back once the refusal is answered.
TEST_F(ContactDialogsOnAService, ARefusedGroupGivesTheCaretBackToItsName) {
    const auto groups = make<GroupPick>();
    Messenger::dispatchEvent(ContactListRequest::CREATE_GROUP, ContactListRequest{list, {account, studio}});
    frames();
    // No click is needed first, since the dialog opens with the caret in the name.
    type("Crew");
    tick(Value(bob));
    const auto name = find("groupName").as<TextInput>();
    // Ticking the row may have moved the focus, and Enter has to be pressed in the name to send
    // from there.
    name->setFocus();
    key(Keyboard::ENTER);
    finishRemoteCalls();
    frames();
    ASSERT_EQ(WindowManager::windows().size(), 2U) << "the pick and the refusal";
    // This Enter answers the refusal and closes it, leaving the pick open with what was entered.
    key(Keyboard::ENTER);
    EXPECT_EQ(WindowManager::windows().size(), 1U);
    EXPECT_TRUE(name->contains(Stage::instance().focus().get()));
}

// Ticks belong to the dialog: its end shows the chat that was shown before, or the group just made, alone.
TEST_F(ContactDialogs, ADialogsEndGivesTheChatBackOrHandsItToTheNewGroupAlone) {
    const auto members = make<MemberPick>();
    const auto workers = make<WorkerPick>();
    const auto groups = make<GroupPick>();
    // Collects the chat as it stands each time the list announces a change, so the last entry is
    // what a listener such as the chat column was told at the end.
    std::vector<std::string> told;
    list->on(ContactListEvent::CHANGE_SELECTED_USER, list.get(), [&] { told.push_back(chat()); });

    tick(Value(ours));
    Messenger::dispatchEvent(ContactListRequest::EDIT_USER, ContactListRequest{list, {account, studio}});
    clickOn("Add user");
    frames();
    // Dan's tick must not open a chat with him: the chat stays on "Ours" for as long as the pick
    // lasts.
    tick(Value(dan));
    EXPECT_EQ(chat(), "Ours");
    // As the group manager announces the added members, before the pick ends.
    Messenger::dispatchEvent(GroupEvent::ADD_USERS_TO_GROUP, ours);
    clickOn("Cancel");
    frames();
    EXPECT_EQ(list->currentMode(), Mode::NORMAL);
    EXPECT_EQ(told.back(), "Ours");
    EXPECT_THAT(ticked(), testing::ElementsAre(Value(ours)));

    // Bob's chat takes over from the group's, so the next request goes to the host for workers.
    tick(Value(bob));
    Messenger::dispatchEvent(ContactListRequest::EDIT_USER, ContactListRequest{list, {account, studio}});
    clickOn("Remove user");
    frames();
    ASSERT_EQ(list->currentMode(), Mode::DELETE_USER);
    tick(Value(ours));
    tick(Value(cat));
    EXPECT_EQ(chat(), "Bob");
    clickOn("Cancel");
    frames();
    EXPECT_EQ(told.back(), "Bob");
    EXPECT_THAT(ticked(), testing::ElementsAre(Value(bob)));
    // The users may be null, so this is asserted before the size is read. The size of 1 shows that
    // Cat's tick did not stay behind in the selection.
    ASSERT_TRUE(list->selectedUsers());
    EXPECT_EQ(list->selectedUsers()->size(), 1u);

    Messenger::dispatchEvent(ContactListRequest::CREATE_GROUP, ContactListRequest{list, {account, studio}});
    frames();
    tick(Value(cat));
    const auto crew = make<AbstractGroup>();
    crew->id = 9, crew->name = "Crew", crew->creator = me, crew->users = {cat};
    // The new group joins the list's source before the news of it goes out; otherwise there would
    // be no row for the list to mark.
    list->groups = [this, crew] { return Groups{ours, bobs, crew}; };
    // The true marks the group as made by this user, which hands the chat to it; Cat's tick and
    // Bob's chat both give way.
    Messenger::dispatchEvent(GroupEvent::GROUP_CREATED, CreatedGroup{crew, true});
    frames();
    EXPECT_EQ(list->currentMode(), Mode::NORMAL);
    EXPECT_EQ(told.back(), "Crew");
    EXPECT_THAT(ticked(), testing::ElementsAre(Value(crew)));
}

// Where nothing hovers, a double click on a contact opens his card beside the row, above the stage's bottom edge; any
// double click closes the cards that are open, and a click on a card closes it.
TEST_F(ContactDialogs, ADoubleClickOnATabletOpensTheContactsCardBesideTheRow) {
    // Sets what the rows show as a card, for the whole class and not for one row. The blank card
    // is 200 by 500, high enough to reach past the stage's bottom edge from a row if it were not
    // moved up.
    ContactListRenderer::setUserCard([](const Ref<User>&) {
        const auto card = make<Container>();
        card->setSize(200, 500);
        return Ref<DisplayObject>(card);
    });
    // Moves the list to the right, which leaves room for the card on its left.
    list->setPosition(700, 300);
    frames();
    const auto cardOf = [this](const Value& entry) { return row(entry).as<ContactListRenderer>()->card(); };
    const auto doubleClickOn = [this](const Value& entry) {
        doubleClick(row(entry));
        advance(ContactListRenderer::CLICK_WINDOW_MS);
        frames();
    };

    // On the platform that the tests run as by default, a double click opens no card.
    doubleClickOn(Value(cat));
    EXPECT_FALSE(cardOf(Value(cat)));

    // Holds for the rest of the test and is undone when it goes out of scope.
    const Platform::Scope tablet("IOS");
    doubleClickOn(Value(cat));
    const Ref<Window> card = cardOf(Value(cat));
    ASSERT_TRUE(card);
    const Rect rowBounds = row(Value(cat)).as<DisplayObject>()->getBounds(nullptr);
    EXPECT_EQ(card->x() + card->width(), rowBounds.x - 10);
    // Together with the next line this puts the card's lower edge 6 pixels above the stage's, give
    // or take the part of a pixel lost in rounding: on a stage 700 high it lies above 693 and at
    // most at 694.
    EXPECT_LE(card->y() + card->height(), stage().stageHeight() - 6);
    EXPECT_GT(card->y() + card->height(), stage().stageHeight() - 7);

    // Cat's window is still held by the test, so it can be asked whether it was removed when Dan's
    // opened.
    doubleClickOn(Value(dan));
    EXPECT_TRUE(card->removed());
    ASSERT_TRUE(cardOf(Value(dan)));
    click(cardOf(Value(dan)));
    frames();
    EXPECT_TRUE(WindowManager::windows().empty());
    // The setting is static and would outlast this test, so it is taken back here.
    ContactListRenderer::setUserCard({});
}

// News of the place whose users a dialog picks among leave the ticks; another place fills the tab anew.
TEST_F(ContactDialogs, TicksOutliveNewsOfThePlaceThatTheDialogPicksIn) {
    const auto groups = make<GroupPick>();
    // The role is set before the place is shown, so that the list takes the place up with it.
    account->role = UserRole::OWNER;
    show(Selection{.account = account, .company = studio});
    // Goes through the list's own button, where the other tests send the request themselves.
    click(list->btnCreateGroup());
    frames();
    ASSERT_EQ(list->currentMode(), Mode::CREATE_GROUP);
    tick(Value(bob));
    // Names the account and workspace already shown, so the rows may change but the tick and the
    // count have to stay.
    Messenger::dispatchEvent(DataMenuEvent::CHANGE_COMPANY, Selection{.account = account, .company = studio});
    frames();
    EXPECT_THAT(ticked(), testing::ElementsAre(Value(bob)));
    EXPECT_EQ(count(), "1 user selected for group");

    // An account without a workspace is another place: the tab is filled afresh and the ticks go,
    // even with the dialog still open.
    show(Selection{.account = account});
    EXPECT_TRUE(ticked().empty());
    clickOn("Cancel");
}

} // namespace
} // namespace qb::test
