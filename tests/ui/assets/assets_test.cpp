/*
 * Checks the drawn and sounding assets by their output: pixels read from screenshots and
 * snapshots, what the stage repaints as time advances, and the samples of each sound. The clock
 * moves only by advance, so the ring's animation is tested without real waiting.
 */
#include "platform/display/icon_image.h"
#include "platform/media/sound.h"
#include "support/stage_fixture.h"
#include "ui/assets/busy_ring_mc.h"
#include "ui/assets/button_bg.h"
#include "ui/assets/icon_assets.h"
#include "ui/assets/sound_assets.h"

namespace qb {
namespace {

using Assets = test::StageFixture;

TEST_F(Assets, AnIconStaysSharpWhenScaledMovedOrDense) {
    // Both bars of the pause sign lie on the lines of a grid of 24.
    for (const auto& [width, pixelRatio] : {std::pair(24, 1), std::pair(24, 2), std::pair(96, 1)}) {
        stage().removeChildren();
        stage().setPixelRatio(pixelRatio);
        const auto image = add<IconImage>(IconAssets::PAUSE_BW.colored(AppColors::WHITE));
        image->scaleToWidth(width);
        image->setPosition(0.2, 0.2);
        const auto picture = stage().screenshot();
        // The left bar begins a quarter of the way across: at the width 24, column 5 is still
        // background and column 6 is white; at 96 these are columns 23 and 24. The offset of 0.2
        // must not blur that edge.
        EXPECT_EQ(picture->getPixel(width / 4 - 1, width / 2), stage().color());
        EXPECT_GT(picture->getPixel(width / 4, width / 2), 0xF00000u);
        EXPECT_EQ(image->name(), "PAUSE_BW");
    }
}

TEST_F(Assets, AButtonDarkensDownward) {
    const auto face = make<ButtonBg>();
    face->setSize(40, 40);
    const auto picture = BitmapData::snapshot(*face, {0, 0, 40, 40});
    EXPECT_GT(picture->getPixel(20, 2), picture->getPixel(20, 37));
    // The top byte is the alpha, so the face's first row is about half transparent: 128 of 255.
    EXPECT_NEAR(picture->getPixel32(20, 0) >> 24, 128, 1);
}

TEST_F(Assets, TheBusyRingPaintsOnlyWhileItPlaysInSight) {
    const auto ring = add<BusyRingMc>();
    // The first render takes up changes already made, so the second one reports only what the 100
    // ms brought.
    const auto turns = [&] {
        stage().render();
        advance(100);
        return !stage().render().empty();
    };
    EXPECT_TRUE(turns());
    EXPECT_EQ(ring->width(), 15);
    ring->stop();
    EXPECT_FALSE(turns());
    ring->play();
    EXPECT_TRUE(turns());
    ring->removeFromParent();
    // The ring was still playing when it was removed, so leaving the stage alone has to end its
    // frame listener.
    EXPECT_FALSE(ring->hasEventListener(DisplayEvent::ENTER_FRAME));
}

TEST_F(Assets, TheBusyRingShowsInItsHostOnlyWhileAsked) {
    const auto host = add<Sprite>();
    const auto ring = make<BusyRingMc>();
    ring->stop();
    // The repeated values check that asking twice neither adds the ring again nor fails when it is
    // already gone.
    for (const bool shown : {true, true, false, false, true}) {
        ring->showIn(*host, shown);
        EXPECT_EQ(host->numChildren(), shown ? 1 : 0);
        EXPECT_EQ(ring->playing(), shown);
    }
}

TEST_F(Assets, TheSoundsAreDistinctAudibleAndFreeOfClicks) {
    std::set<std::vector<float>> recordings;
    for (const char* name : {"newMessage", "phoneRing", "outgoingPhoneRing", "userBusy", "userHungUp", "hungUp"}) {
        SCOPED_TRACE(name);
        const auto sound = SoundAssets::getSound(name);
        const auto& samples = sound->samples();
        EXPECT_THAT(std::ranges::max(samples), testing::AllOf(testing::Gt(0.1), testing::Lt(0.9)));
        EXPECT_NEAR(samples.front(), 0, 0.001);
        EXPECT_NEAR(samples.back(), 0, 0.001);
        // The set refuses a recording equal to an earlier one, which is how two names with the
        // same sound would show.
        EXPECT_TRUE(recordings.insert(samples).second);
        EXPECT_NE(SoundAssets::getSound(name), sound);
    }
    // Names are matched by case: "phoneRing" gives a sound, "PhoneRing" gives null.
    EXPECT_FALSE(SoundAssets::getSound("PhoneRing"));
    EXPECT_FALSE(SoundAssets::getSound(""));
}

} // namespace
} // namespace qb
