/*
 * Lets one object be both a text field on the display tree and the `ITextInput` that a control
 * drives. Where an override shares its name with a `TextField` member, it calls that member
 * qualified, since the plain name would lead back to the override. The font setters each change a
 * single property through `applyFormat`.
 */
#pragma once

#include "ui/core/i_text_input.h"
#include "ui/core/text_field.h"

namespace qb {

/// The back-end of text controls wherever there is no native one: an editable `TextField`.
class TextFieldInput : public TextField, public ITextInput {
public:
    explicit TextFieldInput(const std::string& font = AppFontNames::ARIAL, double size = 12,
                            Color color = AppColors::BLACK);

    using TextField::off;
    using TextField::on;

    DisplayObject* node() override { return this; }

    const std::string& text() const override { return TextField::text(); }
    void setText(const std::string& text) override { TextField::setText(text); }
    bool multiline() const override { return TextField::multiline(); }

    Color color() const override { return TextField::color(); }
    void setColor(Color color) override { TextField::setColor(color); }
    TextAlign textAlign() const override { return TextField::textAlign(); }
    void setTextAlign(TextAlign align) override { TextField::setTextAlign(align); }
    void setFontFamily(const std::string& family) override { applyFormat({.font = family}); }
    // Adds the house style's increase, as the format takes the size that is drawn: 12 asked for is
    // applied as 14.
    void setFontSize(int size) override { applyFormat({.size = size + SIZE_INCREASE}); }
    // Any word other than "italic" turns italics off.
    void setFontPosture(const std::string& posture) override { applyFormat({.italic = posture == "italic"}); }
    void setFontWeight(const std::string& weight) override { applyFormat({.bold = weight == "bold"}); }

    // Goes through the virtual `setType`, so that the change of font in `TextField` takes part.
    void setEditable(bool editable) override { setType(editable ? TextFieldType::INPUT : TextFieldType::DYNAMIC); }
    void setDisplayAsPassword(bool masked) override { TextField::setDisplayAsPassword(masked); }
    int maxChars() const override { return TextField::maxChars(); }
    void setMaxChars(int count) override { TextField::setMaxChars(count); }
    void setRestrict(const std::string& pattern) override { TextField::setRestrict(pattern); }

    int selectionActiveIndex() const override { return selectionBeginIndex(); }
    int selectionAnchorIndex() const override { return selectionEndIndex(); }
    void setSelection(int anchorIndex, int activeIndex) override { TextField::setSelection(anchorIndex, activeIndex); }
    /// Does nothing off the stage.
    void setFocus() override;
};

} // namespace qb
