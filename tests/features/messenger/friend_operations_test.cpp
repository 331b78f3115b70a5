#include "base/event_loop.h"
#include "features/messenger/contacts/contact_list.h"
#include "model/users/user.h"
#include "model/users/user_info.h"
#include "support/chat_history_fixture.h"

#include <gtest/gtest.h>

namespace qb::test {
namespace {

class FriendOperationsTest : public ChatHistoryFixture {
protected:
    Ref<User> person(const TestUser& user) {
        return make<User>(Value::record({{"id", user.id}, {"name", user.email}, {"online", true}}));
    }

    Ref<User> ann = person(team.a), bob = person(team.b);
    Users users{ann, bob}, friends;
};

// The column closes, at a sign-out, before the service has answered a friend's adding or removal: the answer still
// lands on the closed list, which lasts until then and no longer, and leaves the friends as they were.
TEST_F(FriendOperationsTest, AListClosedBeforeTheServiceAnswersLastsUntilTheAnswer) {
    signIn();
    UserInfo::setUser(ann);
    for (const bool adding : {true, false}) {
        friends = adding ? Users{} : Users{bob};
        auto closing = add<ContactList>(users, friends);
        if (adding)
            closing->makeFriend(bob);
        else
            closing->removeUserFromFriend(bob);
        const Weak<ContactList> closed = closing;
        closing->close();
        closing->removeFromParent();
        closing = nullptr;
        EXPECT_TRUE(closed) << adding << ": the unanswered call holds it";
        settle();
        EXPECT_EQ(friends, adding ? Users{} : Users{bob}) << adding;
        EXPECT_TRUE(EventLoop::runUntil([&] { return !closed; })) << adding << ": the answer lets it go";
    }
    UserInfo::setUser(nullptr);
}

} // namespace
} // namespace qb::test
