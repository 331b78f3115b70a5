/*
 * Opens and closes a list row by changing its height, with selection as the trigger. setSelected()
 * leads to fold(), which lets the subclass prepare its body, asks for the target height and then
 * slides or jumps there through setSlideHeight().
 */
#include "features/settings/folding_row.h"

#include "base/numbers.h"
#include "platform/input/mouse_event.h"
#include "platform/tween/tween.h"

#include <utility>

namespace qb {
namespace {

constexpr double FOLD_SECONDS = 0.3;

} // namespace

void FoldingRow::build() {
    ListRenderer::build();
    setSize(_width, HEADER_HEIGHT);
}

void FoldingRow::setSelected(bool selected) {
    ListRenderer::setSelected(selected);
    fold(selected);
}

void FoldingRow::fold(bool open) {
    // Selecting an open row again does nothing. The flag changes before unfolding() is called, so
    // opened() already gives the new state there.
    if (std::exchange(_opened, open) == open)
        return;
    // Must precede openHeight(), so that a body made at the first opening exists when the height
    // is asked for.
    unfolding(open);
    const double height = open ? openHeight() : HEADER_HEIGHT;
    if (!animation)
        return setSlideHeight(height);
    Tween::to(this, FOLD_SECONDS)
        .property(&FoldingRow::slideHeight, &FoldingRow::setSlideHeight, height)
        .ease(Ease::SINE_IN_OUT)
        .overwrite();
}

void FoldingRow::setSlideHeight(double height) {
    setSize(_width, roundHalfUp(height));
    // Sent at each step of a slide, so a listener can follow the row's height as it changes.
    dispatchEvent(Event::RESIZE);
}

bool FoldingRow::inHeader(const MouseEvent& event) const {
    return globalToLocal({event.stageX, event.stageY}).y < HEADER_HEIGHT;
}

void FoldingRow::draw() {
    ListRenderer::draw();
    _bg->setHeight(HEADER_HEIGHT);
    _bar->setHeight(HEADER_HEIGHT);
    _text->setY(roundHalfUp((HEADER_HEIGHT - _text->height()) / 2) - 1);
}

void FoldingRow::remove() {
    ListRenderer::remove();
    // A slide still running would go on resizing the removed row.
    Tween::killTweensOf(this);
}

} // namespace qb
