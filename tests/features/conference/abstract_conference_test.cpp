#include "features/conference/conference_fixture.h"
#include "model/data_base.h"
#include "model/messenger/conversation.h"
#include "model/messenger/message.h"

namespace qb {
namespace {

using test::HandConference;

class AbstractConferenceTest : public test::ConferenceFixture {
protected:
    ~AbstractConferenceTest() override { DataBase::clear(); }

    Ref<Message> line(const std::string& text) const { return make<Message>(bob, text, Date()); }

    static std::vector<std::string> texts(const Messages& messages) {
        return mapped(messages, [](const Ref<Message>& message) { return message->text; });
    }
};

// Every one-to-one call has the id 0: one call's chat must not show in the next, which may grow into a conference.
TEST_F(AbstractConferenceTest, EachCallStartsWithAnEmptyChatAndAConferenceTakesItsStoredOne) {
    const auto first = make<HandConference>(Users{bob}, 0);
    first->setConversationId(0);
    first->sendMessage(line("earlier call"));
    const auto second = make<HandConference>(Users{bob}, 0);
    second->setConversationId(0);
    EXPECT_TRUE(second->history().empty());

    const auto stored = DataBase::conversations().emplace_back(make<Conversation>(Users{bob, cat}, 305));
    stored->history.push_back(line("last week"));
    const auto conference = make<HandConference>(Users{bob, cat}, 0);
    conference->sendMessage(line("today"));
    conference->setConversationId(305);
    EXPECT_EQ(texts(stored->history), (std::vector<std::string>{"last week", "today"}));
    EXPECT_EQ(conference->conversationId(), 305u);
    EXPECT_EQ(conference->id(), 0u);
}

// The stored conversation is found once the first members are in: the lines of their coming, and what is written
// while the answer is on its way, follow its history, each once and in order, however the answers fall.
TEST_F(AbstractConferenceTest, TheLinesWrittenBeforeTheStoredChatIsFoundFollowItOnce) {
    const struct {
        const char* when;
        std::vector<Id> answers;
        std::vector<std::string> history;
    } cases[] = {
        {"a new conversation", {401}, {"Bob joined", "Cat joined", "hello"}},
        {"the stored one", {305}, {"last week", "Bob joined", "Cat joined", "hello"}},
        {"the stored one twice", {305, 305}, {"last week", "Bob joined", "Cat joined", "hello"}},
        {"another and back", {305, 401, 305}, {"last week", "Bob joined", "Cat joined", "hello"}},
    };
    for (const auto& [when, answers, history] : cases) {
        const auto stored = DataBase::conversations().emplace_back(make<Conversation>(Users{bob, cat}, 305));
        stored->history.push_back(line("last week"));
        const auto conference = make<HandConference>(Users{bob, cat}, 0);
        conference->sendMessage(line("Bob joined"));
        conference->sendMessage(line("Cat joined"));
        for (std::size_t answer = 0; answer < answers.size(); ++answer) {
            conference->setConversationId(answers[answer]);
            if (answer == 0)
                conference->sendMessage(line("hello"));
        }
        EXPECT_EQ(texts(conference->history()), history) << when;
        EXPECT_EQ(conference->conversationId(), answers.back()) << when;
        DataBase::clear();
    }
}

} // namespace
} // namespace qb
