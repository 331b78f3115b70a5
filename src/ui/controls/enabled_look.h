#pragma once

namespace qb {

class Sprite;

/// Makes a control without `mouseChildren` half transparent and deaf to the pointer, or restores it.
void applyEnabledLook(Sprite& control, bool enabled);

/// The same for a control made of pictures, which also turns grey. Replaces the control's filters.
void applyEnabledPictureLook(Sprite& control, bool enabled, double disabledAlpha = 0.5);

} // namespace qb
