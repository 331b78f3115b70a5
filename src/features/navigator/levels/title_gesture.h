#pragma once

#include "base/clock.h"

namespace qb {

class DisplayObject;
class MouseEvent;

/// Tells a single tap on a level's title from a request to rename it: several quick taps, or a long press.
class TitleGesture : public Object {
public:
    static constexpr double LONG_PRESS_MS = 500;
    /// A tap takes effect once no other has followed for this long.
    static constexpr double NEXT_TAP_MS = 300;

    /// `onTap` gets the object on which the press was released.
    TitleGesture(DisplayObject& title, Callback<Ref<DisplayObject>> onTap, Callback<> onRename);

private:
    void onPress();
    void onRelease(MouseEvent& release);
    void onTapsEnded(const Ref<DisplayObject>& releasedOn);

    Callback<Ref<DisplayObject>> _onTap;
    Callback<> _onRename;
    double _pressedAt = 0;
    int _taps = 0;
    DelayedCall _timeout;
};

} // namespace qb
