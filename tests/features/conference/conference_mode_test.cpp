/*
 * Checks how a conference mode, a text of flags, is read and changed. The digits stand in order
 * for receiving video, receiving audio, sending video and sending audio, so "1101" has all but
 * sending video on.
 */
#include "features/conference/conference_mode.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

TEST(ConferenceMode, ReadsEachFlagAsADigitAndChangesOnlyTheOneAsked) {
    struct Case {
        const char* mode;
        bool receiveVideo, receiveAudio, sendVideo, sendAudio;
    };
    // A position past the end of the text reads as off, and so does the x in "1x0".
    const Case cases[] = {{"1101", true, true, false, true},
                          {"0111", false, true, true, true},
                          {"11", true, true, false, false},
                          {"1x0", true, false, false, false},
                          {"", false, false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        EXPECT_EQ(ConferenceMode::isReceiveVideo(c.mode), c.receiveVideo);
        EXPECT_EQ(ConferenceMode::isReceiveAudio(c.mode), c.receiveAudio);
        EXPECT_EQ(ConferenceMode::isSendVideo(c.mode), c.sendVideo);
        EXPECT_EQ(ConferenceMode::isSendAudio(c.mode), c.sendAudio);
    }
    EXPECT_EQ(ConferenceMode::sendVideo(ConferenceMode::IN_ALL_OUT_AUDIO, true), ConferenceMode::ALL);
    EXPECT_EQ(ConferenceMode::sendAudio(ConferenceMode::IN_ALL_OUT_AUDIO, false), ConferenceMode::IN_ALL_OUT_NONE);
    EXPECT_EQ(ConferenceMode::sendVideo(ConferenceMode::NONE, false), ConferenceMode::NONE);
    // Only the asked position changes: a longer text keeps its tail, a shorter one grows only as far as the position.
    EXPECT_EQ(ConferenceMode::sendVideo("110110", true), "111110");
    EXPECT_EQ(ConferenceMode::sendVideo("11", true), "111");
    // Sending audio is the fourth position, so the two skipped ones are filled with 0: "1" becomes
    // "1001".
    EXPECT_EQ(ConferenceMode::sendAudio("1", true), "1001");
}

} // namespace
} // namespace qb
