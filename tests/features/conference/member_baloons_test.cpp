#include "features/conference/conference_message_baloon.h"
#include "model/users/user.h"
#include "platform/display/stage.h"
#include "support/ui_fixture.h"
#include "ui/windows/frame_shadow.h"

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

} // namespace
} // namespace qb::test
