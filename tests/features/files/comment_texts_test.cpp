/*
 * Checks how a comment's typed text is trimmed and how its seek point turns into a time, frame or
 * page label. A seek point counts steps of `keyframes` frames, so their product is the frame
 * number. Dividing that by the frame rate gives the seconds.
 */
#include "features/files/comments/comment_texts.h"
#include "model/media/file.h"
#include "model/users/user.h"

#include <gmock/gmock.h>

namespace qb {
namespace {

TEST(CommentTexts, CleaningDropsBlanksAroundLinesAndEmptyLines) {
    // Blanks inside a line survive, while a line of nothing but blanks goes together with its
    // break.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"  \n\t \r\n  ", ""},
        {"  two words  ", "two words"},
        {"first\n\n   \nsecond", "first\nsecond"},
        {"\t inside  spaces stay \n", "inside  spaces stay"},
        {"émoji 🙂 ", "émoji 🙂"},
    };
    for (const auto& [typed, sent] : cases)
        EXPECT_EQ(CommentTexts::clean(typed), sent) << typed;
}

TEST(CommentTexts, TimeTextsSplitSeekPointsIntoHoursMinutesSecondsAndPictures) {
    struct Case {
        int seekPoint;
        double keyframes;
        double fps;
        std::string text;
    };
    // Frames left over after the whole seconds fill the last field: 7 * 5 = 35 frames at 29.97 fps
    // make one second and 5 frames.
    const std::vector<Case> cases{
        {0, 12, 25, "00:00:00:00"},   {100, 12, 25, "00:00:48:00"}, {4000, 30, 30, "01:06:40:00"},
        {7, 5, 29.97, "00:00:01:05"}, {1, 12, 25, "00:00:00:12"},   {45000, 10, 25, "05:00:00:00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CommentTexts::timeText(c.seekPoint, c.keyframes, c.fps), c.text) << c.seekPoint << " " << c.fps;
}

TEST(CommentTexts, TheMomentLabelFollowsTheMediaAndTheUsersChoice) {
    const auto media = [](const char* type, double fps) {
        const auto file = make<File>(Value::record({{"id", 1}, {"type", type}, {"fps", fps}, {"status", 0}}));
        // With 12 frames a step, seek point 7 is frame 84.
        file->keyframes = 12;
        return file;
    };
    const Ref<File> video = media("video", 25);
    const Ref<File> sound = media("audio", 25);
    const Ref<File> pdf = media("pdf", 0);
    const Ref<File> silent = media("video", 0.2);
    using enum DisplayMediaType;
    EXPECT_EQ(CommentTexts::momentLabel(100, video.get(), TIME_CODE), "time - 00:00:48:00");
    EXPECT_EQ(CommentTexts::momentLabel(7, video.get(), FRAME_NUMBER), "frame - 84");
    EXPECT_EQ(CommentTexts::momentLabel(0, sound.get(), TIME_CODE), "time - 00:00:00:00");
    // A page label takes the number unmultiplied, whichever display type is chosen, and a null
    // file is labelled the same way.
    EXPECT_EQ(CommentTexts::momentLabel(3, pdf.get(), TIME_CODE), "page - 3");
    EXPECT_EQ(CommentTexts::momentLabel(3, nullptr, FRAME_NUMBER), "page - 3");
    EXPECT_EQ(CommentTexts::momentLabel(2, silent.get(), TIME_CODE), "frame - 24") << "no rate to tell a time by";
}

} // namespace
} // namespace qb
