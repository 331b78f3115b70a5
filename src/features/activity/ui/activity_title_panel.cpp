/*
 * Lays out a one-line title above a thin rule along the bottom edge; the texts are set on the
 * field directly, and their geometry is worked out on each draw.
 */
#include "features/activity/ui/activity_title_panel.h"

#include "ui/core/app_colors.h"
#include "ui/core/app_font_names.h"
#include "ui/core/rectangle_shape.h"
#include "ui/core/text_field.h"

#include <cmath>

namespace qb {
namespace {

constexpr double PADDING = 10;
constexpr double TEXT_SIZE = 18;

} // namespace

void ActivityTitlePanel::build() {
    _text = add<TextField>(AppFontNames::ARIAL, TEXT_SIZE, AppColors::BRIGHT_TEXT, true, AutoSize::NONE);
    _text->setMouseEnabled(false);
    _rule = add<RectangleShape>(AppColors::LINE);
    setSize(100, HEIGHT);
}

void ActivityTitlePanel::setLable(const std::string& text) {
    _text->setText(text);
}

std::string ActivityTitlePanel::lable() const {
    return _text->text();
}

void ActivityTitlePanel::draw() {
    setClipRect(Rect{0, 0, _width, _height});
    _text->setWidth(std::max(0.0, _width - 2 * PADDING));
    // The height must be fitted before the centring below reads it: in a 36-high strip, a 21-high
    // text gives 7.5, rounded to 8.
    _text->setHeight(_text->fittingHeight());
    _text->setPosition(PADDING, std::round((_height - _text->height()) / 2));
    _rule->setWidth(_width);
    _rule->setHeight(1);
    _rule->setY(_height - 1);
}

} // namespace qb
