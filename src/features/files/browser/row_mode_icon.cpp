/*
 * Builds the mark for a list row by picking an image pair for the mode, adding the icon to the row
 * and setting its state before handing it back.
 */
#include "features/files/browser/row_mode_icon.h"

#include "platform/display/filters.h"
#include "ui/assets/icon_assets.h"
#include "ui/controls/toggle_icon_button.h"
#include "ui/core/app_colors.h"

namespace qb {

Ref<ToggleIconButton> makeRowModeIcon(Sprite& row, GalleryMode mode, bool toggled, bool downloading) {
    Ref<ToggleIconButton> icon;
    switch (mode) {
    case GalleryMode::DELETE_MODE:
        icon = row.add<ToggleIconButton>(IconAssets::DELETE_MARKER_UP, IconAssets::DELETE_MARKER_DOWN);
        icon->customGlow = GlowFilter{.color = AppColors::WARNING, .alpha = 0.9};
        break;
    case GalleryMode::COPY_MOVE_MODE:
        icon = row.add<ToggleIconButton>(IconAssets::COPYMOVE_MARKER, IconAssets::COPYMOVE_MARKER_DOWN);
        break;
    case GalleryMode::DOWNLOAD_MODE:
        // Both states use one image here, so toggling does not change how the cancelling mark
        // looks.
        if (downloading)
            icon = row.add<ToggleIconButton>(IconAssets::DELETE_MARKER_DOWN, IconAssets::DELETE_MARKER_DOWN);
        else
            icon = row.add<ToggleIconButton>(IconAssets::UPLOAD_MARKER_UP, IconAssets::UPLOAD_MARKER_DOWN);
        break;
    default:
        // The star mode ends here too: nothing is added to the row and the caller gets null.
        return nullptr;
    }
    icon->setToggled(toggled);
    icon->setMouseEnabled(false);
    return icon;
}

} // namespace qb
