#include "features/conference/conference_message_baloon.h"
#include "features/messenger/widgets/user_status_baloon.h"
#include "model/users/user.h"
#include "platform/display/icon_image.h"
#include "platform/display/stage.h"
#include "support/stalled_pictures.h"
#include "support/ui_fixture.h"
#include "ui/windows/frame_shadow.h"
#include "ui/windows/pop_up_manager.h"

namespace qb::test {
namespace {

class MemberBaloons : public UiFixture {};

TEST_F(MemberBaloons, TheDrivingBalloonRestsWhollyInsideTheStage) {
    const auto leader = make<User>(Value::record({{"id", 4}, {"name", "Ann"}, {"color", 0x40A0E0}}));
    for (const bool retired : {false, true}) {
        make<ConferenceMessageBaloon>(leader, retired);
        finishTweens();
        const auto balloons = findAll<ConferenceMessageBaloon>();
        ASSERT_EQ(balloons.size(), 1u);
        const Rect box = balloons.front()->getBounds(nullptr);
        const Rect text = balloons.front()->text()->getBounds(nullptr);
        screenshot(retired ? "member-baloon-retired" : "member-baloon-driving");
        EXPECT_GE(box.x, FRAME_SHADOW.blurX / 2) << "clear of the window's left edge, halo and all";
        EXPECT_LE(box.x + box.width, Stage::instance().stageWidth());
        EXPECT_EQ(box.y + box.height, Stage::instance().stageHeight());
        EXPECT_GE(text.x, box.x);
        EXPECT_LE(text.x + text.width, box.x + box.width);
        advance(3500);
        finishTweens();
        EXPECT_TRUE(findAll<ConferenceMessageBaloon>().empty());
    }
}

// A member who has just come online calls in and drives: the balloon that says so comes in over the one that said he
// was online, and covers it whole rather than leave its rim beside it.
TEST_F(MemberBaloons, ALaterBalloonCoversAnEarlierOneWholeAndNeitherIsCutByTheWindowsEdge) {
    const auto leader = make<User>(Value::record({{"id", 4}, {"name", "Ann"}, {"color", 0x40A0E0}, {"online", true}}));
    make<UserStatusBaloon>(leader);
    advance(1000);
    make<ConferenceMessageBaloon>(leader);
    finishTweens();
    const auto online = findAll<UserStatusBaloon>();
    const auto driving = findAll<ConferenceMessageBaloon>();
    ASSERT_EQ(online.size(), 1u);
    ASSERT_EQ(driving.size(), 1u);
    screenshot("member-baloon-over-presence");
    const Rect earlier = online.front()->getBounds(nullptr);
    const Rect later = driving.front()->getBounds(nullptr);
    EXPECT_GE(earlier.x, FRAME_SHADOW.blurX / 2) << "clear of the window's left edge, halo and all";
    EXPECT_EQ(later, earlier);
    const auto layer = PopUpManager::layer();
    EXPECT_GT(layer->getChildIndex(driving.front()), layer->getChildIndex(online.front()));
}

// A host that takes the request for the member's picture and never answers: the balloon waits for it no longer than
// its own time, then comes in with the icon in its place, and goes as any other.
TEST_F(MemberBaloons, ABalloonWhosePictureNeverComesShowsTheIconAndGoes) {
    const StalledPictures pictures;
    const auto leader =
        make<User>(Value::record({{"id", 4}, {"name", "Ann"}, {"color", 0x40A0E0}, {"userpic", "face.png"}}));
    make<ConferenceMessageBaloon>(leader);
    finishTweens();
    EXPECT_TRUE(findAll<ConferenceMessageBaloon>().empty()) << "unseen while the picture may still come";
    advance(ConferenceMessageBaloon::PICTURE_PATIENCE);
    finishTweens();
    const auto shown = findAll<ConferenceMessageBaloon>();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_FALSE(findAll<IconImage>().empty()) << "the icon in the picture's place";
    advance(3500);
    finishTweens();
    EXPECT_TRUE(findAll<ConferenceMessageBaloon>().empty());
}

} // namespace
} // namespace qb::test
