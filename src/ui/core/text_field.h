#pragma once

#include "platform/text/plain_text_field.h"
#include "ui/core/app_colors.h"
#include "ui/core/app_font_names.h"
#include "ui/core/layout_element.h"

namespace qb {

/// Text in the house style: an embedded font with a thin shadow, drawn two pixels larger than asked.
class TextField : public PlainTextField, public ILayoutElement {
public:
    static constexpr double SIZE_INCREASE = 2;

    explicit TextField(const std::string& font = AppFontNames::ARIAL, double size = 12, Color color = AppColors::BLACK,
                       bool bold = false, AutoSize autoSize = AutoSize::LEFT);

    Color color() const { return textColor(); }
    /// Recolours the text that is there, and what is set later.
    void setColor(Color color) { setTextColor(color); }

    TextAlign textAlign() const { return defaultTextFormat().align; }
    /// Governs the text that is set afterwards.
    void setTextAlign(TextAlign align) { setDefaultTextFormat({.align = align}); }

    /// On iOS an input shows the device's font while it has the focus.
    void setType(TextFieldType type) override;

    /// The size of a field of this style that shows `text` without wrapping.
    Size measure(const std::string& text) const;
    /// The height at which this field shows all its lines uncut, gutters included. A label of fixed height cuts off
    /// the descenders of any font larger than the one it was sized for.
    double fittingHeight() const { return textHeight() + 2 * GUTTER; }

protected:
    void layoutWishChanged() override { invalidateMeasure(); }

private:
    void useDeviceFont();
    void useEmbeddedFont();

    /// Set while the device's font stands in for it.
    std::optional<std::string> _embeddedFont;
};

} // namespace qb
