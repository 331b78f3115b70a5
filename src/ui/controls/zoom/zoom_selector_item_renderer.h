#pragma once

#include "ui/controls/lists/i_list_renderer.h"
#include "ui/controls/pressable.h"
#include "ui/controls/zoom/zoom_item.h"

namespace qb {

class IconImage;
class TextField;

/// A row of the zoom drop-down: a centred caption after the fit's icon, which looks the same selected or not. Enter or
/// Space choose it as a click does.
class ZoomSelectorItemRenderer : public IListRenderer, public Pressable {
public:
    explicit ZoomSelectorItemRenderer(ZoomItem item);

    const ZoomItem& data() const { return _data; }
    bool selected() const override { return _selected; }
    void setSelected(bool selected) override { _selected = selected; }

protected:
    void draw() override;
    /// Inside the row, since the rows fill the drop-down.
    Rect focusRing() const override;

private:
    ZoomItem _data;
    Ref<TextField> _label;
    /// Empty for a choice without an icon.
    Ref<IconImage> _icon;
    bool _selected = false;
};

} // namespace qb
