#pragma once

#include "platform/display/icon.h"
#include "platform/display/sprite.h"

namespace qb {

/// One picture of a button in the calendar's header: a plate with a word or an arrow, raised or pressed in.
class ButtonFace : public Sprite {
public:
    /// Buttons that stand in a row without gaps are rounded only at the row's ends.
    struct Plate {
        double width = 0;
        bool roundLeft = true;
        bool roundRight = true;
    };

    static const Icon CALENDAR_PREVIOUS, CALENDAR_NEXT;

    ButtonFace(const Plate& plate, bool pressed, const std::string& caption);
    ButtonFace(const Plate& plate, bool pressed, const Icon& arrow);

private:
    void drawAround(const Ref<DisplayObject>& content, const Plate& plate, bool pressed);
};

} // namespace qb
