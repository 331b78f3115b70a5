#include "features/blackboard/blackboard_partners.h"
#include "features/conference/abstract_conference.h"
#include "model/events/contact_list_event.h"
#include "model/users/user.h"

#include <gmock/gmock.h>

namespace qb {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The contact list tells of its contact and of its conference after each new layout of its rows, a call's start
// among them, and the second announcement must not take the contact away.
TEST(BlackboardPartners, FollowTheListsWholeSelectionAndAnnounceOnlyItsChanges) {
    const auto ann = make<User>(Value::record({{"id", 2}, {"name", "Ann"}}));
    const auto bob = make<User>(Value::record({{"id", 3}, {"name", "Bob"}}));
    const auto call = make<AbstractConference>(Users{ann, bob}, 305);
    const auto partners = make<BlackboardPartners>();
    std::vector<std::string> heard;
    partners->on(ContactListEvent::CHANGE_SELECTED_USER, partners.get(),
                 [&] { heard.push_back(partners->user() ? partners->user()->name() : "nobody"); });
    partners->on(ContactListEvent::CHANGE_SELECTED_CONFERENCE, partners.get(), [&] { heard.push_back("the call"); });
    const auto announces = [&](const Ref<User>& user, const Ref<AbstractConference>& conference) {
        heard.clear();
        for (int time = 0; time < 2; ++time)
            partners->follow(user, conference);
        return heard;
    };

    EXPECT_THAT(announces(ann, nullptr), ElementsAre("Ann"));
    EXPECT_EQ(partners->user(), ann);
    EXPECT_THAT(announces(bob, nullptr), ElementsAre("Bob"));
    EXPECT_THAT(announces(bob, call), ElementsAre("the call")) << "a conference goes before a contact";
    EXPECT_FALSE(partners->user());
    EXPECT_THAT(announces(nullptr, call), IsEmpty());
    EXPECT_THAT(announces(bob, nullptr), ElementsAre("Bob"));
    EXPECT_THAT(announces(nullptr, nullptr), ElementsAre("nobody"));
}

} // namespace
} // namespace qb
