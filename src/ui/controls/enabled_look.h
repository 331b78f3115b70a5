#pragma once

namespace qb {

class Sprite;

/// How a control or a part shows while it may not be used, or stands back.
inline constexpr double DIMMED_ALPHA = 0.5;

/// Makes a control without `mouseChildren` half transparent and deaf to the pointer, or restores it.
void applyEnabledLook(Sprite& control, bool enabled);

/// The same for a control made of pictures, which also turns grey. Replaces the control's filters.
void applyEnabledPictureLook(Sprite& control, bool enabled, double disabledAlpha = DIMMED_ALPHA);

} // namespace qb
