/*
 * Fades a short notice in when it reaches the stage and out again after a delay or a click. Being
 * added to the stage starts both the fade and the timer, and both ways out meet in `hide`, which
 * takes the balloon off once it is transparent. The removal handler then puts timer, mouse and
 * alpha back, so that the same object can be added again. Subclasses choose the place and the
 * slide through the protected helpers.
 */
#include "ui/windows/baloon.h"

#include "base/numbers.h"
#include "platform/display/stage.h"
#include "platform/tween/tween.h"
#include "ui/assets/baloon_border.h"
#include "ui/core/app_times.h"
#include "ui/windows/frame_shadow.h"
#include "ui/windows/pop_up_manager.h"

namespace qb {

namespace {
constexpr double NATURAL_WIDTH = 200;
constexpr double SLIDE_SECONDS = 0.4;
/// So that its rim and halo show whole.
constexpr double LEFT_MARGIN = FRAME_SHADOW.blurX / 2;
} // namespace

Baloon::Baloon(const RichText& label, double delay)
    : _border(add<BaloonBorder>()), _text(add<TextField>(AppFontNames::ARIAL, 11, AppColors::GRAY_8)),
      _timer(make<Timer>(delay, 1)) {
    _border->setFilters({FRAME_SHADOW});
    _text->setWordWrap(true);
    _text->setTextAlign(TextAlign::CENTER);
    _text->setHtmlText(label);
    _text->setX(PADDING);
    _text->setMouseEnabled(false);
    setAlpha(0);

    _timer->on(TimerEvent::TIMER, this, &Baloon::hide);
    on(MouseEvent::CLICK, this, &Baloon::clickHandler);
    on(DisplayEvent::ADDED_TO_STAGE, this, &Baloon::addedToStageHandler);
    on(DisplayEvent::REMOVED_FROM_STAGE, this, &Baloon::removedFromStageHandler);
}

void Baloon::build() {
    Container::build();
    // The height of zero is a floor for `draw` to raise: a text 28 high makes it 38, with 5 of
    // padding above and below.
    setSize(NATURAL_WIDTH, 0);
}

void Baloon::hide() {
    // Comes first, so that neither a further click nor the timer starts a second fade while this
    // one runs.
    stopListening();
    Tween::to(this, AppTimes::FADE_SECONDS).alpha(0).ease(Ease::LINEAR).onComplete({this, &Baloon::removeFromParent});
}

void Baloon::draw() {
    _text->setWidth(_width - _text->x() - PADDING);
    const double textHeight = roundHalfUp(_text->height());
    // Only ever raises the height. At 50 a text 28 high leaves it alone and is centred at y 11.
    _height = std::max(_height, textHeight + 2 * PADDING);
    _border->setSize(_width, _height);
    _text->setY(roundHalfUp((_height - textHeight) / 2));
}

void Baloon::addedToStageHandler() {
    Tween::to(this, AppTimes::FADE_SECONDS).alpha(1).ease(Ease::LINEAR);
    _timer->restart();
}

void Baloon::removedFromStageHandler() {
    // A fade out cut short by an early removal would otherwise run on, and its completion could
    // take the balloon off again after it was added anew.
    Tween::killTweensOf(this);
    _timer->reset();
    setMouseEnabled(true);
    setMouseChildren(true);
    setAlpha(0);
}

void Baloon::clickHandler() {
    hide();
}

void Baloon::stopListening() {
    _timer->stop();
    setMouseEnabled(false);
    setMouseChildren(false);
}

void Baloon::showBelowStage() {
    // The position goes first, because joining the stage runs the handler from which a subclass
    // may start its slide.
    moveBelowStage();
    PopUpManager::showPopUp(this);
}

// All come in at one place, so that a later balloon covers an earlier one rather than leave its rim beside it.
void Baloon::moveBelowStage() {
    setPosition(LEFT_MARGIN, Stage::instance().stageHeight());
}

void Baloon::slideUp() {
    Tween::to(this, SLIDE_SECONDS).y(restingY()).ease(Ease::SINE_OUT);
}

void Baloon::slideUp(bool replacesAnother) {
    if (!replacesAnother)
        return slideUp();
    // Ends the fade in that joining the stage began, which would go on writing the alpha set
    // below.
    Tween::killTweensOf(this);
    setY(restingY());
    setAlpha(1);
}

double Baloon::restingY() const {
    return Stage::instance().stageHeight() - _height;
}

} // namespace qb
