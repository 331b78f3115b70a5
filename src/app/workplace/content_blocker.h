#pragma once

#include "base/value.h"
#include "ui/core/container.h"

namespace qb {

class GestureEvent;
class KeyboardEvent;
class OperatingMenu;

/// Keeps the tabs, the navigator and the keyboard out of reach while a conference leader drives; only a note that its
/// board lets the user write still takes his keys. It is invisible, lies at the stage's origin, and is given the
/// workplace's height.
class ContentBlocker : public Container {
public:
    explicit ContentBlocker(const Ref<OperatingMenu>& column);

protected:
    void draw() override;

private:
    void onFullScreen(const Value& change);
    void onSwipe(const GestureEvent& swipe);
    void onClick();
    void onKey(KeyboardEvent& event);

    Weak<OperatingMenu> _column;
    bool _swiped = false;
};

} // namespace qb
