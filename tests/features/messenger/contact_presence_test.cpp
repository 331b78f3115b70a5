#include "base/event_loop.h"
#include "connections/rtmp_service.h"
#include "connections/service_manager.h"
#include "features/messenger/contacts/contact_list.h"
#include "features/messenger/contacts/contact_list_tab.h"
#include "features/messenger/widgets/user_status_baloon.h"
#include "model/events/contact_list_event.h"
#include "model/users/user.h"
#include "model/users/user_info.h"
#include "platform/display/icon_image.h"
#include "platform/display/stage.h"
#include "support/stalled_pictures.h"
#include "support/ui_fixture.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace qb::test {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

struct Change {
    Id user;
    bool online;
};

class ContactPresenceTest : public UiFixture {
protected:
    ContactPresenceTest() { ServiceManager::initService(Services::RTMP); }
    ~ContactPresenceTest() override {
        close();
        ServiceManager::closeService(Services::RTMP);
    }

    // Friends named so that their ids and the order of their names differ; the odd ones start online.
    void open(int count) {
        close();
        const Ref<User> me = person(1, "Me", true);
        UserInfo::setUser(me);
        users = {me};
        friends.clear();
        for (int n = 0; n < count; ++n) {
            const auto friendOf = person(Id(100 + n), "Friend " + std::to_string((n * 37) % count + 1000), n % 2);
            users.push_back(friendOf);
            friends.push_back(friendOf);
        }
        list = add<ContactList>(users, friends);
        list->setSize(210, 600);
    }
    void close() {
        if (list)
            std::exchange(list, nullptr)->close();
    }

    static Ref<User> person(Id id, const std::string& name, bool online) {
        return make<User>(Value::record({{"id", id}, {"name", name}, {"online", online}, {"color", 0x40A0E0}}));
    }
    static void push(const Change& change) {
        ServiceManager::rtmpService()->dispatchEvent(
            ServiceStatusEvent::USER_STATUS_CHANGED,
            Value::record({{"user", change.user}, {"status", change.online}, {"stratusId", "peer"}}));
    }
    static void endTurn() { frames(); }

    std::vector<std::string> order() const {
        std::vector<std::string> names;
        for (const Ref<IListRenderer>& row : list->tabFriends()->rows()) {
            const Ref<User> user = ContactListTab::entryOf(row).as<User>();
            names.push_back(user->name() + (user->online() ? "+" : "-"));
        }
        return names;
    }
    // Each balloon as its user's name (two words here) and the word for where he went.
    static std::vector<std::string> balloons() {
        std::vector<std::string> said;
        for (const Ref<UserStatusBaloon>& balloon : findAll<UserStatusBaloon>()) {
            const std::string& label = balloon->label();
            const std::string name = label.substr(0, label.find_first_of("\n ", label.find(' ') + 1));
            said.push_back(name + (label.ends_with("is now online") ? " online" : " offline"));
        }
        return said;
    }
    static void letBalloonsGo() {
        advance(3500);
        finishTweens();
    }

    Users users, friends;
    Ref<ContactList> list;
};

// One change at a time: the tab is in order after it and the balloon tells of that change alone.
TEST_F(ContactPresenceTest, EachChangeOfItsOwnReordersTheTabAndShowsItsBalloon) {
    open(4); // Friend 1000 to Friend 1003, ids 100 to 103; 1001 and 1003 online.
    ASSERT_THAT(order(), ElementsAre("Friend 1001+", "Friend 1003+", "Friend 1000-", "Friend 1002-"));
    const struct {
        Change change;
        std::vector<std::string> order;
        std::vector<std::string> balloons;
    } steps[] = {
        {{100, true}, {"Friend 1000+", "Friend 1001+", "Friend 1003+", "Friend 1002-"}, {"Friend 1000 online"}},
        {{101, false}, {"Friend 1000+", "Friend 1003+", "Friend 1001-", "Friend 1002-"}, {"Friend 1001 offline"}},
        {{103, true}, {"Friend 1000+", "Friend 1003+", "Friend 1001-", "Friend 1002-"}, {"Friend 1003 online"}},
        {{102, true}, {"Friend 1000+", "Friend 1002+", "Friend 1003+", "Friend 1001-"}, {"Friend 1002 online"}},
        {{1, false}, {"Friend 1000+", "Friend 1002+", "Friend 1003+", "Friend 1001-"}, {}},
        {{999, true}, {"Friend 1000+", "Friend 1002+", "Friend 1003+", "Friend 1001-"}, {}},
    };
    for (const auto& step : steps) {
        push(step.change);
        endTurn();
        EXPECT_EQ(order(), step.order) << step.change.user;
        EXPECT_EQ(balloons(), step.balloons) << step.change.user;
        letBalloonsGo();
    }
}

