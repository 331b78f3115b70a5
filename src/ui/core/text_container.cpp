/*
 * Sizes a text field and then, in `draw()`, compares its width with the container's. Spare room
 * shifts the field by its alignment; a shortage puts a fade over the right end. The fade's shape
 * exists only while it is needed.
 */
#include "ui/core/text_container.h"

namespace qb {

namespace {

constexpr double FADE_WIDTH = 30;
constexpr double FADE_END_RATIO = 223;

double shareOfSlackBefore(TextAlign align) {
    return align == TextAlign::RIGHT ? 1 : align == TextAlign::CENTER ? 0.5 : 0;
}

} // namespace

TextContainer::TextContainer(const std::string& font, double size, Color color, bool bold, AutoSize autoSize)
    : _textField(add<TextField>(font, size, color, bold, autoSize)) {}

void TextContainer::setText(const std::string& text) {
    _textField->setText(text);
    setHeight(_textField->height());
}

void TextContainer::setHtmlText(const RichText& text) {
    _textField->setHtmlText(text);
    // Keeps a height that is already set; only a container still at 0 takes that of the text.
    setHeight(_height > 0 ? _height : _textField->height());
}

void TextContainer::setSize(double width, double height) {
    // The field is sized before `Container::setSize`, whose `draw()` reads its width.
    _textField->setHeight(height);
    _textField->setWidth(width);
    Container::setSize(width, height);
}

void TextContainer::draw() {
    // A field that hugs its text cannot align it, so the field itself is aligned.
    const double slack = _width - _textField->width();
    // A slack of 81 shifts the field by 81 for right, 40 for centre and 0 for left. A negative
    // slack counts as 0, so the start of the text stays in view.
    _textField->setX(std::floor(std::max(0.0, slack) * shareOfSlackBefore(textAlign())));
    if (slack < 0)
        showFade();
    else
        hideFade();
}

void TextContainer::showFade() {
    if (!_gradient) {
        _gradient = add<Shape>();
        _gradient->setBlendMode(BlendMode::ALPHA);
        // The alpha blend of the gradient needs a layer around it to act on the text alone.
        setBlendMode(BlendMode::LAYER);
    }
    const Rect area{_width - FADE_WIDTH, 0, FADE_WIDTH, _height};
    const auto fade = Gradient::horizontal(area, {{AppColors::BLACK, 1, 0}, {AppColors::WHITE, 0, FADE_END_RATIO}});
    _gradient->graphics().clear().beginGradientFill(fade).drawRect(area);
    setClipRect(Rect{0, 0, _width, _height});
}

void TextContainer::hideFade() {
    if (!_gradient)
        return;
    removeChild(std::exchange(_gradient, nullptr));
    setBlendMode(BlendMode::NORMAL);
    setClipRect(std::nullopt);
}

} // namespace qb
