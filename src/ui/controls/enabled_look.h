#pragma once

namespace qb {

class Sprite;

/// Makes a control without `mouseChildren` half transparent and deaf to the pointer, or restores it.
void applyEnabledLook(Sprite& control, bool enabled);

} // namespace qb
