#include "ui/controls/outside_watch.h"

#include "platform/display/stage.h"
#include "platform/input/mouse_event.h"

namespace qb {

OutsideWatch::OutsideWatch(EventName<MouseEvent> name, const Ref<DisplayObject>& popUp, Callback<> onOutside)
    : _popUp(popUp), _onOutside(std::move(onOutside)) {
    Stage::instance().on(name, this, &OutsideWatch::check, CAPTURE);
    // What hits the bare stage has no capture phase.
    Stage::instance().on(name, this, [this](MouseEvent& event) {
        if (event.eventPhase() == EventPhase::AT_TARGET)
            check(event);
    });
}

void OutsideWatch::check(MouseEvent& event) {
    if (!_popUp->contains(event.target<DisplayObject>()))
        _onOutside();
}

} // namespace qb
