#pragma once

#include "ui/controls/inputs/text_input_with_error_message.h"

namespace qb {

/// A row of a form: a label with its input. Its height follows from the input's.
class TextInputFormItem : public Container {
public:
    enum class Layout { VERTICAL, HORIZONTAL };
    static constexpr double DEFAULT_WIDTH = 200;

    explicit TextInputFormItem(const std::string& label, const std::string& font = AppFontNames::ARIAL, int size = 12,
                               Layout layout = Layout::VERTICAL);

    const std::string& label() const { return _textLabel->text(); }
    void setLabel(const std::string& label) { _textLabel->setText(label); }
    const Ref<TextInputWithErrorMessage>& textInput() const { return _textInput; }
    const Ref<TextField>& textLabel() const { return _textLabel; }

protected:
    void build() override;
    void draw() override;

private:
    Layout _layout;
    Ref<TextField> _textLabel;
    Ref<TextInputWithErrorMessage> _textInput;
};

} // namespace qb
