/*
 * Drives a contact list with simulated clicks, mode changes and events, then checks which rows are
 * marked, which chat is chosen and which notices go out. The fixture builds one list over four
 * users, two of them friends; the friends tab is there from the start, while tests that need the
 * users tab fill it by dispatching a change of account. Simulated time passes only when a test
 * asks for it, so clicks, slides and repaints are each followed by a step that lets them settle
 * before the checks. Listeners that count or record notices show that a change was told, and also
 * that nothing was told when nothing should change.
 */
#include "base/messenger.h"
#include "features/conference/conference_fixture.h"
#include "features/messenger/contacts/conference_contact_list_tab.h"
#include "features/messenger/contacts/contact_list.h"
#include "features/messenger/contacts/contact_list_tab.h"
#include "features/messenger/contacts/contact_list_tab_title_button.h"
#include "features/messenger/rows/contact_list_renderer.h"
#include "features/messenger/rows/icon_message.h"
#include "model/events/contact_list_event.h"
#include "model/events/data_menu_event.h"
#include "model/messenger/abstract_group.h"
#include "model/places/account.h"
#include "model/users/user.h"
#include "model/users/user_info.h"
#include "platform/display/icon_image.h"
#include "platform/tween/tween.h"
#include "support/stage_fixture.h"
#include "ui/controls/accordion/tab_title_button.h"
#include "ui/core/text_field.h"

#include <gmock/gmock.h>
#include <map>

namespace qb::test {
namespace {

using Mode = ContactListViewMode;
using testing::AllOf;
using testing::Contains;
using testing::Each;
using testing::IsEmpty;
using testing::Not;

Ref<User> person(Id id, const std::string& name, bool online = true) {
    return make<User>(Value::record({{"id", id}, {"name", name}, {"online", online}, {"color", 0x40A0E0}}));
}

// Ann is the signed-in user, Bob and Cat are her friends, and Dan is in the users list only. Tests
// rely on that split: Dan is the stranger for unread messages and, being offline at first, has to
// be brought online where presence matters.
class ContactListTest : public StageFixture {
protected:
    ContactListTest() {
        UserInfo::setUser(me);
        users = {me, bob, cat, dan};
        friends = {bob, cat};
        list = add<ContactList>(users, friends);
        list->setSize(210, 600);
        // Counts every notice that the chat partner changed. Tests compare it with an earlier
        // value or with zero, not with an exact total.
        list->on(ContactListEvent::CHANGE_SELECTED_USER, list.get(), [this] { ++chatChanges; });
    }
    // A test may already have closed and dropped the list, so the pointer is checked first.
    ~ContactListTest() override {
        if (list)
            list->close();
    }

    // Searches the friends tab afresh on each call, so the result is the row that stands there
    // now, not one kept from before a refill. It is null for someone without a row in that tab,
    // such as Dan.
    Ref<IListRenderer> friendRow(const Ref<User>& user) {
        for (const Ref<IListRenderer>& row : list->tabFriends()->rows())
            if (ContactListTab::entryOf(row).as<User>() == user)
                return row;
        return nullptr;
    }
    // Waits out the click window after the click. Two taps on one row therefore count as two
    // single clicks, not as a double click, which chooses nobody.
    void tap(const Ref<User>& user, Modifiers modifiers = {}) {
        click(friendRow(user), modifiers);
        advance(ContactListRenderer::CLICK_WINDOW_MS);
    }

