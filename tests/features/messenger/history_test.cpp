/*
 * Stores chats in the service, signs Ann in and checks what a History shows of them: chat rows,
 * messages with the newest first, page buttons and the notice for no messages. Each test writes
 * its messages before open(), which adds the view, lets the service answer with settle() and lays
 * the result out with frames(). A click that loads another page needs the same two calls before
 * anything is read.
 */
#include "features/messenger/history/history.h"

#include "base/lists.h"
#include "features/messenger/history/conversation_renderer.h"
#include "features/messenger/history/message_renderer.h"
#include "features/messenger/history/messages_list.h"
#include "model/data_base.h"
#include "model/messenger/conversation.h"
#include "model/messenger/message.h"
#include "model/users/user.h"
#include "support/chat_history_fixture.h"
#include "ui/controls/button.h"
#include "ui/controls/lists/list_of.h"
#include "ui/controls/menus/renderer_menu_button.h"

#include <gmock/gmock.h>

namespace qb {
namespace {

using testing::ElementsAre;

/// Ann signed in to the real service, reading all her stored chats.
class HistoryTest : public test::ChatHistoryFixture {
protected:
    // Without conversations the view can list only chats between two users; group chats must be
    // handed in.
    Ref<History> open(Conversations conversations = {}) {
        const auto history = add<History>(std::move(conversations));
        settle();
        frames();
        return history;
    }

    // The texts come from the rows in their shown order, so front() is the newest message.
    static std::vector<std::string> texts(const History& history) {
        std::vector<std::string> shown;
        for (const List::Row& row : history.messages()->items())
            shown.push_back(row.as<MessageRenderer>()->message()->text);
        return shown;
    }

    static std::vector<std::string> labels(const History& history) {
        return mapped(history.chats()->items(), [](const Ref<ListRenderer>& row) { return row->label(); });
    }

