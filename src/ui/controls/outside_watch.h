#pragma once

#include "base/callback.h"
#include "base/event.h"

namespace qb {

class DisplayObject;
class KeyboardEvent;
class MouseEvent;

/// For as long as it is held, reports clicks or presses outside a pop-up, before they go on to their target, and
/// Escape, which then closes nothing else.
class OutsideWatch : public Object {
public:
    OutsideWatch(EventName<MouseEvent> name, const Ref<DisplayObject>& popUp, Callback<> onOutside);

private:
    void check(MouseEvent& event);
    void onKeyDown(KeyboardEvent& event);

    Ref<DisplayObject> _popUp;
    Callback<> _onOutside;
};

} // namespace qb
