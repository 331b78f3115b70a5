/*
 * An icon button on a nearly opaque rounded square, with both of its icons centred.
 */
#include "features/conference/video/camera_button.h"

#include "platform/display/shape.h"
#include "ui/assets/icon_assets.h"

namespace qb {

namespace {

constexpr double CORNER = 10;
constexpr double BACKGROUND_ALPHA = 0.9;

void centre(DisplayObject& picture) {
    // Rounded down to whole pixels: an icon 16 wide gets (25 - 16) / 2 = 4.5, so 4.
    picture.setPosition(std::floor((CameraButton::SIDE - picture.width()) / 2),
                        std::floor((CameraButton::SIDE - picture.height()) / 2));
}

} // namespace

CameraButton::CameraButton() : IconButton(IconAssets::ATTACH_VIDEO_ICON_BW, IconAssets::ATTACH_VIDEO_ICON_COLOR) {}

void CameraButton::build() {
    IconButton::build();
    const auto background = make<Shape>();
    background->graphics().beginFill(AppColors::GRAY_5, BACKGROUND_ALPHA).drawRoundRect(0, 0, SIDE, SIDE, CORNER);
    // Index 0 puts it beneath the icons that the base class has made.
    addChildAt(background, 0);
    centre(*_icon);
    centre(*_iconActive);
}

} // namespace qb
