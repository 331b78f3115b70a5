#pragma once

#include "platform/display/icon_image.h"
#include "ui/assets/skin_assets.h"

namespace qb {

/// The plus sign of an add button.
class CrossMc : public IconImage {
public:
    CrossMc() : IconImage(SkinAssets::CROSS) {}

    void setHighlighted(bool highlighted) { setIcon(highlighted ? SkinAssets::CROSS_LIT : SkinAssets::CROSS); }
};

} // namespace qb
