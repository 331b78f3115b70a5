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

// A call that grows goes by 0 until the service has named the members' conversation: what is typed meanwhile is
// stored with it once it is known, in the order typed, and what follows goes there at once.
TEST_F(ConferenceChatStoreTest, WhatIsWrittenBeforeTheConversationIsKnownIsStoredWithItInOrder) {
    signIn();
    const Id stored = conversation({team.a.id, team.b.id, team.c.id});
    const auto conference = make<HandConference>(Users{member(team.b), member(team.c)}, 0);
    const auto chat = make<ConferenceChatStore>();
    chat->store(conference, "first");
    chat->store(conference, "second");
    EXPECT_TRUE(storedIn(stored).empty());

    conference->setConversationId(stored);
    chat->store(conference, "third");
    EXPECT_EQ(storedIn(stored), (std::vector<std::string>{"first", "second", "third"}));
    // Found again, it stores nothing twice.
    conference->setConversationId(stored);
    EXPECT_EQ(storedIn(stored).size(), 3u);
}

} // namespace
} // namespace qb::test
