#include "base/text.h"
#include "support/blocking_channel.h"
#include "support/service_client.h"

#include <chrono>
#include <future>

namespace qb::test {
namespace {

using namespace std::chrono_literals;
using testing::IsEmpty;
using testing::SizeIs;

constexpr const char* QUESTION = "canConnectRTMFP";
// The client that asks whether a member may be added goes on without the answer after 5 s.
constexpr auto ASKERS_WAIT = 5s;
constexpr std::size_t MOST_NAMED = 256;

class ServiceCalls : public testing::Test {
protected:
    /// Asks as Ann, while each of `asked` reads his channel, as a client does, and so answers as he was told to.
    std::optional<Value> annAsks(const Value& named, std::initializer_list<ServiceClient*> asked = {}) {
        auto answer = std::async(std::launch::async, [&] { return ann.operate(QUESTION, {ann.userId(), named}); });
        for (ServiceClient* client : asked)
            lastQuestion = client->next(QUESTION);
        return answer.get();
    }

    ServiceProcess service;
    Team team = service.addTeam();
    TestUser eve = service.addUser("Eve");
    ServiceClient ann{service, team.a};
    ServiceClient bob{service, team.b};
    ServiceClient cat{service, team.c};
    Value lastQuestion;
};

TEST_F(ServiceCalls, EveryoneNamedWhomTheAskerKnowsIsAskedAndAllMustSayYes) {
    ServiceClient stranger(service, eve);
    for (ServiceClient* client : {&ann, &bob, &stranger})
        client->answerWith(QUESTION, true);
    const struct {
        const char* what;
        Value named;
        bool catSays;
        std::initializer_list<ServiceClient*> asked;
        bool expected;
    } cases[] = {
        {"all say yes", Value::list({team.a.id, team.b.id, team.c.id}), true, {&bob, &cat}, true},
        {"one says no", Value::list({team.b.id, team.c.id}), false, {&bob, &cat}, false},
        {"one is offline", Value::list({team.b.id, team.d.id}), true, {&bob}, false},
        {"one is a stranger", Value::list({team.b.id, eve.id}), true, {&bob}, false},
        {"only the asker", Value::list({team.a.id}), true, {}, true},
    };
    for (const auto& [what, named, catSays, asked, expected] : cases) {
        cat.answerWith(QUESTION, catSays);
        EXPECT_EQ(annAsks(named, asked), Value(expected)) << what;
    }
    // The asker is asked too, and each is sent all that were named, once each.
    EXPECT_THAT(ann.received(QUESTION), SizeIs(std::size(cases)));
    EXPECT_EQ(lastQuestion["users"], Value::list({team.a.id, team.b.id, eve.id}));
    EXPECT_THAT(stranger.received(QUESTION), IsEmpty());
}

// A client that never answers would hold the asker's answer for ever, so that the asker's client gave up on it.
TEST_F(ServiceCalls, AClientThatDoesNotAnswerCountsAsNoWithinTheAskersWait) {
    ann.answerWith(QUESTION, true);
    bob.answerWith(QUESTION, true);
    const auto asked = std::chrono::steady_clock::now();
    EXPECT_EQ(annAsks(Value::list({team.b.id, team.c.id}), {&bob}), Value(false));
    EXPECT_LT(std::chrono::steady_clock::now() - asked, ASKERS_WAIT);

    // His answer, late, is passed over: the question was answered once.
    ASSERT_TRUE(cat.answerOldest(QUESTION, true));
    cat.received(QUESTION); // once the service has read it
    EXPECT_THAT(ann.received(BlockingChannel::UNAWAITED_ANSWER), IsEmpty());
    cat.answerWith(QUESTION, true);
    EXPECT_EQ(annAsks(Value::list({team.b.id, team.c.id}), {&bob, &cat}), Value(true));
}

TEST_F(ServiceCalls, AQuestionNamesAFewHundredUsersAtMost) {
    ann.answerWith(QUESTION, true);
    bob.answerWith(QUESTION, true);
    Value named = Value::list({team.a.id, team.b.id});
    while (named.size() < MOST_NAMED)
        named.push(900'000 + named.size());
    EXPECT_EQ(annAsks(named, {&bob}), Value(false));
    named.push(900'000 + named.size());
    EXPECT_EQ(annAsks(named), std::nullopt);
    EXPECT_THAT(bob.received(QUESTION), IsEmpty());
}

} // namespace
} // namespace qb::test
