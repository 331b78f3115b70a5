#pragma once

#include "ui/controls/pressable.h"
#include "ui/core/container.h"

namespace qb {

class Palette;

/// A colour swatch that opens a palette beside it. The user's choice announces `Event::CHANGE`. With the focus, Enter
/// or Space opens it; while it is open the arrows mark a swatch, Enter or Space choose the marked one and close it, and
/// Escape closes it with no choice.
class ColorPicker : public Container, public Pressable {
public:
    ColorPicker();

    /// As it was set; a chosen colour has 0xFF in its top byte.
    Color color() const { return _color; }
    void setColor(Color color);
    bool enabled() const { return mouseEnabled(); }
    void setEnabled(bool enabled);

    void open();
    void close();
    /// Closes at once; the picker is not used afterwards.
    void remove();

protected:
    void draw() override;
    void activateByKey() override;
    bool answerKey(int keyCode) override;

private:
    enum class State { CLOSED, OPEN, CLOSING };

    void createPalette();
    Point palettePosition() const;
    void showColor(Color color);
    void dropPalette();

    /// Made at the first opening: most pickers are never opened.
    Ref<Palette> _palette;
    Color _color = 0;
    Color _shownColor = 0;
    State _state = State::CLOSED;
};

} // namespace qb
