#include "platform/media/codec/scaler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace qb {
namespace {

constexpr int SOURCE_WIDTH = 640;
constexpr int SOURCE_HEIGHT = 360;
constexpr uint32_t LEFT = 0xC04080;
constexpr uint32_t RIGHT = 0x20A0E0;
// What rounding in the tables and filters leaves of a flat colour.
constexpr int TOLERANCE = 4;

struct Weights {
    double red, blue;
};

Weights weightsOf(AVColorSpace space) {
    return space == AVCOL_SPC_BT709 ? Weights{0.2126, 0.0722} : Weights{0.299, 0.114};
}

// The Y, U and V of a colour, from the definitions of the colour space and range.
std::array<uint8_t, 3> yuvOf(uint32_t rgb, AVColorSpace space, bool fullRange) {
    const double r = ((rgb >> 16) & 0xFF) / 255.0, g = ((rgb >> 8) & 0xFF) / 255.0, b = (rgb & 0xFF) / 255.0;
    const auto [kr, kb] = weightsOf(space);
    const double y = kr * r + (1 - kr - kb) * g + kb * b;
    const double pb = (b - y) / (2 * (1 - kb));
    const double pr = (r - y) / (2 * (1 - kr));
    const auto level = [](double value) { return uint8_t(std::clamp(std::lround(value), 0L, 255L)); };
    if (fullRange)
        return {level(255 * y), level(128 + 255 * pb), level(128 + 255 * pr)};
    return {level(16 + 219 * y), level(128 + 224 * pb), level(128 + 224 * pr)};
}

// The left half in one colour, the right half in another.
FramePtr twoColours(AVColorSpace space, bool fullRange, uint32_t leftColour = LEFT, uint32_t rightColour = RIGHT) {
    FramePtr picture = makePicture(AV_PIX_FMT_YUV420P, SOURCE_WIDTH, SOURCE_HEIGHT);
    picture->colorspace = space;
    picture->color_range = fullRange ? AVCOL_RANGE_JPEG : AVCOL_RANGE_MPEG;
    const auto left = yuvOf(leftColour, space, fullRange), right = yuvOf(rightColour, space, fullRange);
    for (int plane = 0; plane < 3; ++plane) {
        const int shift = plane == 0 ? 0 : 1;
        for (int y = 0; y < SOURCE_HEIGHT >> shift; ++y)
            for (int x = 0; x < SOURCE_WIDTH >> shift; ++x)
                picture->data[plane][y * picture->linesize[plane] + x] =
                    x < (SOURCE_WIDTH >> shift) / 2 ? left[plane] : right[plane];
    }
    return picture;
}

bool near(uint32_t shown, uint32_t wanted) {
    for (int shift : {0, 8, 16})
        if (std::abs(int((shown >> shift) & 0xFF) - int((wanted >> shift) & 0xFF)) > TOLERANCE)
            return false;
    return true;
}

// Scaling and colour conversion go different ways at the source's size, below and above it; each must keep the colours
// of the colour space and range that the picture is in, and put them where they were.
TEST(ScalerTest, KeepsColoursAndPlacesAtAnySize) {
    const struct {
        AVColorSpace space;
        bool fullRange;
    } sources[] = {
        {AVCOL_SPC_BT709, false}, {AVCOL_SPC_BT709, true}, {AVCOL_SPC_BT470BG, false}, {AVCOL_SPC_BT470BG, true}};
    const std::array<std::array<int, 2>, 4> sizes{
        {{SOURCE_WIDTH, SOURCE_HEIGHT}, {333, 187}, {1000, 562}, {SOURCE_WIDTH / 2, SOURCE_HEIGHT}}};
    Scaler scaler;
    for (const auto& source : sources) {
        const FramePtr picture = twoColours(source.space, source.fullRange);
        for (const auto [width, height] : sizes) {
            const FramePtr scaled = scaler.scale(*picture, AV_PIX_FMT_RGB32, width, height);
            ASSERT_TRUE(scaled);
            ASSERT_EQ(scaled->width, width);
            const auto pixel = [&](int x, int y) {
                return reinterpret_cast<const uint32_t*>(scaled->data[0] + y * scaled->linesize[0])[x] & 0xFFFFFF;
            };
            const std::string what = std::to_string(source.space) + (source.fullRange ? " full " : " limited ") +
                                     std::to_string(width) + "x" + std::to_string(height);
            for (int y : {0, height / 2, height - 1}) {
                EXPECT_PRED2(near, pixel(width / 4, y), LEFT) << what;
                EXPECT_PRED2(near, pixel(width / 2 - 3, y), LEFT) << what;
                EXPECT_PRED2(near, pixel(width / 2 + 3, y), RIGHT) << what;
                EXPECT_PRED2(near, pixel(width - 1, y), RIGHT) << what;
            }
        }
    }
}

// A result that is freed lends its memory to the next one; one that is still held keeps its pixels.
TEST(ScalerTest, LendsTheMemoryOfFreedPicturesOnlyToLaterOnes) {
    Scaler scaler;
    const auto scaled = [&](uint32_t left, uint32_t right) {
        return scaler.scale(*twoColours(AVCOL_SPC_BT709, false, left, right), AV_PIX_FMT_RGB32, 333, 187);
    };
    const auto leftPixel = [](const FramePtr& picture) {
        return *reinterpret_cast<const uint32_t*>(picture->data[0] + 90 * picture->linesize[0] + 40) & 0xFFFFFF;
    };
    const FramePtr held = scaled(LEFT, RIGHT);
    const uint8_t* freed = scaled(RIGHT, LEFT)->data[0];
    const FramePtr next = scaled(RIGHT, LEFT);
    EXPECT_EQ(next->data[0], freed);
    EXPECT_PRED2(near, leftPixel(next), RIGHT);
    EXPECT_PRED2(near, leftPixel(held), LEFT);
}

} // namespace
} // namespace qb
