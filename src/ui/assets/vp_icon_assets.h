#pragma once

#include "platform/display/icon.h"

namespace qb {

/// The transport icons of the video player panel and the bookmark of an annotated frame.
class VPIconAssets {
public:
    VPIconAssets() = delete;

    static const Icon PLAY_ICON_BW, PLAY_ICON_COLOR, PAUSE_ICON_BW, PAUSE_ICON_COLOR, NEXTFRAME_ICON_BW,
        NEXTFRAME_ICON_COLOR, PREVFRAME_ICON_BW, PREVFRAME_ICON_COLOR, FIRSTFRAME_ICON_BW, FIRSTFRAME_ICON_COLOR,
        LASTFRAME_ICON_BW, LASTFRAME_ICON_COLOR, DRAWING_FRAME_ICON;
};

} // namespace qb
