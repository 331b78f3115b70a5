#include "platform/media/codec/screen_rate_control.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

constexpr int RATE = 200000;
constexpr double FPS = 15;
constexpr int KEY_FRAME_INTERVAL = 45;
constexpr int64_t KEY_FRAME_BYTES = 40000;

// A key frame went out, and a still picture after it.
ScreenRateControl afterKeyFrame() {
    ScreenRateControl rate(RATE, FPS, KEY_FRAME_INTERVAL, 20);
    rate.changed(1);
    rate.spent(KEY_FRAME_BYTES, true, 34);
    rate.changed(0);
    rate.spent(10, false, 34);
    return rate;
}

// A picture between key frames, of which `share` changed; tried anew when it counts as unforeseen. Tells whether it
// did.
bool passes(ScreenRateControl& rate, double share) {
    rate.changed(share);
    const bool unforeseen = rate.changeUnforeseen();
    if (unforeseen)
        rate.triedAnew(34, KEY_FRAME_BYTES);
    rate.spent(unforeseen ? KEY_FRAME_BYTES * share : 10, false, 34);
    return unforeseen;
}

// A window that comes to the front is tried as a whole. A film that moves at every other picture, or a window that
// goes and comes back, changes no more than what was tried already: trying each of its pictures anew as a key frame
// would cost a key frame's encoding every other picture and tell nothing new. A larger change is tried again.
TEST(ScreenRateControl, TriesAChangeAnewOnlyWhereItExceedsWhatWasTried) {
    ScreenRateControl rate = afterKeyFrame();
    EXPECT_FALSE(passes(rate, 0.01)) << "typing";
    EXPECT_TRUE(passes(rate, 0.3)) << "a window comes to the front";
    for (int picture = 0; picture < 10; ++picture) {
        EXPECT_FALSE(passes(rate, 0)) << "still, picture " << picture;
        EXPECT_FALSE(passes(rate, 0.3)) << "the film moves again, picture " << picture;
    }
    EXPECT_FALSE(passes(rate, 0.05)) << "too little to tell";
    EXPECT_TRUE(passes(rate, 0.8)) << "a larger window comes to the front";
}

// What was tried holds until the next key frame; after it, a change is measured against that key frame again.
TEST(ScreenRateControl, AKeyFrameForgetsWhatWasTriedAnew) {
    ScreenRateControl rate = afterKeyFrame();
    EXPECT_TRUE(passes(rate, 0.3));
    while (!rate.keyFrameDue())
        passes(rate, 0);
    rate.changed(0);
    rate.spent(KEY_FRAME_BYTES, true, 34);
    EXPECT_TRUE(passes(rate, 0.3)) << "after the next key frame";
}

} // namespace
} // namespace qb
