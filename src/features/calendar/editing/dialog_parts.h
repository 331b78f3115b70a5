#pragma once

#include "platform/input/mouse_event.h"
#include "ui/controls/radio_button.h"
#include "ui/core/app_colors.h"
#include "ui/core/container.h"
#include "ui/core/text_field.h"

namespace qb {

class TextInput;

/// Small pieces that the calendar dialogs place by hand, at the positions of their layout.
namespace dialog_parts {

inline void place(DisplayObject& part, double x, double y) {
    part.setPosition(x, y);
}

inline void place(Container& part, double x, double y, double width, double height) {
    part.setPosition(x, y);
    part.setSize(width, height);
}

/// A caption, sized to its text.
inline Ref<TextField> caption(Container& parent, const std::string& text, double size = 16,
                              Color color = AppColors::CALENDAR_CAPTION) {
    const Ref<TextField> field = parent.add<TextField>(AppFontNames::ARIAL, size, color);
    field->setText(text);
    field->setAutoSize(AutoSize::LEFT);
    return field;
}

/// A click on a radio button's caption chooses it, as a click on the button does, while the button takes clicks.
inline void choosesOnClick(TextField& caption, const Ref<RadioButton>& radio) {
    caption.on(MouseEvent::CLICK, radio.get(), [radio = radio.get()] {
        if (!radio->enabled() || radio->selected())
            return;
        radio->setSelected(true);
        radio->dispatchEvent(Event::SELECT);
    });
}

/// A flat panel of one colour.
inline void paint(Container& panel, Color color, double width, double height) {
    panel.graphics().clear().beginFill(color).drawRect(0, 0, width, height);
    panel.setSize(width, height);
}

/// A workspace or a project needs a name, and the service refuses one that is blank. A blank title is cleared and
/// focused under a balloon over `over` that says so; true tells the dialog to send nothing.
bool asksForName(TextInput& title, Container& over);

} // namespace dialog_parts
} // namespace qb
