#pragma once

#include "base/clock.h"
#include "ui/core/conference_tool.h"
#include "ui/kit/no_scale_sprite.h"
#include "ui/kit/toggle_menu_item.h"

namespace qb {

/// A toolbar's choice of one tool among several. Closed, it shows the chosen tool; open, it drops a column of them all,
/// but still reports the size of one. It announces `Event::CHANGE` when the user switches a tool on or off.
class ToggleMenu : public NoScaleSprite, public IConferenceTool {
public:
    using Items = std::vector<Ref<ToggleMenuItem>>;

    /// At least one item.
    explicit ToggleMenu(Items items);

    const Items& items() const { return _items; }
    const Ref<ToggleMenuItem>& selectedItem() const { return _items.at(_selectedItemIndex); }
    int selectedItemIndex() const { return _selectedItemIndex; }

    /// Whether a tool is on. Writing it switches the selected one, and announces nothing.
    bool active() const;
    void setActive(bool active) { selectedItem()->setActive(active); }

    bool enabled() const { return mouseChildren(); }
    void setEnabled(bool enabled);

    /// Behind the open column.
    Color backgroundColor = 0x2C2E33;

protected:
    void build() override;

private:
    void onItemPress(const Ref<ToggleMenuItem>& item);
    void onStagePress(const MouseEvent& event);
    void closeSoon();
    void setOpen(bool open);

    Items _items;
    int _selectedItemIndex = 0;
    bool _open = false;
    DelayedCall _pendingClose;
};

} // namespace qb
