/*
 * Sets a label above an input or beside it, and takes its own height from the input's at each
 * draw, replacing a height set from outside.
 */
#include "ui/controls/inputs/text_input_form_item.h"

#include "ui/core/default_sizes.h"

#include <cmath>

namespace qb {

TextInputFormItem::TextInputFormItem(const std::string& label, const std::string& font, int size, Layout layout)
    : _layout(layout), _textLabel(add<TextField>(font, size - 2, AppColors::GRAY_8)),
      _textInput(add<TextInputWithErrorMessage>(font, size)) {
    setLabel(label);
    _textInput->setHeight(DefaultSizes::LIGHT_INPUT_HEIGHT);
}

void TextInputFormItem::build() {
    Container::build();
    setSize(DEFAULT_WIDTH, DefaultSizes::LIGHT_INPUT_HEIGHT);
}

void TextInputFormItem::draw() {
    if (_layout == Layout::VERTICAL) {
        _height = 2 * _textInput->height();
        _textInput->setWidth(_width);
        _textInput->setY(std::trunc(_textLabel->height()));
        return;
    }
    // Serves as both the input's x and its width: a width of 201 gives 100, which leaves 1 free at
    // the right.
    const double half = std::trunc(_width / 2);
    _height = _textInput->height();
    _textLabel->setY(std::trunc((_height - _textLabel->height()) / 2));
    _textInput->setWidth(half);
    _textInput->setX(half);
}

} // namespace qb
