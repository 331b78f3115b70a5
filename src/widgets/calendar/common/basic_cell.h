#pragma once

#include "base/date.h"
#include "ui/kit/calendar_no_scale_sprite.h"
#include "widgets/calendar/common/click_counter.h"
#include "widgets/calendar/common/pointer_press.h"

namespace qb {

/// An hour or a day of a view, which the user can select.
class BasicCell : public CalendarNoScaleSprite {
public:
    static constexpr EventName<> LONG_PRESS{"longPress"};
    static constexpr EventName<> DOUBLE_CLICK{"doubleClick"};

    static constexpr Color COLOR_LINE_DEFAULT = 0x595F68;
    static constexpr Color COLOR_LINE_BRIGHT = 0x898F98;
    static constexpr Color COLOR_FILL_SELECTED = 0x294C7A;
    static constexpr Color COLOR_TODAY = 0x5F96E7;

    explicit BasicCell(Date date) : _date(date) {}

    /// The start of its hour or day.
    Date date() const { return _date; }
    bool selected() const { return _selected; }
    void setSelected(bool selected);
    bool isToday() const { return _isToday; }
    /// Today's cell rises above its neighbours, which would cover its border.
    void setToday(bool today);
    void setBounds(const Rect& bounds);

    void draw() override;

protected:
    void build() override;
    /// Starts the drawing anew with the cell's fill and border.
    Graphics& drawGround(Color fill, Color line, double thickness = 1);

private:
    void onRelease(const MouseEvent& event);
    void onClicks(int clicks);

    Date _date;
    bool _selected = false;
    bool _isToday = false;
    std::optional<PointerPress> _press;
    ClickCounter _clicks{{this, &BasicCell::onClicks}};
};

} // namespace qb
