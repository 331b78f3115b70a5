#include "features/messenger/column/chat_router.h"

#include "features/messenger/chat/messages_board_list.h"
#include "features/messenger/contacts/contact_list.h"
#include "features/messenger/contacts/contact_list_tab.h"
#include "features/messenger/live_messenger.h"
#include "model/data_base.h"
#include "model/messenger/message.h"
#include "support/chat_history_fixture.h"

namespace qb {
namespace {

using testing::ElementsAre;

/// Ann signed in to the real service, with the messenger column built as the workplace builds it.
class ChatRouterTest : public test::ChatHistoryFixture {
protected:
    Ref<LiveMessenger> openColumn() {
        const auto column = add<LiveMessenger>();
        column->setSize(210, 600);
        settle();
        frames();
        return column;
    }
};

// The column closes while the history of the chat that it shows is on its way: the answer still reaches the column,
// which lasts until then and no longer.
TEST_F(ChatRouterTest, AColumnClosedBeforeAHistoryIsAnsweredLastsUntilTheAnswer) {
    write(team.b.id, team.a.id, "the cut is locked", START_MS);
    signIn();
    Ref<LiveMessenger> column = openColumn();
    column->contactList()->setSelectedUser(DataBase::getUser(team.b.id));
    ASSERT_EQ(column->contactList()->selectedUser(), DataBase::getUser(team.b.id));

    const Weak<LiveMessenger> closed = column;
    const Weak<MessagesBoardList> board = column->board();
    column->close();
    column->removeFromParent();
    column = nullptr;
    frames();
    EXPECT_TRUE(closed) << "the unanswered history holds the column";
    settle();
    ASSERT_TRUE(board);
    EXPECT_EQ(board->items().size(), 1u) << "the history landed on the closed column's board";
    EXPECT_TRUE(EventLoop::runUntil([&] { return !closed; })) << "the answer lets it go";
}

// A refill of the chat shown (a new time format, a refilled list of users, a call that grows) replaces its lines in one
// step: each height that the board announces makes the column share its height out anew, and an empty board between
// two such announcements had squeezed the chat to its title.
TEST_F(ChatRouterTest, ARefillOfTheShownChatAnnouncesTheBoardsHeightOnce) {
    for (int line = 0; line < 12; ++line)
        write(team.b.id, team.a.id, "line " + std::to_string(line) + " of the chat", START_MS + line * 1000);
    signIn();
    const Ref<LiveMessenger> column = openColumn();
    column->contactList()->setSelectedUser(DataBase::getUser(team.b.id));
    settle();
    finishTweens();
    const Ref<MessagesBoardList> board = column->board();
    ASSERT_EQ(board->items().size(), 12u);
    const double height = board->height();
    std::vector<double> announced;
    board->on(Event::RESIZE, &scene(), [&] { announced.push_back(board->height()); });

    column->router().reloadChat();
    EXPECT_THAT(announced, ElementsAre(height));
    settle();
    finishTweens();
    EXPECT_EQ(board->items().size(), 12u);
    column->close();
}

// Another partner's chat never shows the lines of the one before it, neither while its history is on its way nor
// after it has come back.
TEST_F(ChatRouterTest, AnotherPartnersChatIsEmptyUntilItsOwnHistoryComes) {
    write(team.b.id, team.a.id, "from Bob", START_MS);
    write(team.c.id, team.a.id, "from Cat", START_MS + 1000);
    signIn();
    const Ref<LiveMessenger> column = openColumn();
    column->contactList()->setSelectedUser(DataBase::getUser(team.b.id));
    settle();
    const Ref<MessagesBoardList> board = column->board();
    ASSERT_EQ(board->items().size(), 1u);

    // The friends' list moves its mark from Bob's row to Cat's.
    for (const Ref<IListRenderer>& row : column->contactList()->tabFriends()->rows())
        row->setSelected(false);
    column->contactList()->setSelectedUser(DataBase::getUser(team.c.id));
    ASSERT_EQ(column->contactList()->selectedUser(), DataBase::getUser(team.c.id));
    EXPECT_TRUE(board->items().empty()) << "Bob's line stayed under Cat's name";
    settle();
    ASSERT_EQ(board->items().size(), 1u);
    EXPECT_EQ(board->items().front()->text, "from Cat");
    column->close();
}

} // namespace
} // namespace qb
