#pragma once

#include "base/ref.h"

namespace qb {

class IconsMenu;

/// A row that shows the panel of its `RendererMenuButton` inside itself, rather than on the pop-up layer.
class IMenuPanelHost {
public:
    virtual void addMenuPanel(const Ref<IconsMenu>& panel) = 0;
    virtual void removeMenuPanel(const Ref<IconsMenu>& panel) = 0;

protected:
    ~IMenuPanelHost() = default;
};

} // namespace qb
