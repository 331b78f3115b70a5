#include "features/viewers/controls/panel_button.h"

#include "ui/controls/icon_button.h"

namespace qb {

Ref<IconButton> panelButton(const Icon& normal, const Icon& active, const char* toolTip, const char* name) {
    const auto button = make<IconButton>(normal, active);
    button->setToolTip(toolTip);
    button->setName(name);
    return button;
}

} // namespace qb
