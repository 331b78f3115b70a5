/*
 * Shows one marker at a row's right end, either a toggle picture or a check box, and keeps it in
 * step with the row's selection. show replaces the old marker, and place is called on each layout
 * to align it and to learn how much room the caption has.
 */
#include "features/messenger/rows/row_marker.h"

#include "base/numbers.h"
#include "platform/tween/tween.h"
#include "ui/controls/checkbox.h"
#include "ui/controls/toggle_icon_button.h"
#include "ui/core/app_colors.h"
#include "ui/core/container.h"

namespace qb {
namespace {

constexpr double MARGIN = 5;
constexpr double PULSE_SECONDS = 0.5;
constexpr GlowFilter PULSE{.color = AppColors::ACCENT, .alpha = 0.9, .blurX = 10, .blurY = 10, .strength = 2};
// Same colour and strength as PULSE with no alpha or blur, so the glow fades out before the filter
// is taken off.
constexpr GlowFilter NO_GLOW{.color = AppColors::ACCENT, .alpha = 0, .blurX = 0, .blurY = 0, .strength = 2};

// Glows up and down once, then calls itself with one less: times = 2 gives two rounds of one
// second each. The callbacks hold a reference to the marker, so it outlives the row's own
// reference while they are pending.
void pulse(const Ref<DisplayObject>& marker, int times) {
    if (times == 0)
        return;
    Tween::to(marker, PULSE_SECONDS).filter(PULSE).ease(Ease::LINEAR).onComplete([marker, times] {
        Tween::to(marker, PULSE_SECONDS).filterThenRemove(NO_GLOW).ease(Ease::LINEAR).onComplete([marker, times] {
            pulse(marker, times - 1);
        });
    });
}

} // namespace

void RowMarker::show(Container& row, const Kind& kind, bool selected) {
    remove();
    // Remembers which type _marker really has; setSelected picks its cast by this flag, so the two
    // must change together.
    _checkBox = !kind;
    if (kind) {
        const auto toggle = make<ToggleIconButton>(*kind->up, *kind->down);
        toggle->useGlow = false;
        // Neither kind of marker takes the mouse itself; its state comes from setSelected.
        toggle->setMouseEnabled(false);
        toggle->setMouseChildren(false);
        _marker = toggle;
        pulse(_marker, 2);
    } else {
        const auto box = make<Checkbox>();
        box->setMouseEnabled(false);
        box->setMouseChildren(false);
        _marker = box;
    }
    row.addChild(_marker);
    setSelected(selected);
}

void RowMarker::remove() {
    if (const auto marker = std::exchange(_marker, nullptr)) {
        // Ends the pulse, which would otherwise go on for a marker that is no longer shown.
        Tween::killTweensOf(marker);
        marker->removeFromParent();
    }
}

void RowMarker::setSelected(bool selected) {
    if (!_marker)
        return;
    if (_checkBox)
        _marker.as<Checkbox>()->setSelected(selected);
    else
        _marker.as<ToggleIconButton>()->setToggled(selected);
}

// Moves the marker although the method is const, as only the pointed-to object changes. In a row
// 200 wide a marker of 16 goes to 200 - 5 - 16 = 179, which is also returned; without a marker the
// whole width is free.
double RowMarker::place(double rowWidth, double height) const {
    if (!_marker)
        return rowWidth;
    const double x = rowWidth - MARGIN - _marker->width();
    _marker->setPosition(x, roundHalfUp((height - _marker->height()) / 2));
    return x;
}

} // namespace qb
