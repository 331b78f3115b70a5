/*
 * Opens and closes a column of tools and keeps track of the chosen one. Hovering opens it on
 * desktop and leaving closes it after a delay; a press on a closed menu's inactive tool opens it
 * too. Each of these ends in setOpen(), which alone shows, hides and places the items.
 */
#include "ui/kit/toggle_menu.h"

#include "base/lists.h"
#include "platform/display/stage.h"
#include "platform/system/platform.h"
#include "ui/controls/enabled_look.h"

namespace qb {

constexpr double CLOSE_DELAY = 1000;

ToggleMenu::ToggleMenu(Items items) : NoScaleSprite(0, 0), _items(std::move(items)) {
    enableForConference = true;
}

void ToggleMenu::build() {
    NoScaleSprite::build();
    for (const auto& item : _items) {
        addChild(item);
        item->on(MouseEvent::MOUSE_DOWN, this, [this, pressed = item.get()] { onItemPress(pressed); });
        // The basic size grows to the widest and the tallest item, not to the whole column.
        setBasicWidth(std::max(basicWidth(), item->width()));
        setBasicHeight(std::max(basicHeight(), item->height()));
    }
    setOpen(false);
    if (Platform::isMobile())
        return;
    on(MouseEvent::ROLL_OVER, this, [this] { setOpen(true); });
    on(MouseEvent::ROLL_OUT, this, &ToggleMenu::closeSoon);
}

bool ToggleMenu::active() const {
    return std::ranges::any_of(_items, [](const auto& item) { return item->active(); });
}

void ToggleMenu::setEnabled(bool enabled) {
    if (!enabled)
        setOpen(false);
    setMouseChildren(enabled);
    applyEnabledPictureLook(*this, enabled);
}

// A press on an active tool switches it off, whether the menu is open or closed. In an open menu,
// an inactive tool becomes the chosen one; in a closed menu, the press only opens the column and
// announces nothing.
void ToggleMenu::onItemPress(const Ref<ToggleMenuItem>& item) {
    if (item->active()) {
        item->setActive(false);
        dispatchEvent(Event::CHANGE);
    } else if (_open) {
        // Set before the menu closes, because setOpen(false) leaves only the selected item
        // visible.
        _selectedItemIndex = indexOf(_items, item);
        for (const auto& other : _items)
            other->setActive(other == item);
        setOpen(false);
        dispatchEvent(Event::CHANGE);
    } else {
        setOpen(true);
        Stage::instance().on(MouseEvent::MOUSE_DOWN, this, &ToggleMenu::onStagePress);
    }
}

void ToggleMenu::onStagePress(const MouseEvent& event) {
    // Presses on items are left to onItemPress(), so the press that opened the menu doesn't close
    // it again when it reaches the stage.
    if (!event.target<ToggleMenuItem>())
        setOpen(false);
}

void ToggleMenu::closeSoon() {
    _pendingClose.cancel();
    if (_open)
        _pendingClose = delay(CLOSE_DELAY, {this, [this] { setOpen(false); }});
}

// Either way a pending close is dropped, so coming back to the menu in time keeps it open. Three
// items 30 high open at y 0, 30 and 60 over a background 90 high; closed, the selected one returns
// to y 0. Closing also ends the listening on the stage.
void ToggleMenu::setOpen(bool open) {
    _open = open;
    _pendingClose.cancel();
    double bottom = 0;
    for (const auto& item : _items) {
        item->setVisible(open || item == selectedItem());
        item->setY(open ? bottom : 0);
        bottom += item->height();
    }
    graphics().clear();
    if (open)
        graphics().beginFill(backgroundColor).drawRect(0, 0, basicWidth(), bottom);
    else
        Stage::instance().off(this);
}

} // namespace qb
