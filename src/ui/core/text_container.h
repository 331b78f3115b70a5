#pragma once

#include "ui/core/container.h"
#include "ui/core/text_field.h"

namespace qb {

/// One `TextField` in a room of fixed width. Text that is too wide fades out towards the right edge.
class TextContainer : public Container {
public:
    explicit TextContainer(const std::string& font = AppFontNames::ARIAL, double size = 12,
                           Color color = AppColors::BLACK, bool bold = false, AutoSize autoSize = AutoSize::LEFT);

    /// For formats, measures, selection and all else that is not repeated here.
    const Ref<TextField>& textField() const { return _textField; }

    const std::string& text() const { return _textField->text(); }
    /// The container takes the height of the new text.
    void setText(const std::string& text);
    RichText htmlText() const { return _textField->htmlText(); }
    void setHtmlText(const RichText& text);

    TextAlign textAlign() const { return _textField->textAlign(); }
    void setTextAlign(TextAlign align) { _textField->setTextAlign(align); }
    Color textColor() const { return _textField->textColor(); }
    void setTextColor(Color color) { _textField->setTextColor(color); }
    double textWidth() const { return _textField->textWidth(); }
    double textHeight() const { return _textField->textHeight(); }

    void setSize(double width, double height) override;

protected:
    void draw() override;

private:
    void showFade();
    void hideFade();

    Ref<TextField> _textField;
    Ref<Shape> _gradient;
};

} // namespace qb
