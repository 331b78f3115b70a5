/*
 * Paints a translucent panel and keeps a bold caption centred on it, which takes no mouse input of
 * its own.
 */
#include "features/messenger/widgets/drop_area.h"

#include "base/numbers.h"
#include "ui/core/app_colors.h"
#include "ui/core/app_font_names.h"
#include "ui/core/text_field.h"

namespace qb {
namespace {

constexpr double DEFAULT_SIDE = 100;
constexpr Color FILL = AppColors::GRAY_4;
constexpr double FILL_ALPHA = 0.77;

} // namespace

DropArea::DropArea() {
    _width = _height = DEFAULT_SIDE;
}

void DropArea::build() {
    Container::build();
    _caption = add<TextField>(AppFontNames::FREESET, 13, AppColors::TEXT);
    _caption->setDefaultTextFormat({.bold = true});
    _caption->setText("ADD USER");
    _caption->setMouseEnabled(false);
    draw();
}

void DropArea::draw() {
    graphics().clear().beginFill(FILL, FILL_ALPHA).drawRect(0, 0, _width, _height);
    // A draw before build finds no caption and paints just the background. Offsets land on whole
    // pixels: a caption 71 wide on a side of 100 goes to 14.5, rounded up to 15.
    if (_caption)
        _caption->setPosition(roundHalfUp((_width - _caption->width()) / 2),
                              roundHalfUp((_height - _caption->height()) / 2));
}

} // namespace qb
