/*
 * Shows one line of text, centred in the tab and rounded to whole pixels, from build until close
 * takes it away.
 */
#include "features/files/page/blog_cap.h"

#include "ui/core/text_field.h"

#include <cmath>

namespace qb {
namespace {

constexpr int TEXT_SIZE = 16;

} // namespace

BlogCap::BlogCap(ModuleLocation location) : _location(std::move(location)) {}

void BlogCap::build() {
    _text = add<TextField>(AppFontNames::FREESET, TEXT_SIZE, AppColors::TEXT, true);
    _text->setText(NO_FOLDER);
}

void BlogCap::draw() {
    // There is no text before build or after close.
    if (_text)
        _text->setPosition(std::round((_width - _text->width()) / 2), std::round((_height - _text->height()) / 2));
}

void BlogCap::close() {
    if (_text)
        removeChild(std::exchange(_text, nullptr));
}

} // namespace qb
