#include "platform/display/icon_image.h"
#include "platform/media/sound.h"
#include "ui/assets/busy_ring_mc.h"
#include "ui/assets/button_bg.h"
#include "ui/assets/icon_assets.h"
#include "ui/assets/icon_index.h"
#include "ui/assets/sound_assets.h"
#include "support/stage_fixture.h"

namespace qb {
namespace {

using Assets = test::StageFixture;

TEST_F(Assets, BothPicturesOfAPairHaveOneSize) {
    std::map<std::string, Size> sizes;
    for (const auto& [owner, icon] : IconIndex::entries()) {
        std::string shape = concat(owner, icon->name);
        for (const char* face : {"_BW", "_COLOR", "_ACTIVE"})
            shape = replaceAll(shape, face, "");
        if (icon->name.starts_with("ARROW_") || icon->name.starts_with("CLOSE_ICON") || icon->name.starts_with("CONFERENCE_ICON"))
            continue; // unrelated pictures share these stems
        const Size size{icon->width, icon->height};
        EXPECT_EQ(sizes.try_emplace(shape, size).first->second, size) << icon->name;
    }
}

TEST_F(Assets, AnIconStaysSharpWhenScaledMovedOrDense) {
    // Both bars of the pause sign lie on the lines of a grid of 24.
    for (const auto& [width, pixelRatio] : {std::pair(24, 1), std::pair(24, 2), std::pair(96, 1)}) {
        Stage::instance().removeChildren();
        Stage::instance().setPixelRatio(pixelRatio);
        const auto image = Stage::instance().add<IconImage>(IconAssets::PAUSE_BW.colored(AppColors::WHITE));
        image->scaleToWidth(width);
        image->setPosition(0.2, 0.2);
        const auto picture = Stage::instance().screenshot();
        EXPECT_EQ(picture->getPixel(width / 4 - 1, width / 2), Stage::instance().color());
        EXPECT_GT(picture->getPixel(width / 4, width / 2), 0xF00000u);
        EXPECT_EQ(image->name(), "PAUSE_BW");
    }
}

TEST_F(Assets, AButtonDarkensDownward) {
    const auto face = make<ButtonBg>();
    face->setSize(40, 40);
    const auto picture = BitmapData::snapshot(*face, {0, 0, 40, 40});
    EXPECT_GT(picture->getPixel(20, 2), picture->getPixel(20, 37));
    EXPECT_NEAR(picture->getPixel32(20, 0) >> 24, 128, 1);
}

TEST_F(Assets, TheBusyRingPaintsOnlyWhileItPlaysInSight) {
    Clock::setFrozen(true);
    const auto ring = Stage::instance().add<BusyRingMc>();
    const auto turns = [] {
        Stage::instance().render();
        Clock::advance(100);
        return !Stage::instance().render().empty();
    };
    EXPECT_TRUE(turns());
    EXPECT_EQ(ring->width(), 15);
    ring->stop();
    EXPECT_FALSE(turns());
    ring->play();
    EXPECT_TRUE(turns());
    ring->removeFromParent();
    EXPECT_FALSE(ring->hasEventListener(DisplayEvent::ENTER_FRAME));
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
        EXPECT_TRUE(recordings.insert(samples).second);
        EXPECT_NE(SoundAssets::getSound(name), sound);
    }
    EXPECT_FALSE(SoundAssets::getSound("PhoneRing"));
    EXPECT_FALSE(SoundAssets::getSound(""));
}

} // namespace
} // namespace qb
