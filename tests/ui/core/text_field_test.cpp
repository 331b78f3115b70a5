/*
 * Covers the text classes of the interface: font sizing and formats, the fade at the edge of a
 * clipped container, and typing, selection and font choice in inputs. Rendering is judged by the
 * alpha of snapshots, one range of columns at a time. Inputs are driven through the stage's focus
 * and simulated typing, so a test has to focus an input before it types.
 */
#include "platform/system/platform.h"
#include "platform/text/fonts.h"
#include "support/stage_fixture.h"
#include "ui/core/text_container.h"
#include "ui/core/text_field_input.h"

namespace qb {
namespace {

using HouseText = test::StageFixture;

/// The highest opacity in a range of columns.
int opacity(const BitmapData& picture, int left, int right) {
    // Starting at 0 makes an empty range count as fully transparent. The column at right is
    // excluded, and alpha is the top byte of each pixel.
    int highest = 0;
    for (int x = left; x < right; ++x)
        for (int y = 0; y < picture.height(); ++y)
            highest = std::max<int>(highest, picture.getPixel32(x, y) >> 24);
    return highest;
}

TEST_F(HouseText, IsTwoPixelsLargerThanAskedAndMeasuresTheSame) {
    const auto field = make<TextField>(AppFontNames::FREESET, 12, AppColors::GRAY_8, true);
    field->setText("Storyboard");
    EXPECT_EQ(field->getTextFormat().size, 14);
    EXPECT_EQ(field->measure("Storyboard"), (Size{field->width(), field->height()}));

    field->setColor(AppColors::RED);
    field->setTextAlign(TextAlign::RIGHT);
    EXPECT_EQ(field->getTextFormat().color, AppColors::RED);
    // A new colour shows in the format at once, but a new alignment is reported only after the
    // next setText().
    EXPECT_EQ(field->getTextFormat().align, TextAlign::LEFT);
    field->setText("Again");
    EXPECT_EQ(field->getTextFormat().color, AppColors::RED);
    EXPECT_EQ(field->getTextFormat().align, TextAlign::RIGHT);
}

TEST_F(HouseText, FadesOutOnlyWhileItOverflows) {
    const auto label = make<TextContainer>(AppFontNames::ARIAL, 20, AppColors::WHITE, true);
    label->setWidth(100);
    label->setText("HHHHHHHHHHHH");
    // The area is wider than the label's 100, so text drawn past its edge would appear in the
    // snapshot.
    const Rect area{0, 0, 220, label->height()};
    const auto clipped = BitmapData::snapshot(*label, area);
    EXPECT_EQ(opacity(*clipped, 50, 70), 255);
    // Just inside the edge the letters are partly transparent, and from column 97 on nothing is
    // left.
    EXPECT_THAT(opacity(*clipped, 84, 96), testing::AllOf(testing::Gt(20), testing::Lt(140)));
    EXPECT_EQ(opacity(*clipped, 97, 220), 0);

    label->setWidth(220);
    EXPECT_EQ(opacity(*BitmapData::snapshot(*label, area), 100, 120), 255);

    label->setTextAlign(TextAlign::RIGHT);
    label->setText("H");
    const auto aligned = BitmapData::snapshot(*label, area);
    // One letter fits easily, so it sits at the right at full opacity, without a fade.
    EXPECT_EQ(opacity(*aligned, 0, 190), 0);
    EXPECT_EQ(opacity(*aligned, 190, 220), 255);
}

TEST_F(HouseText, AnInputTakesTypingOnlyWhileEditable) {
    const Ref<ITextInput> input = add<TextFieldInput>();
    input->setFocus();
    type("abcdef");
    input->setEditable(false);
    type("x");
    EXPECT_EQ(input->text(), "abcdef");

    input->setSelection(2, 4);
    // The first argument of setSelection() is the active end and the second the anchor, so a
    // selection may run backwards.
    EXPECT_EQ(input->selectionActiveIndex(), 2);
    EXPECT_EQ(input->selectionAnchorIndex(), 4);
}

TEST_F(HouseText, OnlyOnIosAFocusedInputShowsTheDeviceFont) {
    for (const auto& [word, focusedFont] : {std::pair("IOS", DEVICE_FONT), std::pair("LNX", AppFontNames::FREESET)}) {
        // The scope lasts for one pass of the loop, so each platform word applies only to the
        // input made under it.
        const Platform::Scope platform(word);
        const auto input = add<TextFieldInput>(AppFontNames::FREESET);
        input->setText("a");
        input->setFocus();
        EXPECT_EQ(input->getTextFormat().font, focusedFont);
        stage().setFocus(nullptr);
        EXPECT_EQ(input->getTextFormat().font, AppFontNames::FREESET);
    }
}

} // namespace
} // namespace qb
