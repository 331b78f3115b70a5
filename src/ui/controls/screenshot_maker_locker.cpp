#include "ui/controls/screenshot_maker_locker.h"

#include "base/numbers.h"
#include "ui/assets/busy_ring_mc.h"
#include "ui/controls/button.h"

namespace qb {

namespace {
constexpr double BUTTON_GAP = 3;
} // namespace

ScreenshotMakerLocker::ScreenshotMakerLocker(int width)
    : Locker({.width = width}), _btnSave(_cont->add<Button>("Save")) {
    const int left = toInt((width - _btnCancel->width() - _btnSave->width() - BUTTON_GAP) / 2);
    _btnSave->setPosition(left, _btnCancel->y());
    _btnCancel->setX(left + _btnSave->width() + BUTTON_GAP);
    _btnSave->on(MouseEvent::CLICK, this, [this] {
        if (isShown())
            dispatchEvent(EVENT_SAVE);
    });
}

void ScreenshotMakerLocker::enableSave() {
    _btnSave->setEnabled(true);
    _indicator->setVisible(false);
}

void ScreenshotMakerLocker::show() {
    Locker::show();
    _indicator->setVisible(true);
    _btnSave->setEnabled(false);
}

} // namespace qb
