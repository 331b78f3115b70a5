/*
 * Builds an outlined label and animates its dots by a timer that exists only between being added
 * to the stage and being removed.
 */
#include "features/viewers/video/preloader.h"

#include "base/timer.h"
#include "platform/display/display_event.h"
#include "platform/display/filters.h"
#include "ui/core/app_colors.h"
#include "ui/core/text_field.h"

namespace qb {
namespace {

constexpr double FONT_SIZE = 22;
constexpr Color LABEL_COLOR = AppColors::GRAY_16;
constexpr GlowFilter OUTLINE{.color = AppColors::BLACK, .alpha = 1, .blurX = 2, .blurY = 2, .strength = 1};

} // namespace

void Preloader::build() {
    setName("preloader");
    // It lies over the media, which keeps the pointer's presses.
    setMouseEnabled(false);
    setMouseChildren(false);
    _label = addChild(make<TextField>("Arial", FONT_SIZE, LABEL_COLOR));
    _label->setFilters({OUTLINE});
    _label->setText(TEXT);
    // Measured with one dot; the steps change the text without setting this size again.
    setSize(_label->width(), _label->height());
    on(DisplayEvent::ADDED_TO_STAGE, this, &Preloader::onStage);
    on(DisplayEvent::REMOVED_FROM_STAGE, this, &Preloader::offStage);
}

void Preloader::onStage() {
    // Returning to the stage starts the count over, matching the text set next.
    _dots = 1;
    _label->setText(TEXT);
    _timer = Timer::every(STEP_MS, {this, &Preloader::step});
}

void Preloader::offStage() {
    _timer = nullptr;
}

void Preloader::step() {
    // Runs 1, 2, 3, 1: 3 % 3 + 1 is 1, so the label never loses its last dot.
    _dots = _dots % MAX_DOTS + 1;
    _label->setText("Buffering" + std::string(_dots, '.'));
}

} // namespace qb
