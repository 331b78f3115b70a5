#pragma once

#include "platform/display/sprite.h"

namespace qb {

class PaletteRenderer;

/// A honeycomb of fixed colours, as 0xFFRRGGBB. Choosing one announces `Event::CHANGE`.
class Palette : public Sprite {
public:
    /// The pointer entered a swatch, or left the palette.
    static constexpr EventName<> EVENT_HIGHLIGHT{"highlight"};

    Palette();

    static std::vector<Color> getColors();

    Color selectedColor() const { return _selectedColor; }
    /// Marks the swatch that has this colour in all 32 bits, if there is one.
    void setSelectedColor(Color color);
    /// The colour under the pointer, or else the selected one.
    Color highlightColor() const { return _highlightColor; }

private:
    void addSwatch(Color color, Point position);
    void highlight(Color color);

    std::vector<Ref<PaletteRenderer>> _swatches;
    Color _selectedColor = 0;
    Color _highlightColor = 0;
};

} // namespace qb
