/*
 * Shows a zoom percentage beside a button that opens a list of zoom choices. The drop-down is
 * built once and put on the stage itself while open, so it is placed in stage coordinates and has
 * to be taken away when the control leaves the stage. A clicked row is passed on as an event, and
 * the zoom shown changes only through `setZoom` and `clearZoom`. The button, a click outside,
 * Escape and new zoom values all shut the list through `close`.
 */
#include "ui/controls/zoom/zoom_control.h"

#include "base/lists.h"
#include "base/numbers.h"
#include "base/text.h"
#include "platform/display/display_event.h"
#include "platform/display/stage.h"
#include "platform/input/keyboard.h"
#include "platform/input/keyboard_event.h"
#include "platform/input/mouse_event.h"
#include "ui/assets/icon_assets.h"
#include "ui/controls/lists/list.h"
#include "ui/controls/outside_watch.h"
#include "ui/controls/toggle_icon_button.h"
#include "ui/controls/zoom/zoom_selector_item_renderer.h"
#include "ui/core/canvas.h"
#include "ui/core/default_sizes.h"
#include "ui/core/text_field.h"
#include "ui/windows/tool_tip_manager.h"

#include <cmath>

namespace qb {

namespace {
constexpr double BUTTON_GAP = 2;
constexpr double LIST_WIDTH = 150;
constexpr double ROOM_PER_ROW = 53;
constexpr Point LIST_INSET{1, 2};
} // namespace

ZoomControl::ZoomControl()
    : _zoomText(add<TextField>(AppFontNames::ARIAL, 14, AppColors::GRAY_10)),
      _btnZoom(add<ToggleIconButton>(IconAssets::ZOOM_ICON_BW, IconAssets::ZOOM_ICON_COLOR)), _dropDown(make<Canvas>()),
      _itemsList(_dropDown->add<List>()) {
    _dropDown->radius = 0;
    _dropDown->setFilters({GlowFilter{.color = AppColors::GRAY_6, .blurX = 2, .blurY = 2, .quality = 2}});
    _itemsList->setPosition(LIST_INSET.x, LIST_INSET.y);
    _itemsList->on(Event::CHANGE, this, &ZoomControl::onRowClicked);
    // Tab goes round its rows while one has the focus; Up and Down lead from row to row.
    _dropDown->setTabGroup(true);
    _dropDown->on(KeyboardEvent::KEY_DOWN, this, &ZoomControl::onDropDownKey);
    ToolTipManager::registerToolTip(_btnZoom, "Zoom");
    // The button also flips its own state on a click. `open` and `close` set that state
    // explicitly, so it ends up matching the drop-down.
    _btnZoom->on(MouseEvent::CLICK, this, [this] { opened() ? close() : open(); });
    on(DisplayEvent::REMOVED_FROM_STAGE, this, &ZoomControl::close);
    setSize(70, DefaultSizes::PANEL_HEIGHT);
}

void ZoomControl::setZoomValues(const std::vector<ZoomItem>& items) {
    // Four items give 53 * 4 + 2 = 214.
    const double height = ROOM_PER_ROW * countOf(items) + LIST_INSET.y;
    _itemsList->removeAll();
    _itemsList->setSize(LIST_WIDTH, height);
    for (const ZoomItem& item : items)
        _itemsList->addRow(make<ZoomSelectorItemRenderer>(item));
    _dropDown->setSize(LIST_WIDTH + 2 * LIST_INSET.x, height);
    close();
}

void ZoomControl::setZoom(double zoom) {
    _zoom = zoom;
    // Halves round up: 0.625 shows as 63%. The button then moves to follow the new width of the
    // text.
    _zoomText->setText(concat(roundHalfUp(zoom * 100), "%"));
    _btnZoom->setX(_zoomText->width() + BUTTON_GAP);
    draw();
}

void ZoomControl::clearZoom() {
    // NaN is unequal to everything, itself included, so an absent zoom cannot be found with `==`.
    _zoom = std::nan("");
    _zoomText->setText("");
    _btnZoom->setX(0);
    draw();
}

void ZoomControl::setDropdownAlign(DropDownAlign align) {
    _dropdownAlign = align;
    draw();
}

void ZoomControl::setSelectedItem(std::optional<ZoomItem> item) {
    // Announced even if the item is the same as before. Neither the list nor the percentage is
    // touched.
    _selectedItem = std::move(item);
    dispatchEvent(Event::CHANGE);
}

void ZoomControl::open() {
    // Without a stage there is nothing to hang the drop-down on, and the call does nothing.
    if (opened() || !stage())
        return;
    placeDropDown();
    stage()->addChild(_dropDown);
    _outsideWatch = make<OutsideWatch>(MouseEvent::CLICK, _dropDown, Callback<>{this, &ZoomControl::onOutsideClick});
    _btnZoom->setToggled(true);
    // Opened by a key on the button, the drop-down takes the focus onto its first row.
    if (Stage::instance().focus().get() == _btnZoom.get() && !_itemsList->items().empty())
        _itemsList->items().front()->focusByKeyboard();
}

// A row that had the focus hands it back to the button.
void ZoomControl::close() {
    // Read while the drop-down is still in place, before its removal can affect the focus.
    const bool focused = _dropDown->contains(Stage::instance().focus());
    _outsideWatch = nullptr;
    _dropDown->removeFromParent();
    _btnZoom->setToggled(false);
    // When the control itself has left the stage, the button has none either and cannot take the
    // focus.
    if (focused && _btnZoom->stage())
        _btnZoom->focusByKeyboard();
}

// Escape shuts the drop-down and goes no further, so that no window around the viewer closes.
void ZoomControl::onDropDownKey(KeyboardEvent& event) {
    if (event.keyCode != Keyboard::ESCAPE)
        return;
    event.preventDefault();
    event.stopPropagation();
    close();
}

// The percentage stands level with the button.
void ZoomControl::draw() {
    _btnZoom->setY(std::trunc((_height - _btnZoom->height()) / 2));
    _zoomText->setY(std::trunc((_height - _zoomText->height()) / 2));
    // An open drop-down does not move with the control, being a child of the stage, so it is
    // placed again whenever the button may have shifted.
    if (opened())
        placeDropDown();
}

void ZoomControl::placeDropDown() {
    const Point corner = _btnZoom->localToGlobal({});
    const bool leftward = _dropdownAlign == DropDownAlign::BOTTOM_LEFT;
    const bool below = leftward || _dropdownAlign == DropDownAlign::BOTTOM_RIGHT;
    // Leftward, the right edges meet: a button at 300, 20 wide, puts a drop-down of 152 at 300 +
    // 20 - 152 = 168. Otherwise the left edges meet. Above the button, the drop-down's bottom
    // touches the button's top.
    _dropDown->setPosition(std::trunc(corner.x + (leftward ? _btnZoom->width() - _dropDown->width() : 0)),
                           corner.y + (below ? _btnZoom->height() : -_dropDown->height()));
}

void ZoomControl::onOutsideClick() {
    // The button shuts the drop-down itself; shut here first, it would open again.
    const Point pointer{Stage::instance().mouseX(), Stage::instance().mouseY()};
    const Point corner = _dropDown->localToGlobal({});
    // The band reaches below the drop-down by the control's height. If the list opens upwards,
    // that takes in the strip where the control stands, so a click on the percentage does not shut
    // it.
    const Rect band{corner.x, corner.y, _dropDown->width(), _dropDown->height() + _height};
    if (!band.contains(pointer) && !_btnZoom->hitTestPoint(pointer, false))
        close();
}

void ZoomControl::onRowClicked() {
    // The row's data goes out with the event, while the drop-down stays open and the selected item
    // stays as it was unless a listener changes them.
    if (const auto row = _itemsList->selectedItem().as<ZoomSelectorItemRenderer>())
        dispatchEvent(ZoomItemSelectEvent::ITEM_SELECT, row->data());
}

} // namespace qb
