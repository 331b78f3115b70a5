#pragma once

#include "base/ref.h"

namespace qb {

class LiveMessenger;
class ModulesTabulator;
class OperatingMenu;
class TimeView;

/// How far the user has scrolled the calendar's hour grids, in pixels; 0 when nothing is remembered.
struct UIStateInfo {
    int day_calendar_scroll_state = 0;
    int week_calendar_scroll_state = 0;
};

/// How features reach the parts of the signed-in user's screen. Each part is empty until the workplace has built it.
/// The navigator itself is `DataMenu::current()`.
class Workplace {
public:
    /// Null between sessions.
    static Workplace* current() { return _current; }

    virtual Ref<OperatingMenu> operatingMenu() const = 0;
    virtual Ref<ModulesTabulator> tabulator() const = 0;
    virtual Ref<LiveMessenger> liveMessenger() const = 0;
    virtual Ref<TimeView> timeViewLocal() const = 0;
    /// Whether the messenger column is on the screen; it is left out when the channel failed at sign-in.
    virtual bool showsMessenger() const { return true; }
    /// Opens the USERS tab of the messenger's contact list, when the list has one.
    virtual void openContactUsers() = 0;

    UIStateInfo uiStateInfo;

protected:
    Workplace() { _current = this; }
    ~Workplace() { resign(); }

    /// Stops being the current workplace.
    void resign() {
        if (_current == this)
            _current = nullptr;
    }

private:
    static inline Workplace* _current = nullptr;
};

} // namespace qb
