#pragma once

#include "ui/controls/icon_button.h"

namespace qb {

/// An icon button that stays on or off. A press and release flips it and announces `Event::CHANGE`, before the click.
class ToggleIconButton : public IconButton {
public:
    using IconButton::IconButton;

    bool toggled() const { return _toggled; }
    /// These two announce nothing.
    void setToggled(bool toggled);
    void toggle() { setToggled(!_toggled); }

    /// Lies under the pictures, and carries the glow of the on state in their place.
    const Ref<DisplayObject>& glowShape() const { return _glowShape; }
    void setGlowShape(const Ref<DisplayObject>& shape);

protected:
    void build() override;
    void onPress() override;
    void onRelease() override;

private:
    void flip();
    void showState();

    Ref<DisplayObject> _glowShape;
    bool _toggled = false;
    bool _wasMouseDown = false;
};

} // namespace qb
