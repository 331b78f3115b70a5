#pragma once

#include "ui/controls/sliders/key_stepped.h"
#include "ui/core/app_colors.h"
#include "ui/core/container.h"

namespace qb {

class TextField;

/// A sunken bar with a percentage, and a handle at the end of its fill. A drag that moved it ends in `Event::CHANGE`.
/// While it has the focus, Page Down and Page Up move the fill by ten per cent and Home and End to either end, each as
/// a drag there that is let go; the arrows go on to the screen.
class ProgressBar : public Container, public KeyStepped {
public:
    /// Beside the fill, and on it.
    static constexpr Color TEXT_COLOR_1 = AppColors::GRAY_8;
    static constexpr Color TEXT_COLOR_2 = AppColors::GRAY_10;

    ProgressBar();

    /// From 0 to 1.
    double value() const { return _value; }
    void setValue(double value);
    /// Stands before the percentage where there is room.
    const std::string& prefix() const { return _prefix; }
    void setPrefix(const std::string& prefix);
    bool enabled() const { return _handle->mouseEnabled(); }
    void setEnabled(bool enabled);

    static constexpr double PAGE_STEP = 0.1;

protected:
    void draw() override;
    /// No arrows, which go on to the screen.
    KeySteps keySteps() const override { return {.value = _value, .page = PAGE_STEP}; }
    /// To whole per cents, as the bar shows it, and announced as at the end of a drag that moved it.
    void moveByKey(double value) override;

private:
    struct Drag {
        double startValue;
        double startX;
    };

    double fillWidth() const;
    void placeText();
    bool fitText(double room);
    void setHovered(bool hovered);
    void updateCursor();
    void startDragging();
    void followPointer();
    void stopDragging();
    void letGo();

    Ref<TextField> _text;
    Ref<Sprite> _handle;
    Ref<DisplayObject> _cursor;
    std::string _prefix;
    double _value = 0;
    bool _hovered = false;
    std::optional<Drag> _drag;
};

} // namespace qb
