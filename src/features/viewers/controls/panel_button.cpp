/*
 * Makes an icon button, registers its tool tip and names it; it joins no panel here, so the caller
 * places it.
 */
#include "features/viewers/controls/panel_button.h"

#include "ui/controls/icon_button.h"
#include "ui/windows/tool_tip_manager.h"

namespace qb {

Ref<IconButton> panelButton(const Icon& normal, const Icon& active, const char* toolTip, const char* name) {
    const auto button = make<IconButton>(normal, active);
    ToolTipManager::registerToolTip(button, toolTip);
    button->setName(name);
    return button;
}

} // namespace qb