    static std::pair<bool, bool> buttons(const History& history) {
        return {history.nextButton()->visible(), history.previousButton()->visible()};
    }
};

TEST_F(HistoryTest, PagesOfFiveHundredFollowTheTotalAndTimesAreReadAsUtc) {
    // Even numbers go from Bob to Ann and odd ones from Ann to Bob, one second apart. Thus m1199,
    // the last, is Ann's.
    for (int index = 0; index < 1200; ++index)
        write(index % 2 ? team.a.id : team.b.id, index % 2 ? team.b.id : team.a.id, concat("m", index),
              START_MS + index * 1000);
    signIn();
    const Ref<History> history = open();

    // Both directions of writing make one row, named after the other user.
    ASSERT_THAT(labels(*history), ElementsAre(DataBase::getUser(team.b.id)->name()));
    EXPECT_TRUE(history->chats()->itemAt(0)->selected());
    ASSERT_EQ(history->messages()->length(), 500);
    EXPECT_EQ(texts(*history).front(), "m1199");
    const Ref<Message> newest = history->messages()->items().front().as<MessageRenderer>()->message();
    // The time must come back as the very millisecond written; a reading in local time would shift
    // it by the zone's offset.
    EXPECT_EQ(newest->date.time(), static_cast<double>(START_MS + 1199 * 1000));
    EXPECT_EQ(newest->creator->id, team.a.id);
    EXPECT_EQ(buttons(*history), std::make_pair(true, false));
    // Each page button keeps its place at the right margin while the other one hides.
    const auto corner = [](const Ref<Button>& button) { return button->localToGlobal({0, 0}); };
    const Point next = corner(history->nextButton());
    const Point previous = corner(history->previousButton());

    // What one click must lead to: the page number, its count of messages, its newest text, and
    // whether Next and Previous show, in that order.
    struct Step {
        const char* button;
        int page;
        int count;
        const char* newest;
        std::pair<bool, bool> shown;
    };
    // 1200 messages make pages of 500, 500 and 200. Page 1 begins at m699, as 1199 - 500 = 699,
    // and page 2 at m199. Next leads to older messages, and the way back must give the same pages.
    for (const Step& step :
         {Step{"Next", 1, 500, "m699", {true, true}}, Step{"Next", 2, 200, "m199", {false, true}},
          Step{"Previous", 1, 500, "m699", {true, true}}, Step{"Previous", 0, 500, "m1199", {true, false}}}) {
        SCOPED_TRACE(concat(step.button, " to page ", step.page));
        click(step.button == std::string("Next") ? history->nextButton() : history->previousButton());
        settle();
        frames();
        EXPECT_EQ(history->page(), step.page);
        EXPECT_EQ(history->messages()->length(), step.count);
        EXPECT_EQ(texts(*history).front(), step.newest);
        EXPECT_EQ(buttons(*history), step.shown);
        EXPECT_EQ(corner(history->nextButton()), next);
        EXPECT_EQ(corner(history->previousButton()), previous);
    }
}

TEST_F(HistoryTest, AConversationRowListsItsMembersAsTypedAndOffersACallWhileSelected) {
    // The name and the message below hold markup characters, which must show as plain text.
    service.db().run("UPDATE users SET name = ? WHERE id = ?", "C<b>at&", team.c.id);
    const Id together = conversation({team.a.id, team.b.id, team.c.id});
    say(together, team.b.id, "from Bob", START_MS);
    say(together, team.c.id, "<i>as typed</i>", START_MS + 1000);
    // Far writes into the conversation without being one of its members, so this message must not
    // be listed.
    const test::TestUser stranger = service.addUser("Far");
    say(together, stranger.id, "not a member", START_MS + 2000);
    // This conversation is stored but not handed to open(), so it gets no row.
    say(conversation({team.a.id, team.b.id}), team.b.id, "not given", START_MS);
    signIn();
    const auto kept = make<Conversation>(Users{DataBase::getUser(team.b.id), DataBase::getUser(team.c.id)}, together);
    const Ref<History> history = open({kept});

    ASSERT_EQ(history->chats()->length(), 1);
    const auto row = history->chats()->itemAt(0).as<ConversationRenderer>();
    ASSERT_TRUE(row);
    EXPECT_EQ(row->label(), DataBase::getUser(team.b.id)->name() + ", C<b>at&");
    EXPECT_THAT(texts(*history), ElementsAre("<i>as typed</i>", "from Bob"));
    EXPECT_TRUE(row->menuButton()->visible());

    // A click on the menu button opens the menu and must not also count as a click on the row,
    // which would deselect it.
    click(row->menuButton());
    EXPECT_TRUE(row->selected());
    EXPECT_TRUE(row->menuButton()->isOpened());

    // The second click on a selected row deselects it. The messages go, but the notice stays
    // hidden, because no chat is chosen that could be empty.
    click(row);
    settle();
    EXPECT_FALSE(row->selected());
    EXPECT_FALSE(row->menuButton()->visible());
    EXPECT_EQ(history->messages()->length(), 0);
    EXPECT_FALSE(history->showsNoMessages());
}

TEST_F(HistoryTest, ChatsThatMatchNothingGiveNoRowsAndAChatOfStrangersSaysSo) {
    const test::TestUser stranger = service.addUser("Far");
    say(conversation({team.a.id, team.b.id}), team.b.id, "not given", START_MS);
    const Id others = conversation({team.a.id, team.c.id, stranger.id});
    say(others, stranger.id, "not listed", START_MS);
    signIn();
    const Ref<History> history = open();
    // With no chat to choose there is neither a message nor a notice, and both page buttons are
    // hidden.
    EXPECT_EQ(history->chats()->length(), 0);
    EXPECT_EQ(history->messages()->length(), 0);
    EXPECT_FALSE(history->showsNoMessages());
    EXPECT_EQ(buttons(*history), std::make_pair(false, false));

    // The same conversation now gets a row because it is handed in. Its one message is by a user
    // outside the given members, so the list stays empty and the notice shows.
    const Ref<History> given = open({make<Conversation>(Users{DataBase::getUser(team.c.id)}, others)});
    ASSERT_EQ(given->chats()->length(), 1);
    EXPECT_EQ(given->messages()->length(), 0);
    EXPECT_TRUE(given->showsNoMessages());
}

} // namespace
} // namespace qb
