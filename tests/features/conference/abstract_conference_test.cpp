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
    conference->sendMessage(line("before it was found"));
    conference->setConversationId(305);
    conference->sendMessage(line("today"));
    ASSERT_EQ(stored->history.size(), 2u);
    EXPECT_EQ(stored->history.back()->text, "today");
    EXPECT_EQ(conference->conversationId(), 305u);
    EXPECT_EQ(conference->id(), 0u);
}

} // namespace
} // namespace qb