// The window paints on its own timer, not on the frame alarm: whatever paints or hit-tests next finds the row that
// changed already at its new place.
TEST_F(ContactPresenceTest, AChangedRowIsAtItsNewPlaceBeforeTheNextPaint) {
    open(4);
    push({100, true});
    Stage::instance().updateLayout();
    EXPECT_THAT(order(), ElementsAre("Friend 1000+", "Friend 1001+", "Friend 1003+", "Friend 1002-"));
    push({103, false});
    Stage::instance().targetAt({5, 5});
    EXPECT_THAT(order(), ElementsAre("Friend 1000+", "Friend 1001+", "Friend 1002-", "Friend 1003-"));
}

// Whoever hears of a change finds the tabs sorted for it already.
TEST_F(ContactPresenceTest, AChangeIsAnnouncedOnceTheTabsAreInOrder) {
    open(4);
    std::vector<std::vector<std::string>> heard;
    list->on(ContactListEvent::CHANGE_USER_STATUS, list.get(), [&] { heard.push_back(order()); });
    push({100, true});
    push({101, false});
    endTurn();
    const std::vector<std::string> sorted{"Friend 1000+", "Friend 1003+", "Friend 1001-", "Friend 1002-"};
    EXPECT_THAT(heard, ElementsAre(sorted, sorted));
}

// A change that comes while the earlier ones are announced, in the layout pass, is settled in the same pass.
TEST_F(ContactPresenceTest, AChangeHeardWhileOthersAreAnnouncedIsSettledInTheSamePass) {
    open(4);
    list->on(ContactListEvent::CHANGE_USER_STATUS, list.get(), [](const Ref<User>& user) {
        if (user && user->id == 100)
            push({102, true});
    });
    push({100, true});
    endTurn();
    EXPECT_THAT(order(), ElementsAre("Friend 1000+", "Friend 1001+", "Friend 1002+", "Friend 1003+"));
    EXPECT_THAT(balloons(), ElementsAre("Friend 1002 online"));
}

// Each change has its balloon, the last in front, and each balloon's time runs from its change, also behind others:
// the ones that the front's going reveals stay only for what is left of their own time.
TEST_F(ContactPresenceTest, EveryChangeHasItsBalloonEachForItsOwnTime) {
    open(4);
    push({100, true});
    endTurn();
    advance(1000);
    push({100, false});
    push({103, false});
    endTurn();
    finishTweens();
    EXPECT_THAT(balloons(), ElementsAre("Friend 1003 offline"));
    click(findAll<UserStatusBaloon>().back());
    finishTweens();
    EXPECT_THAT(balloons(), ElementsAre("Friend 1000 offline"));
    advance(2500);
    EXPECT_THAT(balloons(), ElementsAre("Friend 1000 offline"));
    advance(400);
    finishTweens();
    EXPECT_THAT(balloons(), ElementsAre()) << "its time ran from its change, not from the click";
}

