#pragma once

#include "ui/core/container.h"

namespace qb {

class Panel;

/// A flat toolbar of icon buttons, 40 high, that can be greyed out as a whole.
class CollapseIconMenu : public Container {
public:
    CollapseIconMenu();

    /// An index of -1 appends.
    void addMainMenuItem(const Ref<DisplayObject>& item, int index = -1);

    /// Reads false until it is set, although the menu starts out usable.
    bool enable() const { return _enable; }
    void setEnable(bool enable);
    /// Kept for the owner.
    bool lockMenu() const { return _lockMenu; }
    void setLockMenu(bool lock) { _lockMenu = lock; }

protected:
    void draw() override;

private:
    Ref<Panel> _mainMenu;
    std::vector<Ref<DisplayObject>> _mainMenuItems;
    bool _enable = false;
    bool _lockMenu = false;
};

} // namespace qb
