/*
 * Dims the whole stage and shows a message box in its middle, with an optional busy ring, progress
 * bar and Cancel button. The constructor stacks the parts from the top down and fixes the height
 * of the box. `show` fades the locker in on the window manager's layer and follows stage resizes;
 * `hide` fades it out, and only the end of that fade takes it off and stops the listening.
 */
#include "ui/controls/locker.h"

#include "base/numbers.h"
#include "platform/display/stage.h"
#include "platform/tween/tween.h"
#include "ui/assets/busy_ring_mc.h"
#include "ui/assets/window_border.h"
#include "ui/controls/button.h"
#include "ui/core/app_colors.h"
#include "ui/core/app_times.h"
#include "ui/core/rectangle_shape.h"
#include "ui/windows/window_manager.h"

namespace qb {

namespace {
constexpr double DIMMER_ALPHA = 0.7;
constexpr double RING_SIZE = 15;
constexpr double MESSAGE_Y = 32;
constexpr double MESSAGE_TO_BAR = 25;
constexpr double BAR_HEIGHT = 3;
constexpr double CANCEL_WIDENING = 5;
constexpr Color MESSAGE_COLOR = 0x84898E;
constexpr Color TRACK_COLOR = 0x313336;
} // namespace

Locker::Locker(const LockerOptions& options)
    : _lockBg(add<Sprite>()), _cont(add<Sprite>()), _bg(_cont->add<WindowBorder>()),
      _indicator(_cont->add<BusyRingMc>(RING_SIZE)),
      _txt(_cont->add<TextField>(AppFontNames::ARIAL, 11, MESSAGE_COLOR)) {
    // Must come before `setMessage`, which centres the text on this width.
    _bg->setWidth(options.width);
    _indicator->stop();
    _indicator->setPosition(toInt((options.width - RING_SIZE) / 2), PADDING + 5);
    _indicator->setVisible(options.showIndicator);
    _txt->setY(options.showIndicator ? MESSAGE_Y : PADDING);
    setMessage(options.message);

    // The lowest edge so far, from which the next part and finally the box height are measured.
    // With the ring shown the message is at 32, so the bar starts at 57 and this becomes 60. The
    // bar is placed from the top of the message, whatever its height.
    double bottom = _txt->y() + toInt(_txt->height());
    if (options.showProgressBar) {
        addProgressBar(_txt->y() + MESSAGE_TO_BAR);
        bottom = _bar->y() + BAR_HEIGHT;
    }
    if (options.showCancelButton) {
        addCancelButton(bottom + 2 * PADDING);
        bottom = _btnCancel->y() + _btnCancel->height();
    }
    _bg->setHeight(bottom + PADDING);
    _cont->setClipRect(Rect{0, 0, _bg->width(), _bg->height()});
    // Starts transparent, so that the first `show` has something to fade from.
    setAlpha(0);
    // Tab goes round its buttons alone, as the pointer reaches nothing beneath.
    setTabGroup(true);
    setTabBarrier(true);
}

void Locker::addProgressBar(double y) {
    _bar = _cont->add<RectangleShape>(TRACK_COLOR);
    _barProgress = _cont->add<RectangleShape>(AppColors::LIGHT_BLUE);
    for (const auto& part : {_bar, _barProgress}) {
        part->setPosition(2 * PADDING, y);
        part->setHeight(BAR_HEIGHT);
    }
    _bar->setWidth(_bg->width() - 4 * PADDING);
    _barProgress->setWidth(0);
}

void Locker::addCancelButton(double y) {
    _btnCancel = _cont->add<Button>("Cancel");
    _btnCancel->setPosition(toInt((_bg->width() - _btnCancel->width()) / 2), y);
    _btnCancel->setWidth(_btnCancel->width() + CANCEL_WIDENING);
    _btnCancel->on(MouseEvent::CLICK, this, [this] {
        // The button is still on screen while the locker fades out, and a click then must not
        // cancel anything.
        if (_shown)
            dispatchEvent(Event::CANCEL);
    });
}

RichText Locker::message() const {
    return _txt->htmlText();
}

// Only centres the new text across the box; the box height and the parts below stay as the
// constructor left them.
void Locker::setMessage(const RichText& message) {
    _txt->setHtmlText(message);
    _txt->setX(toInt((_bg->width() - _txt->width()) / 2));
}

// Without a progress bar the call changes nothing. Shares outside 0 to 1 are clamped, and the
// width is cut to whole pixels: 0.333 of a bar of 240 is 79.92, drawn as 79.
void Locker::setProgress(double share) {
    if (!_bar)
        return;
    _progress = clamped(share, 0, 1);
    _barProgress->setWidth(toInt(roundHalfUp(_bar->width()) * _progress));
}

void Locker::show() {
    _shown = true;
    // Overwrites a fade-out that may still be running, whose completion would otherwise detach the
    // locker just shown.
    Tween::to(this, AppTimes::FADE_SECONDS).alpha(1).ease(Ease::LINEAR).overwrite();
    fitToStage();
    Stage::instance().on(Event::RESIZE, this, &Locker::fitToStage);
    _indicator->play();
    WindowManager::layer()->addChild(this);
}

void Locker::hide() {
    _shown = false;
    Tween::to(this, AppTimes::FADE_SECONDS).alpha(0).ease(Ease::LINEAR).overwrite().onComplete({this, &Locker::detach});
}

void Locker::fitToStage() {
    const Rect stage = Stage::instance().stageRect();
    // The old dimmer is cleared first, since a second translucent layer over it would darken the
    // stage further with each resize.
    _lockBg->graphics().clear().beginFill(AppColors::BLACK, DIMMER_ALPHA).drawRect(stage);
    _cont->setPosition(toInt((stage.width - _bg->width()) / 2), toInt((stage.height - _bg->height()) / 2));
}

void Locker::detach() {
    Stage::instance().off(Event::RESIZE, this, &Locker::fitToStage);
    _indicator->stop();
    removeFromParent();
}

} // namespace qb
