#pragma once

#include "base/ref.h"

namespace qb {

class IconButton;
struct Icon;

/// A button of a viewer's panels: its two icons, its tool tip and the name that finds it.
Ref<IconButton> panelButton(const Icon& normal, const Icon& active, const char* toolTip, const char* name);

} // namespace qb
