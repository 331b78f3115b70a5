/*
 * Sorts presses on a title into a single tap or a rename. A press notes the time, its release
 * either ends a long press or counts a tap, and a timer gives the verdict once the taps stop.
 */
#include "features/navigator/levels/title_gesture.h"

#include "platform/display/stage.h"

namespace qb {

TitleGesture::TitleGesture(DisplayObject& title, Callback<Ref<DisplayObject>> onTap, Callback<> onRename)
    : _onTap(std::move(onTap)), _onRename(std::move(onRename)) {
    title.on(MouseEvent::MOUSE_DOWN, this, &TitleGesture::onPress);
}

void TitleGesture::onPress() {
    _pressedAt = Clock::elapsed();
    // Listening on the stage catches a release outside the title as well.
    Stage::instance().on(MouseEvent::MOUSE_UP, this, &TitleGesture::onRelease);
}

void TitleGesture::onRelease(MouseEvent& release) {
    Stage::instance().off(MouseEvent::MOUSE_UP, this);
    if (Clock::elapsed() - _pressedAt >= LONG_PRESS_MS)
        return _onRename();
    ++_taps;
    _timeout.cancel();
    const Ref<DisplayObject> releasedOn = release.target<DisplayObject>();
    // Each counted tap restarts the wait: taps released at 0 and 200 ms are judged at 500 ms, as a
    // rename.
    _timeout = delay(NEXT_TAP_MS, {this, [this, releasedOn] { onTapsEnded(releasedOn); }});
}

void TitleGesture::onTapsEnded(const Ref<DisplayObject>& releasedOn) {
    if (std::exchange(_taps, 0) > 1)
        _onRename();
    else
        _onTap(releasedOn);
}

} // namespace qb
