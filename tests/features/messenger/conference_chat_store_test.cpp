#include "features/conference/conference_fixture.h"
#include "features/messenger/column/conference_chat_store.h"
#include "support/chat_history_fixture.h"

namespace qb::test {
namespace {

class ConferenceChatStoreTest : public ChatHistoryFixture {
protected:
    std::vector<std::string> storedIn(Id conversation) {
        settle();
        std::vector<std::string> texts;
        for (const auto& row :
             service.db().rows("SELECT text FROM chat_messages WHERE conversation_id = ? ORDER BY id", conversation))
            texts.push_back(row.text("text"));
        return texts;
    }

    Ref<User> member(const TestUser& user) {
        return make<User>(Value::record({{"id", user.id}, {"name", user.email}, {"online", true}}));
    }
};

// What is typed while the service is asked for the members' conversation waits for its answer, and is stored there in
// the order typed; what follows goes there at once. A call that grows has no conversation before that answer, and a
// conference that has one may be told of an older one of the same members.
TEST_F(ConferenceChatStoreTest, WhatIsWrittenBeforeTheServiceNamesTheConversationIsStoredWithItInOrder) {
    signIn();
    const Id older = conversation({team.a.id, team.b.id, team.c.id});
    const Id started = conversation({team.a.id, team.b.id, team.c.id});
    for (const Id first : {Id{0}, started}) {
        const auto conference = make<HandConference>(Users{member(team.b), member(team.c)}, first);
        conference->setConversationId(first);
        const auto chat = make<ConferenceChatStore>();
        chat->awaitConversation(conference);
        chat->store(conference, "first");
        chat->store(conference, "second");
        EXPECT_TRUE(storedIn(older).empty()) << first;
        EXPECT_TRUE(storedIn(started).empty()) << first;

        conference->setConversationId(older);
        chat->settle(conference);
        chat->store(conference, "third");
        EXPECT_EQ(storedIn(older), (std::vector<std::string>{"first", "second", "third"})) << first;
        service.db().run("DELETE FROM chat_messages");
        DataBase::clear();
    }
}

// A question that fails leaves the conference in its conversation, where what waited then goes.
TEST_F(ConferenceChatStoreTest, AFailedQuestionLetsWhatWaitedGoToTheConversationSoFar) {
    signIn();
    const Id started = conversation({team.a.id, team.b.id, team.c.id});
    const auto conference = make<HandConference>(Users{member(team.b), member(team.c)}, started);
    conference->setConversationId(started);
    const auto chat = make<ConferenceChatStore>();
    chat->awaitConversation(conference);
    chat->store(conference, "meanwhile");
    chat->settle(conference);
    EXPECT_EQ(storedIn(started), (std::vector<std::string>{"meanwhile"}));
}

// The conference ends, its members having hung up, before the service names their older conversation: what was written
// in it goes there all the same, and not to the conversation that the conference was started with.
TEST_F(ConferenceChatStoreTest, WhatWaitedInAConferenceThatEndedBeforeTheAnswerGoesToTheConversationNamed) {
    signIn();
    const Id older = conversation({team.a.id, team.b.id, team.c.id});
    const Id started = conversation({team.a.id, team.b.id, team.c.id});
    const auto conference = make<HandConference>(Users{member(team.b), member(team.c)}, started);
    conference->setConversationId(started);
    const auto chat = make<ConferenceChatStore>();
    chat->awaitConversation(conference);
    chat->store(conference, "before the end");
    conference->remove();
    chat->settle(conference, older);
    EXPECT_EQ(storedIn(older), (std::vector<std::string>{"before the end"}));
    EXPECT_TRUE(storedIn(started).empty());
}

} // namespace
} // namespace qb::test
