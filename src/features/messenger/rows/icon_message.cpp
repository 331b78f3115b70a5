/*
 * Blinks a small picture for as long as the sprite is on the stage. Arrival creates the picture
 * and starts fadeIn, which schedules fadeOut, whose completion calls fadeIn again. Leaving the
 * stage breaks the loop and drops the picture, so a later arrival starts afresh.
 */
#include "features/messenger/rows/icon_message.h"

#include "platform/display/display_event.h"
#include "platform/display/icon_image.h"
#include "platform/tween/tween.h"
#include "ui/assets/icon_assets.h"
#include "ui/core/app_times.h"

namespace qb {
namespace {

// Counted from the start of the fade-in, so it includes the time that fade takes.
constexpr double FADE_OUT_AFTER_MS = 800;

} // namespace

IconMessage::IconMessage() {
    setMouseEnabled(false);
    on(DisplayEvent::ADDED_TO_STAGE, this, &IconMessage::onAdded);
    on(DisplayEvent::REMOVED_FROM_STAGE, this, &IconMessage::onRemoved);
}

void IconMessage::onAdded() {
    if (_picture)
        return;
    _picture = add<IconImage>(IconAssets::NEW_MESSAGE_ICON);
    _picture->setWidth(WIDTH);
    _picture->setHeight(HEIGHT);
    fadeIn();
}

void IconMessage::onRemoved() {
    // The loop waits either on this delay or on a tween, so both are stopped; with _picture
    // already null, a late callback does nothing.
    _cycle.cancel();
    if (const auto picture = std::exchange(_picture, nullptr)) {
        Tween::killTweensOf(picture);
        removeChild(picture);
    }
}

void IconMessage::fadeIn() {
    _picture->setAlpha(0);
    Tween::to(_picture, AppTimes::FADE_SECONDS).alpha(1).ease(Ease::LINEAR);
    _cycle = delay(FADE_OUT_AFTER_MS, {this, &IconMessage::fadeOut});
}

void IconMessage::fadeOut() {
    if (!_picture)
        return;
    Tween::to(_picture, AppTimes::FADE_SECONDS).alpha(0).ease(Ease::LINEAR).onComplete([this] {
        if (_picture)
            fadeIn();
    });
}

} // namespace qb
