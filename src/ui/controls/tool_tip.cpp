/*
 * Builds a text bubble that fits its label and runs it once through fade in, wait and fade out.
 * The state moves forward only, so a second `show` or `hide` does nothing.
 */
#include "ui/controls/tool_tip.h"

#include "platform/text/plain_text_field.h"
#include "platform/tween/tween.h"
#include "ui/core/app_colors.h"
#include "ui/core/app_times.h"

#include <cmath>

namespace qb {

namespace {

constexpr double INSET = 2;
constexpr Color TIP_TEXT_COLOR = 0xAAB1B7;
constexpr DropShadowFilter SHADOW{.distance = 3, .alpha = 0.3};
constexpr GlowFilter GLOW{.color = 0x4B8FC0};

void wrapWithin(PlainTextField& text, double maxWidth) {
    text.setWordWrap(true);
    // The full width is set first, so that the text breaks into lines. The field then shrinks to
    // its longest line.
    text.setWidth(maxWidth);
    text.setWidth(std::min(maxWidth, std::ceil(text.textWidth()) + 2 * PlainTextField::GUTTER));
}

} // namespace

ToolTip::ToolTip(const std::string& label) {
    const auto background = add<Shape>();
    const auto text =
        add<PlainTextField>(TextFormat{.font = embedFont, .size = 11, .color = TIP_TEXT_COLOR}, AutoSize::LEFT);
    text->setText(label);
    if (text->width() > maxWidth)
        wrapWithin(*text, maxWidth);
    text->setPosition(INSET, INSET);

    // The area starts level with the text, so only the width needs the inset twice: a text 97.3
    // wide gives 98 + 4 = 102.
    const Rect area{0, INSET, std::ceil(text->width()) + 2 * INSET, std::ceil(text->height())};
    background->graphics().beginFill(AppColors::GRAY_4).drawRect(area);
    background->setFilters({SHADOW, GLOW});

    setCacheAsBitmap(true);
    setVisible(false);
    setMouseEnabled(false);
    setMouseChildren(false);
}

void ToolTip::show() {
    if (_state != State::NEW)
        return;
    _state = State::SHOWN;
    setVisible(true);
    setAlpha(0);
    Tween::to(this, AppTimes::FADE_SECONDS).alpha(1).ease(Ease::LINEAR);
    _hiding = delay(visibleTime, {this, &ToolTip::hide});
}

void ToolTip::hide() {
    // Hiding a tip that was not shown yet leaves it new, so it can still be shown.
    if (_state != State::SHOWN)
        return;
    _state = State::HIDDEN;
    // An early `hide` must stop the timer, and `overwrite` below replaces a fade-in that is still
    // running.
    _hiding.cancel();
    Tween::to(this, AppTimes::FADE_SECONDS)
        .alpha(0)
        .ease(Ease::LINEAR)
        .overwrite()
        .onComplete({this, &ToolTip::removeFromParent});
}

} // namespace qb
