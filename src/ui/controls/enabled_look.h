#pragma once

namespace qb {

class Sprite;

/// A disabled control is half transparent, and the pointer passes through it and its children.
void applyEnabledLook(Sprite& control, bool enabled);

} // namespace qb