// One that waits for its user's picture shows nothing yet, so the one behind it shows meanwhile.
TEST_F(ContactPresenceTest, TheBalloonBehindOneThatWaitsForItsPictureIsShown) {
    open(4);
    list->allUsers()[2]->setUserpic("picture.png");
    push({100, true});
    push({101, false});
    endTurn();
    EXPECT_THAT(balloons(), ElementsAre("Friend 1000 online"));
}

// A crowd that comes in one turn leaves the tab as the same changes one at a time do, sorts it once, and shows the
// balloon in front, the last change's.
TEST_F(ContactPresenceTest, ManyChangesInOneTurnEndAsTheSameChangesOneAtATime) {
    std::vector<Change> crowd;
    for (int n = 0; n < 120; ++n)
        crowd.push_back({Id(100 + (n * 53) % 200), n % 3 != 0});
    open(200);
    for (const Change& change : crowd) {
        push(change);
        endTurn();
    }
    const std::vector<std::string> oneAtATime = order();
    letBalloonsGo();

    open(200);
    for (const Change& change : crowd)
        push(change);
    endTurn();
    EXPECT_THAT(order(), ElementsAreArray(oneAtATime));
    const std::string last = list->allUsers()[1 + crowd.back().user - 100]->name();
    EXPECT_THAT(balloons(), ElementsAre(last + (crowd.back().online ? " online" : " offline")));
    letBalloonsGo();
    EXPECT_THAT(balloons(), ElementsAre()) << "those behind the front ran their time meanwhile";
}

// A host that takes the request for a picture and never answers: the balloon waits for it no longer than its own time,
// then comes in with the user icon, as for a picture that could not be loaded, and goes as any other.
TEST_F(ContactPresenceTest, ABalloonWhosePictureNeverComesShowsTheIconAndGoes) {
    const StalledPictures pictures;
    open(4);
    list->allUsers()[2]->setUserpic("face.png");
    push({100, true});
    endTurn();
    advance(500);
    push({101, false});
    endTurn();
    EXPECT_THAT(balloons(), ElementsAre("Friend 1000 online")) << "the one behind shows while the picture is awaited";

    advance(UserStatusBaloon::DELAY);
    finishTweens();
    EXPECT_THAT(balloons(), ElementsAre("Friend 1001 offline"));
    screenshot("status_balloon_without_its_picture");
    ASSERT_EQ(findAll<UserStatusBaloon>().size(), 1u);
    const auto& parts = findAll<UserStatusBaloon>().front()->children();
    EXPECT_TRUE(
        std::ranges::any_of(parts, [](const Ref<DisplayObject>& part) { return part.as<IconImage>() != nullptr; }));

    letBalloonsGo();
    EXPECT_THAT(balloons(), ElementsAre());
}

// The contact list closes with the workplace; a balloon shown by then runs out its time, as any balloon does.
TEST_F(ContactPresenceTest, ABalloonOutlivesTheListThatShowedIt) {
    open(4);
    push({100, true});
    endTurn();
    finishTweens();
    advance(1000);
    close();
    EXPECT_THAT(balloons(), ElementsAre("Friend 1000 online"));
    screenshot("status_balloon_after_the_list_closed");
    advance(1500);
    EXPECT_THAT(balloons(), ElementsAre("Friend 1000 online"));
    advance(600);
    finishTweens();
    EXPECT_THAT(balloons(), ElementsAre());
}

// One that waits for its picture when the list closes comes in once the picture is there, as with the list open.
TEST_F(ContactPresenceTest, ABalloonThatWaitsForItsPictureOutlivesTheListToo) {
    StalledPictures pictures;
    open(4);
    list->allUsers()[2]->setUserpic("face.png");
    push({101, false});
    endTurn();
    close();
    pictures.letGo();
    EXPECT_TRUE(EventLoop::runUntil([] { return !balloons().empty(); }, 5000));
    EXPECT_THAT(balloons(), ElementsAre("Friend 1001 offline"));
    letBalloonsGo();
    EXPECT_THAT(balloons(), ElementsAre());
}

} // namespace
} // namespace qb::test
