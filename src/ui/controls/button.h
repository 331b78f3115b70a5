#pragma once

#include "ui/core/container.h"
#include "ui/core/text_field.h"

namespace qb {

class ButtonBg;
class KeyboardEvent;

/// A text button, 50 by 50 at first, with a halo under the pointer and while it has the keyboard focus, where Enter
/// and Space press it. Its owner listens to `MouseEvent::CLICK`.
class Button : public Container {
public:
    static constexpr int PADDING = 2;

    explicit Button(int fontSize = 12);
    explicit Button(const std::string& label, int fontSize = 12);

    const std::string& label() const { return _text->text(); }
    void setLabel(const std::string& label);
    const Ref<TextField>& text() const { return _text; }
    void setBold();

    /// A picture on the left. It aligns the label that is there, so set the label first.
    const Ref<DisplayObject>& icon() const { return _icon; }
    void setIcon(const Ref<DisplayObject>& icon);

    bool enabled() const { return _enabled; }
    void setEnabled(bool enabled);
    Color glowColor() const { return _glowColor; }
    void setGlowColor(Color color);

protected:
    void build() override;
    void draw() override;

private:
    void placeContent();
    void drawGlow();
    void showGlow();
    void hideGlow();
    void onKeyDown(KeyboardEvent& event);

    Ref<Shape> _glow;
    Ref<ButtonBg> _bg;
    Ref<TextField> _text;
    Ref<DisplayObject> _icon;
    Color _glowColor = AppColors::SKY_BLUE;
    bool _enabled = true;
    /// A held key repeats its press; it clicks once.
    bool _keyHeld = false;
};

} // namespace qb
