#pragma once

#include "ui/controls/zoom/zoom_item.h"
#include "ui/core/conference_tool.h"
#include "ui/core/container.h"

namespace qb {

class Canvas;
class KeyboardEvent;
class List;
class OutsideWatch;
class TextField;
class ToggleIconButton;

/// Where a drop-down stands against its button. Only `BOTTOM_LEFT` extends to the left.
enum class DropDownAlign { TOP_LEFT, BOTTOM_LEFT, TOP_RIGHT, BOTTOM_RIGHT };

/// A viewer's zoom readout, with a drop-down of fit modes that announces `ZoomItemSelectEvent::ITEM_SELECT`. Opened by
/// a key on its button, the drop-down takes the focus onto its first row; Escape shuts it, and a row that had the focus
/// hands it back to the button.
class ZoomControl : public Container, public IConferenceTool {
public:
    ZoomControl();

    /// Also closes the drop-down.
    void setZoomValues(const std::vector<ZoomItem>& items);
    /// 1 is 100%; not a number while no zoom is shown.
    double zoom() const { return _zoom; }
    void setZoom(double zoom);
    /// Shows no percentage, for a viewer that has no picture to zoom.
    void clearZoom();
    DropDownAlign dropdownAlign() const { return _dropdownAlign; }
    void setDropdownAlign(DropDownAlign align);
    /// Kept for the owner. Writing it announces `Event::CHANGE`.
    const std::optional<ZoomItem>& selectedItem() const { return _selectedItem; }
    void setSelectedItem(std::optional<ZoomItem> item);

    const Ref<ToggleIconButton>& btnZoom() const { return _btnZoom; }
    bool opened() const { return _outsideWatch != nullptr; }
    void open();
    void close();

protected:
    void draw() override;

private:
    void placeDropDown();
    void onOutsideClick();
    void onRowClicked();
    void onDropDownKey(KeyboardEvent& event);

    Ref<TextField> _zoomText;
    Ref<ToggleIconButton> _btnZoom;
    Ref<Canvas> _dropDown;
    Ref<List> _itemsList;
    Ref<OutsideWatch> _outsideWatch;
    std::optional<ZoomItem> _selectedItem;
    DropDownAlign _dropdownAlign = DropDownAlign::TOP_LEFT;
    double _zoom = 1;
};

} // namespace qb
