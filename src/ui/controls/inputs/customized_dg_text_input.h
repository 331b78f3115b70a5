#pragma once

#include "ui/controls/inputs/text_input.h"

namespace qb {

/// A text input on a textured ground, named by a large faint watermark that hides while the user types.
class CustomizedDGTextInput : public TextInput {
public:
    explicit CustomizedDGTextInput(const std::string& font = AppFontNames::ARIAL, int size = 12, int numberOfLines = 1);

    /// The watermark's field.
    const Ref<TextField>& lll() const { return _lll; }
    void setWatermark(const std::string& text);

protected:
    void drawBg() override;
    void showFocus() override;
    void hideFocus() override;

private:
    void fitWatermark();

    Ref<TextField> _lll;
};

} // namespace qb
