#pragma once

#include "ui/controls/pressable.h"
#include "ui/core/container.h"
#include "ui/core/text_field.h"

namespace qb {

class ButtonBg;

/// A text button, 50 by 50 at first, with a halo under the pointer and while it has the keyboard focus. Its owner
/// listens to `MouseEvent::CLICK`.
class Button : public Container, public Pressable {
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

    void setEnabled(bool enabled);
    Color glowColor() const { return _glowColor; }
    void setGlowColor(Color color);

protected:
    void build() override;
    void draw() override;
    void showHover(bool over) override;
    void showFocus(bool focused) override;

private:
    void placeContent();
    void drawGlow();
    void showHalo();
    void showGlow();
    void hideGlow();

    Ref<Shape> _glow;
    Ref<ButtonBg> _bg;
    Ref<TextField> _text;
    Ref<DisplayObject> _icon;
    Color _glowColor = AppColors::ACCENT;
    bool _hovered = false;
    bool _focused = false;
};

} // namespace qb
