#pragma once

#include "platform/display/sprite.h"
#include "ui/controls/i_selectable.h"

namespace qb {

/// One six-sided swatch of a `Palette`.
class PaletteRenderer : public Sprite, public ISelectable {
public:
    explicit PaletteRenderer(Color color);

    Color color() const { return _color; }
    bool selected() const override { return _selected; }
    void setSelected(bool selected) override;
    /// Framed as under the pointer, for the keys.
    void setMarked(bool marked) { showFrame(marked); }

private:
    void showFrame(bool hovered);
    void pick();

    Ref<DisplayObject> _frame;
    Color _color;
    bool _selected = false;
};

} // namespace qb
