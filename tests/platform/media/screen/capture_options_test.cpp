/*
 * Checks how the capture's argument list becomes a set of options, or else a message that names
 * the reason. One test gives a full list and reads every value back; the other pairs bad lists
 * with the exact message expected.
 */
#include "platform/media/screen/capture_options.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

TEST(CaptureOptions, TakesTheClientsArgumentListWhole) {
    std::string error;
    const auto options =
        CaptureOptions::parse({"-stream", "17", "-fps", "15", "-bitrate", "200000", "-level", "31", "-profile",
                               "baseline", "-preset", "ultrafast", "-x264params", "keyint=45:keyint_min=30", "-cursor"},
                              error);
    ASSERT_TRUE(options) << error;
    EXPECT_FALSE(options->stop);
    EXPECT_EQ(options->stream, "17");
    EXPECT_EQ(options->fps, 15);
    EXPECT_EQ(options->encoding.maxBitsPerSecond, 200000);
    EXPECT_EQ(options->encoding.level, "31");
    EXPECT_EQ(options->encoding.profile, "baseline");
    EXPECT_EQ(options->encoding.preset, "ultrafast");
    EXPECT_EQ(options->encoding.x264Params, "keyint=45:keyint_min=30");
    EXPECT_TRUE(options->cursor);

    const auto stop = CaptureOptions::parse({"-stop"}, error);
    ASSERT_TRUE(stop);
    EXPECT_TRUE(stop->stop);
}

TEST(CaptureOptions, RefusesWhatItCannotDoAndSaysWhy) {
    // The cursor option alone asks for no work and so counts as an empty list. A number must be
    // readable and not negative, as "fast" and -5 show.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases{
        {{}, "Nothing to do: give -stream NAME or -stop"},
        {{"-cursor"}, "Nothing to do: give -stream NAME or -stop"},
        {{"-stream"}, "Option -stream needs a valid value"},
        {{"-stream", "1", "-fps", "fast"}, "Option -fps needs a valid value"},
        {{"-stream", "1", "-bitrate", "-5"}, "Option -bitrate needs a valid value"},
        {{"-stream", "1", "-server", "rtmp://elsewhere"}, "Unknown option -server"},
    };
    for (const auto& [arguments, reason] : cases) {
        // Fresh for each case, so that no earlier message can pass for this one.
        std::string error;
        EXPECT_FALSE(CaptureOptions::parse(arguments, error));
        EXPECT_EQ(error, reason);
    }
}

} // namespace
} // namespace qb
