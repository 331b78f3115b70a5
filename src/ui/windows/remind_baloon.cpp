/*
 * Gives the balloon a fixed size and left-aligned text, and puts it on the pop-up layer as soon as
 * it is built, from where it slides up.
 */
#include "ui/windows/remind_baloon.h"

#include "base/numbers.h"

namespace qb {

namespace {
constexpr double DELAY = 10'000;
constexpr Size SIZE{250, 50};
} // namespace

RemindBaloon::RemindBaloon(const RichText& text) : Baloon(text, DELAY) {
    _text->applyFormat({.align = TextAlign::LEFT});
    _text->setX(2 * PADDING);
}

void RemindBaloon::build() {
    Baloon::build();
    // Set before showing, since the slide reads the height for its target.
    setSize(SIZE.width, SIZE.height);
    showBelowStage();
}

void RemindBaloon::draw() {
    _text->setWidth(_width - _text->x() - PADDING);
    // A text 20 high in a height of 50 sits at 10; one taller than the balloon starts at the top.
    _text->setY(std::max(0.0, roundHalfUp((_height - _text->height()) / 3)));
    _border->setSize(_width, _height);
}

void RemindBaloon::addedToStageHandler() {
    Baloon::addedToStageHandler();
    slideUp();
}

} // namespace qb