    Ref<User> me = person(1, "Ann"), bob = person(2, "Bob"), cat = person(3, "Cat"), dan = person(4, "Dan", false);
    Users users, friends;
    Ref<ContactList> list;
    int chatChanges = 0;
};

TEST_F(ContactListTest, AClickChoosesOnePartnerAndADoubleClickChoosesNobody) {
    tap(bob);
    EXPECT_EQ(list->selectedUser(), bob);
    EXPECT_GT(chatChanges, 0);
    // A second single click on the partner keeps him chosen: outside the dialog modes a click does
    // not toggle.
    tap(bob);
    EXPECT_EQ(list->selectedUser(), bob);
    EXPECT_TRUE(friendRow(bob)->selected());

    doubleClick(friendRow(cat));
    advance(ContactListRenderer::CLICK_WINDOW_MS);
    EXPECT_EQ(list->selectedUser(), bob);
    EXPECT_FALSE(friendRow(cat)->selected());

    // Gathering a party keeps the partner of the chat, and tells that the party changed.
    int partyChanges = 0;
    list->on(ContactListEvent::CHANGE_SELECTED_USERS_LIST, list.get(), [&] { ++partyChanges; });
    // With Ctrl, Cat joins Bob in the party, which makes two, and Bob stays the partner.
    tap(cat, WITH_CTRL);
    EXPECT_EQ(list->selectedUser(), bob);
    ASSERT_TRUE(list->selectedUsers());
    EXPECT_EQ(list->selectedUsers()->size(), 2u);
    EXPECT_EQ(partyChanges, 1);
}

TEST_F(ContactListTest, TicksInADialogsModeToggleTheirRowAndNeverMoveTheChat) {
    tap(bob);
    // Choosing Bob has raised the counter already, so the ticks are measured against this value.
    const int chatChangesBefore = chatChanges;
    int ticks = 0;
    list->on(ContactListEvent::CHANGE_SELECTED_USERS_LIST, list.get(), [&] { ++ticks; });
    list->setCurrentMode(Mode::CREATE_GROUP);
    // Entering the mode clears Bob's mark although he is still the chat partner: here marks stand
    // for ticks.
    EXPECT_FALSE(friendRow(bob)->selected());
    tap(cat);
    EXPECT_TRUE(friendRow(cat)->selected());
    EXPECT_FALSE(friendRow(bob)->selected());
    tap(cat);
    EXPECT_FALSE(friendRow(cat)->selected());
    EXPECT_FALSE(friendRow(bob)->selected());
    // One notice for setting Cat's tick and one for taking it away.
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(list->selectedUser(), bob);
    EXPECT_EQ(chatChanges, chatChangesBefore);

    list->setCurrentMode(Mode::NORMAL);
    // The mark comes back from the partner that was kept all along, with no new click.
    EXPECT_TRUE(friendRow(bob)->selected());
    EXPECT_EQ(list->selectedUser(), bob);
}

// Ann is listed among her place's users, and the service refuses her as her own friend: her row offers no tick.
TEST_F(ContactListTest, NobodyIsOfferedToBefriendHimself) {
    const auto account = make<Account>(Value::record({{"id", 1}, {"name", "Acme"}}));
    account->users = users;
    Messenger::dispatchEvent(DataMenuEvent::CHANGE_SELECTED_ACCOUNT, Selection{.account = account});
    finishTweens();
    // Maps each user's name to the mode of that user's row in the users tab; rows whose entry is
    // not a user are skipped.
    const auto modes = [this] {
        std::map<std::string, Mode> byName;
        for (const Ref<IListRenderer>& row : list->tabWorkers()->rows())
            if (const Ref<User> user = ContactListTab::entryOf(row).as<User>())
                byName[user->name()] = row.as<ContactListRenderer>()->currentMode();
        return byName;
    };
    // Looks in the users tab, since Ann has no row among her own friends. The last return spells
    // out its type because both returns of a lambda must deduce the same one.
    const auto rowOf = [this](const Ref<User>& user) {
        for (const Ref<IListRenderer>& row : list->tabWorkers()->rows())
            if (ContactListTab::entryOf(row).as<User>() == user)
                return row;
        return Ref<IListRenderer>();
    };
    int ticks = 0;
    list->on(ContactListEvent::CHANGE_SELECTED_USERS_LIST, list.get(), [&] { ++ticks; });
    list->setCurrentMode(Mode::ADD_FRIEND);
    EXPECT_EQ(
        modes(),
        (std::map<std::string, Mode>{
            {"Ann", Mode::NORMAL}, {"Bob", Mode::ADD_FRIEND}, {"Cat", Mode::ADD_FRIEND}, {"Dan", Mode::ADD_FRIEND}}));
    click(rowOf(me));
    advance(ContactListRenderer::CLICK_WINDOW_MS);
    EXPECT_FALSE(rowOf(me)->selected());
    EXPECT_EQ(ticks, 0);
    click(rowOf(dan));
    advance(ContactListRenderer::CLICK_WINDOW_MS);
    EXPECT_TRUE(rowOf(dan)->selected());
    // Dan's click is counted by the same listener, so the zero after Ann's click means that her
    // row was refused, not that nobody listened.
    EXPECT_EQ(ticks, 1);

    // Rows made while the mode lasts follow the same rule.
    Messenger::dispatchEvent(DataMenuEvent::CHANGE_SELECTED_ACCOUNT, Selection{.account = account});
    finishTweens();
    EXPECT_EQ(modes().at("Ann"), Mode::NORMAL);
    EXPECT_EQ(modes().at("Bob"), Mode::ADD_FRIEND);

    list->setCurrentMode(Mode::CREATE_GROUP);
    EXPECT_EQ(modes().at("Ann"), Mode::CREATE_GROUP) << "only befriending leaves her out";
}

TEST_F(ContactListTest, UnreadMessagesOfAStrangerGetATabAndAClosedTabCountsThem) {
    dan->setMessage(true);
    list->updateNewMessages();
    ASSERT_TRUE(list->tabNewMessages());
    EXPECT_EQ(list->tabNewMessages()->rows().size(), 1u);
    // Bob is a friend, so his unread message adds no row: the tab still holds Dan's alone.
    bob->setMessage(true);
    list->updateNewMessages();
    EXPECT_EQ(list->tabNewMessages()->rows().size(), 1u);
    dan->setMessage(false);
    list->updateNewMessages();
    // The tab goes with Dan's message although Bob's is still unread.
    EXPECT_FALSE(list->tabNewMessages());

    const Ref<ContactListTabTitleButton> title = list->tabFriends()->titleButton();
    list->tabFriends()->close();
    EXPECT_EQ(title->messages(), 1u);
    EXPECT_EQ(findAll<IconMessage>().size(), 1u);
    cat->setMessage(true);
    // The closed tab's count follows the flag by itself, without a call to updateNewMessages: Bob
    // makes one, Cat two.
    EXPECT_EQ(title->messages(), 2u);
    list->tabFriends()->open();
    finishTweens();
    // An open tab counts nothing on its title, even though both messages are still unread.
    EXPECT_EQ(title->messages(), 0u);

    // Choosing Bob as the chat partner clears his unread flag.
    tap(bob);
    EXPECT_FALSE(bob->message());
}

// Each row follows its user's presence, colour and call as they change.
TEST_F(ContactListTest, ARowFollowsItsUsersPresenceColourAndCall) {
    const Ref<DisplayObject> row = friendRow(bob).as<DisplayObject>();
    // The search covers the whole stage, so icons of other rows are filtered out by asking whether
    // this row contains them.
    const auto shownIcons = [&row] {
        std::vector<std::string> names;
        for (const Ref<IconImage>& icon : findAll<IconImage>())
            if (row->contains(icon))
                names.emplace_back(icon->icon().name);
        return names;
    };
    // Finds the caption by its text. Without a match it gives colour 0, which differs from the
    // expected 0xE04040, so a missing caption fails the check.
    const auto captionColor = [&row] {
        for (const Ref<TextField>& field : findAll<TextField>())
            if (row->contains(field) && field->text() == "Bob")
                return field->color();
        return Color(0);
    };
    frames();
    EXPECT_THAT(shownIcons(), Contains("USER_ICON_COLOR"));
    bob->setOnline(false);
    frames();
    EXPECT_THAT(shownIcons(), AllOf(Contains("USER_ICON_BW"), Not(Contains("USER_ICON_COLOR"))));
    bob->setOnline(true);
    bob->setColor(0xE04040);
    frames();
    EXPECT_THAT(shownIcons(), Contains("USER_ICON_COLOR"));
    EXPECT_EQ(captionColor(), Color(0xE04040));

    bob->setCall(true);
    frames();
    EXPECT_THAT(shownIcons(), Contains("ACTION_VIDEOCHAT_WHITE_SM_ICON"));
    bob->setCall(false);
    frames();
    EXPECT_THAT(shownIcons(), Not(Contains("ACTION_VIDEOCHAT_WHITE_SM_ICON")));
}

// A NEW MESSAGES row never shows the call mark; its leader mark follows only the leader's changes during a call.
TEST_F(ContactListTest, ANewMessagesRowShowsNoCallMarkButFollowsTheLeader) {
    dan->setOnline(true);
    dan->setMessage(true);
    list->updateNewMessages();
    ASSERT_TRUE(list->tabNewMessages());
    const Ref<DisplayObject> row = list->tabNewMessages()->rows().front().as<DisplayObject>();
    const auto shownIcons = [&row] {
        std::vector<std::string> names;
        for (const Ref<IconImage>& icon : findAll<IconImage>())
            if (row->contains(icon))
                names.emplace_back(icon->icon().name);
        return names;
    };
    // Being in a conference call is not enough for the leader mark; it appears only once the
    // leader flag is set below.
    dan->conferens = true;
    dan->setCall(true);
    frames();
    EXPECT_THAT(shownIcons(), Not(Contains("ACTION_VIDEOCHAT_WHITE_SM_ICON")));
    EXPECT_THAT(shownIcons(), Not(Contains("CONFERENCE_LEADER_BLUE_SM_ICON")));
    dan->setIsConferenceLeader(true);
    frames();
    EXPECT_THAT(shownIcons(), Contains("CONFERENCE_LEADER_BLUE_SM_ICON"));
    EXPECT_THAT(shownIcons(), Not(Contains("ACTION_VIDEOCHAT_WHITE_SM_ICON")));
    dan->setIsConferenceLeader(false);
    frames();
    EXPECT_THAT(shownIcons(), Not(Contains("CONFERENCE_LEADER_BLUE_SM_ICON")));
}

// A call that grows past two becomes the chat of a member who chatted in it, its row marked alone; a chat group or
// someone picked outside the call stays the chat without a second mark, also through a refill and the call's shrinking.
// Back to one partner, the call's partner is the chat of whoever chatted in the call.
TEST_F(ContactListTest, ACallThatGrowsPastTwoBecomesTheChatOfThoseWhoChattedInIt) {
    const auto account = make<Account>(Value::record({{"id", 1}, {"name", "Acme"}}));
    account->users = users;
    const auto crew = make<AbstractGroup>();
    crew->id = 9, crew->name = "Crew", crew->creator = me, crew->users = {bob};
    // The list asks this function for its groups. It is set before the first refill so that Crew
    // has a row in the users tab to click.
    list->groups = [&] { return Groups{crew}; };
    const auto refill = [&] {
        Messenger::dispatchEvent(DataMenuEvent::CHANGE_SELECTED_ACCOUNT, Selection{.account = account});
        finishTweens();
    };
    refill();
    // Collects the names of marked rows, friends tab first, then users tab. Someone marked in both
    // appears twice, so an expected single name also proves that there is no second mark. The
    // conversion gives both elements of the braced list one type, which the loop needs.
    const auto marks = [this] {
        std::vector<std::string> names;
        for (const Ref<ContactListTab>& tab : {list->tabFriends(), Ref<ContactListTab>(list->tabWorkers())})
            for (const Ref<IListRenderer>& row : tab->rows())
                if (row->selected()) {
                    const Value entry = ContactListTab::entryOf(row);
                    if (const Ref<User> user = entry.as<User>())
                        names.push_back(user->name());
                    else
                        names.push_back(entry.as<AbstractGroup>() ? entry.as<AbstractGroup>()->name : "conference");
                }
        return names;
    };
    // Gives the chat as one word, asking for a user first, then a conference, then a group; an
    // empty string means that none is chosen.
    const auto chat = [this]() -> std::string {
        if (list->selectedUser())
            return list->selectedUser()->name();
        if (list->selectedConference())
            return "conference";
        return list->selectedGroup() ? list->selectedGroup()->name : "";
    };
    const auto usersRowOf = [this](const Value& entry) {
        for (const Ref<IListRenderer>& row : list->tabWorkers()->rows())
            if (ContactListTab::entryOf(row) == entry)
                return row;
        return Ref<IListRenderer>();
    };

    // Each case holds the entry clicked during the two-person call, the chat after Cat joins, the
    // rows marked then, and the chat after Cat leaves. Bob is in the call, so his chat turns into
    // the conference and back to Bob; Dan and Crew are outside it and stay as they are.
    const struct {
        Value picked;
        std::string grown;
        std::vector<std::string> marked;
        std::string shrunk;
    } cases[] = {{Value(bob), "conference", {"conference"}, "Bob"},
                 {Value(dan), "Dan", {"Dan"}, "Dan"},
                 {Value(crew), "Crew", {"Crew"}, "Crew"}};
    for (const auto& [picked, grown, marked, shrunk] : cases) {
        const auto conference = make<HandConference>(Users{bob});
        list->addConference(conference);
        conference->join(bob);
        // The pick has to come while Bob is the only partner, before Cat joins, because the test
        // is about what the growing call does to a chat already chosen.
        click(usersRowOf(picked));
        advance(ContactListRenderer::CLICK_WINDOW_MS);
        conference->join(cat);
        EXPECT_EQ(chat(), grown);
        EXPECT_EQ(marks(), marked) << grown;
        // The refill dispatches the account again and must not lose the chat or add a mark.
        refill();
        EXPECT_EQ(chat(), grown);
        EXPECT_EQ(marks(), marked) << grown << ", refilled";

        conference->leave(cat);
        EXPECT_EQ(chat(), shrunk);
        // The call's end leaves one chat marked (in each list that has it), never the signed-in user.
        list->removeConference(conference);
        // Bob may be marked in both tabs, so every mark is compared with the chat instead of the
        // whole list. The check for emptiness is needed because Each also passes on an empty list.
        EXPECT_THAT(marks(), AllOf(Not(IsEmpty()), Each(chat()))) << grown;
        EXPECT_NE(chat(), "Ann") << grown;
    }

    // A partner picked among the friends stays the chat alone: a second mark would offer a conference of the two.
    const auto call = make<HandConference>(Users{cat});
    list->addConference(call);
    call->join(cat);
    // This pick goes through the friends tab, unlike those in the cases above, which click rows of
    // the users tab.
    tap(cat);
    list->removeConference(call);
    EXPECT_THAT(marks(), AllOf(Not(IsEmpty()), Each(std::string("Cat"))));
}

// The video grid takes its grid or list form from the users tab's state, so a refill that opens the tab again, as the
// end of a call does, has to say so as well as a click on the title.
TEST_F(ContactListTest, EveryOpeningOrClosingOfTheUsersTabIsAnnounced) {
    const auto account = make<Account>(Value::record({{"id", 1}, {"name", "Acme"}}));
    account->users = users;
    const auto refill = [&] {
        Messenger::dispatchEvent(DataMenuEvent::CHANGE_SELECTED_ACCOUNT, Selection{.account = account});
        finishTweens();
    };
    refill();
    std::vector<bool> announced;
    // Added after the first refill, so only what follows is recorded.
    list->on(ContactListEvent::WORKERS_TAB_OPENED_CHANGED, list.get(),
             [&](bool opened) { announced.push_back(opened); });

    click(list->tabWorkers()->button());
    finishTweens();
    refill();
    refill();

    EXPECT_TRUE(list->tabWorkers()->opened());
    // The click closes the tab and gives false, the first refill opens it again and gives true,
    // and the second finds it open and adds nothing.
    EXPECT_EQ(announced, (std::vector<bool>{false, true}));
}

// A list that ends at sign-out must not be kept by a slide that its own emptying starts.
TEST_F(ContactListTest, AClosedListLeavesNoSlideRunning) {
    list->tabFriends()->close();
    // No finishTweens follows, so that the list is closed with the tab's slide not yet run to its
    // end.
    list->tabFriends()->open();
    // A weak reference does not keep the tab alive, so it turns empty once nothing else holds the
    // tab.
    const Weak<ContactListTab> friends = list->tabFriends().get();
    list->close();
    EXPECT_EQ(Tween::runningCount(), 0);
    list->removeFromParent();
    // Drops the fixture's own reference, which would otherwise keep the list and its tabs alive;
    // the destructor then finds no list to close.
    list = nullptr;
    frames();
    EXPECT_FALSE(friends);
}

} // namespace
} // namespace qb::test
