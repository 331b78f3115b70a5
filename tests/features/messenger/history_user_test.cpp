/*
 * Checks the HistoryUser view, which shows what Ann and one other user wrote, either to each other
 * or in a conference they share. Messages are stored first, then Ann signs in and open() adds the
 * view and waits for its first page. The tests move by the Earlier and Later buttons or by the
 * choice of conversation, and read the transcript, the page and the buttons' state.
 */
#include "features/messenger/history/history_user.h"

#include "base/lists.h"
#include "features/messenger/chat/text_messages.h"
#include "model/data_base.h"
#include "model/messenger/message.h"
#include "model/users/user.h"
#include "support/chat_history_fixture.h"
#include "ui/controls/button.h"
#include "ui/controls/combos/combo_box.h"

#include <gmock/gmock.h>

namespace qb {
namespace {

using testing::ElementsAre;

/// Ann signed in to the real service, reading what she and others wrote with Bob.
class HistoryUserTest : public test::ChatHistoryFixture {
protected:
    Ref<HistoryUser> open() {
        const auto history = add<HistoryUser>(DataBase::getUser(team.b.id));
        settle();
        frames();
        return history;
    }

    // The transcript runs from the oldest message to the newest, so front() is the oldest of the
    // page.
    static std::vector<std::string> texts(const HistoryUser& history) {
        return mapped(history.transcript()->items(), [](const Ref<Message>& message) { return message->text; });
    }

    // Earlier comes first in the pair, then Later. These buttons stay in view and are disabled
    // where there is no page to go to.
    static std::pair<bool, bool> buttons(const HistoryUser& history) {
        return {history.earlierButton()->enabled(), history.laterButton()->enabled()};
    }

    // The index is set before CHANGE is sent, so that a listener already finds the new choice.
    static void choose(const HistoryUser& history, int index) {
        history.choice()->setSelectedIndex(index);
        history.choice()->dispatchEvent(Event::CHANGE);
    }
};

TEST_F(HistoryUserTest, PagesOfAHundredGoBackAndForthAndAreFetchedOnce) {
    for (int index = 0; index < 250; ++index)
        write(index % 2 ? team.a.id : team.b.id, index % 2 ? team.b.id : team.a.id, concat("m", index),
              START_MS + index * 1000);
    // Cat's message to Ann belongs to another chat; if it were counted, the pages below would
    // shift.
    write(team.c.id, team.a.id, "elsewhere", START_MS);
    signIn();
    const Ref<HistoryUser> history = open();

    // Page 0 holds the newest hundred, oldest first, with the newest message last.
    ASSERT_EQ(history->transcript()->items().size(), 100u);
    EXPECT_EQ(texts(*history).front(), "m150");
    EXPECT_EQ(texts(*history).back(), "m249");
    EXPECT_EQ(history->transcript()->items().back()->creator->id, team.a.id);
    EXPECT_EQ(history->transcript()->items().front()->date.time(), static_cast<double>(START_MS + 150'000));
    EXPECT_FALSE(history->showsNoMessages());

    // What one click must lead to; asks tells whether it has to send a request to the service.
    struct Step {
        const char* button;
        int page;
        std::size_t count;
        const char* oldest;
        std::pair<bool, bool> enabled;
        bool asks;
    };
    // 250 messages make pages of 100, 100 and 50, whose oldest are m150, m50 and m0. Pages 1 and 2
    // are asked for on the first visit only; later visits, and the return to page 0, need no
    // request.
    for (const Step& step :
         {Step{"Earlier", 1, 100, "m50", {true, true}, true}, Step{"Earlier", 2, 50, "m0", {false, true}, true},
          Step{"Later", 1, 100, "m50", {true, true}, false}, Step{"Earlier", 2, 50, "m0", {false, true}, false},
          Step{"Later", 1, 100, "m50", {true, true}, false}, Step{"Later", 0, 100, "m150", {true, false}, false}}) {
        SCOPED_TRACE(concat(step.button, " to page ", step.page));
        click(step.button == std::string("Earlier") ? history->earlierButton() : history->laterButton());
        // This must be read before settle(), after which the service would be idle in either case.
        EXPECT_EQ(amfService().idle(), !step.asks);
        settle();
        frames();
        EXPECT_EQ(history->page(), step.page);
        EXPECT_EQ(history->transcript()->items().size(), step.count);
        EXPECT_EQ(texts(*history).front(), step.oldest);
        EXPECT_EQ(buttons(*history), step.enabled);
    }
}

TEST_F(HistoryUserTest, SharedConferencesAreChoicesAndOnlyTheTwoUsersAreListed) {
    service.db().run("UPDATE users SET name = ? WHERE id = ?", "B<i>ob&", team.b.id);
    const Id together = conversation({team.a.id, team.b.id, team.c.id});
    say(together, team.a.id, "hello all", START_MS);
    say(together, team.c.id, "not listed", START_MS + 1000);
    say(together, team.b.id, "hi Ann", START_MS + 2000);
    // A conversation of just these two adds no choice of its own, and the next one, without Bob,
    // adds none either. So two choices remain: the direct chat at 0 and the conference of three at
    // 1.
    conversation({team.a.id, team.b.id});
    const Id without = conversation({team.a.id, team.c.id});
    say(without, team.c.id, "private", START_MS);
    signIn();
    const Ref<HistoryUser> history = open();

    // The direct chat is chosen at first, and nothing was written in it.
    EXPECT_TRUE(history->showsNoMessages());
    EXPECT_EQ(buttons(*history), std::make_pair(false, false));
    ASSERT_EQ(history->choice()->length(), 2);
    EXPECT_EQ(history->choice()->label(), "B<i>ob& ");
    EXPECT_EQ(history->choice()->width(), 160);

    choose(*history, 1);
    // Cat's line, sent between these two, is left out although she is a member of the conference.
    EXPECT_THAT(texts(*history), ElementsAre("hello all", "hi Ann"));
    EXPECT_FALSE(history->showsNoMessages());
    EXPECT_EQ(buttons(*history), std::make_pair(false, false));

    // Going back to the direct chat must clear the conference's messages and start at page 0.
    choose(*history, 0);
    EXPECT_TRUE(history->transcript()->items().empty());
    EXPECT_EQ(history->page(), 0);
    EXPECT_FALSE(history->laterButton()->enabled());
}

TEST_F(HistoryUserTest, AUserWhomTheCallerDoesNotKnowIsRefused) {
    const test::TestUser stranger = service.addUser("Far");
    write(stranger.id, team.b.id, "not hers", START_MS);
    signIn();
    // Ann does not know this user, so the User is built by hand from the real id. The view then
    // stays empty, without even the choice of the direct chat.
    const auto history = add<HistoryUser>(make<User>(Value::record({{"id", stranger.id}, {"name", "Far"}})));
    settle();
    EXPECT_TRUE(history->transcript()->items().empty());
    EXPECT_EQ(history->choice()->length(), 0);
    EXPECT_EQ(buttons(*history), std::make_pair(false, false));
}

} // namespace
} // namespace qb
