#pragma once

#include "platform/display/filters.h"

namespace qb {

/// The dark halo that lifts a window or a balloon off what lies beneath.
inline constexpr GlowFilter FRAME_SHADOW{
    .color = 0x000000, .alpha = 0.7, .blurX = 20, .blurY = 20, .strength = 1, .quality = 3};

} // namespace qb
