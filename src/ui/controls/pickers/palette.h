#pragma once

#include "platform/display/sprite.h"

#include <optional>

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
    /// Marks the swatch that has this colour in all 32 bits, if there is one, and none as marked by the keys.
    void setSelectedColor(Color color);
    /// The colour under the pointer, or else the selected one.
    Color highlightColor() const { return _highlightColor; }
    /// Marks the swatch beside the marked one, or beside the selected one, in an arrow's direction (Up and Down to the
    /// nearest of the row above or below), or the middle one at first if none is selected, and highlights its colour
    /// as the pointer would. False for any other key.
    bool markByKey(int keyCode);
    /// Chooses the marked swatch, as a click on it would.
    void chooseMarked();

private:
    void addSwatch(Color color, Point position);
    void highlight(Color color);
    std::optional<std::size_t> neighbour(std::size_t from, int keyCode) const;

    std::vector<Ref<PaletteRenderer>> _swatches;
    std::optional<std::size_t> _marked;
    Color _selectedColor = 0;
    Color _highlightColor = 0;
};

} // namespace qb
