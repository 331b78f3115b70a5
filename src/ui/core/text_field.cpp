/*
 * Sets up text with an enlarged font and a shadow, and on iOS gives an input the device's font
 * while it has the focus.
 */
#include "ui/core/text_field.h"

#include "platform/input/focus_event.h"
#include "platform/system/platform.h"
#include "platform/text/fonts.h"

namespace qb {

TextField::TextField(const std::string& font, double size, Color color, bool bold, AutoSize autoSize)
    : PlainTextField({.font = font, .size = size + SIZE_INCREASE, .color = color, .bold = bold}, autoSize) {
    setTextShadow(true);
}

void TextField::setType(TextFieldType type) {
    PlainTextField::setType(type);
    if (type == TextFieldType::INPUT && Platform::isIOS()) {
        on(FocusEvent::FOCUS_IN, this, &TextField::useDeviceFont);
        on(FocusEvent::FOCUS_OUT, this, &TextField::useEmbeddedFont);
        return;
    }
    off(FocusEvent::FOCUS_IN, this, &TextField::useDeviceFont);
    // Brings the own font back if the type changes while the device font is in use.
    useEmbeddedFont();
}

Size TextField::measure(const std::string& text) const {
    // The default format already holds the increased size, so the probe is a plain field.
    const auto probe = make<PlainTextField>(defaultTextFormat(), AutoSize::LEFT);
    probe->setText(text);
    return {probe->width(), probe->height()};
}

void TextField::useDeviceFont() {
    // Remembered only once: a second focus-in would otherwise store `DEVICE_FONT` as the font to
    // return to.
    if (!_embeddedFont)
        _embeddedFont = defaultTextFormat().font;
    applyFormat({.font = DEVICE_FONT});
}

void TextField::useEmbeddedFont() {
    if (_embeddedFont)
        applyFormat({.font = std::exchange(_embeddedFont, std::nullopt)});
}

} // namespace qb
