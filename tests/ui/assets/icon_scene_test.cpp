/*
 * Draws every icon of the index onto contact sheets, one for the small icons and one for the
 * larger pictures, and saves each as a screenshot. Before that, each icon is rendered alone and
 * must have at least one nearly opaque pixel. Both sheets use the same stage, so the first is
 * saved before the second clears it.
 */
#include "platform/display/icon_image.h"
#include "support/ui_fixture.h"
#include "ui/assets/icon_assets.h"
#include "ui/assets/icon_index.h"
#include "ui/assets/skin_assets.h"
#include "ui/assets/vp_icon_assets.h"
#include "ui/core/text_field.h"

namespace qb {
namespace {

using ToolkitJourney = test::UiFixture;

constexpr double SCENE_WIDTH = 1600;
constexpr double LARGEST_SMALL_ICON = 54;
constexpr double CAPTION_HEIGHT = 36;

// The top byte of a pixel is its alpha; a picture that is empty or faint throughout, with no alpha
// above 200 of 255, counts as invisible.
bool isVisible(const Icon& icon) {
    const auto picture = IconImage::toBitmap(icon);
    for (int x = 0; x < picture->width(); ++x)
        for (int y = 0; y < picture->height(); ++y)
            if (picture->getPixel32(x, y) >> 24 > 200)
                return true;
    return false;
}

void showSheet(const std::vector<Icon>& icons, Size cell) {
    Stage& stage = Stage::instance();
    const int columns = SCENE_WIDTH / cell.width;
    stage.removeChildren();
    stage.setColor(AppColors::GRAY_2);
    // The division rounds up so that a last, partly filled row gets its height: with 16 columns,
    // 17 icons give (17 + 15) / 16 = 2 rows.
    stage.setStageSize(SCENE_WIDTH, cell.height * ((icons.size() + columns - 1) / columns));
    for (size_t i = 0; i < icons.size(); ++i) {
        const Icon& icon = icons[i];
        // Icon 17 of a sheet with 16 columns and cells of 100 by 90 lands in column 1 of row 1, at
        // (100, 90).
        const Point corner{i % columns * cell.width, i / columns * cell.height};
        const double room = cell.height - CAPTION_HEIGHT;

        const auto image = stage.add<IconImage>(icon);
        // The 1.0 keeps small icons from being enlarged. In a cell of 200 by 160 the room is 124
        // high, so a picture of 400 by 100 is scaled by min(1, 0.5, 1.24) = 0.5.
        image->scaleToWidth(icon.width * std::min({1.0, cell.width / icon.width, room / icon.height}));
        image->setPosition(corner.x + (cell.width - image->width()) / 2, corner.y + (room - image->height()) / 2);

        const auto caption = stage.add<TextField>(AppFontNames::ARIAL, 7, AppColors::GRAY_8);
        caption->setWordWrap(true);
        caption->setTextAlign(TextAlign::CENTER);
        caption->setWidth(cell.width);
        caption->setText(std::string(icon.name));
        caption->setPosition(corner.x, corner.y + room);
    }
}

TEST_F(ToolkitJourney, EveryIconShowsWithItsName) {
    // Naming one picture of a catalogue links the whole of it.
    for (const Icon* icon : {&IconAssets::PLAY_BW, &VPIconAssets::PLAY_ICON_BW, &SkinAssets::LOGO})
        ASSERT_THAT(IconIndex::entries(), testing::Contains(testing::Field(&IconIndex::Entry::icon, icon)));

    std::vector<Icon> small, large;
    for (const auto& entry : IconIndex::entries()) {
        const Icon& icon = *entry.icon;
        EXPECT_TRUE(isVisible(icon)) << icon.name;
        (std::max(icon.width, icon.height) <= LARGEST_SMALL_ICON ? small : large).push_back(icon);
    }
    // The cell leaves a room of exactly 54 above the caption, so an icon on the small sheet never
    // shrinks for its height.
    showSheet(small, {100, LARGEST_SMALL_ICON + CAPTION_HEIGHT});
    screenshot("toolkit_icons");
    showSheet(large, {200, 160});
    screenshot("toolkit_pictures");
}

} // namespace
} // namespace qb
