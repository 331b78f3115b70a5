#include "ui/controls/enabled_look.h"

#include "platform/display/sprite.h"

namespace qb {

void applyEnabledLook(Sprite& control, bool enabled) {
    control.setMouseEnabled(enabled);
    control.setAlpha(enabled ? 1 : 0.5);
}

} // namespace qb
