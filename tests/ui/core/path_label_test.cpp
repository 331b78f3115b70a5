/*
 * Checks that a label drops leading characters behind "..." until its text fits, while fullText()
 * keeps the whole string for later widths.
 */
#include "support/stage_fixture.h"
#include "ui/core/path_label.h"

namespace qb {
namespace {

using PathLabels = test::StageFixture;

constexpr char LONG_PATH[] = "Larkspur Studio International Productions / High Country Wilderness Documentary Series / "
                             "Tutorial for the whole editing team";

TEST_F(PathLabels, GiveUpTheBeginningOfAPathTooWideAndShowItWholeWhenThereIsRoom) {
    const auto label = make<PathLabel>(AppFontNames::ARIAL, 24, AppColors::GRAY_8, false, AutoSize::NONE);
    label->setWidth(2000);
    label->setText(LONG_PATH);
    EXPECT_EQ(label->text(), LONG_PATH);

    for (const double width : {600.0, 300.0}) {
        label->setWidth(width);
        const std::string shown = label->text();
        EXPECT_TRUE(shown.starts_with("...")) << shown;
        EXPECT_TRUE(std::string_view(LONG_PATH).ends_with(shown.substr(3))) << shown;
        EXPECT_LE(label->measure(shown).width, width) << shown;
        // The size of the array counts the closing null, so the start index leaves one character
        // more than is shown. With 43 characters shown, 40 belong to the path, and the substring
        // holds its last 41. That must be too wide, which proves the cut is the smallest possible.
        EXPECT_GT(label->measure("..." + std::string(LONG_PATH).substr(std::size(LONG_PATH) - shown.size() + 1)).width,
                  width)
            << "one character more would not fit: " << shown;
    }
    EXPECT_EQ(label->fullText(), LONG_PATH);

    label->setText("Ann's account");
    EXPECT_EQ(label->text(), "Ann's account");
    label->setWidth(2000);
    label->setText(LONG_PATH);
    EXPECT_EQ(label->text(), LONG_PATH);
}

} // namespace
} // namespace qb
