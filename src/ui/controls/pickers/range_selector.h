#pragma once

#include "base/date.h"
#include "ui/core/container.h"

namespace qb {

class Calendar;

/// The pop-up in which the user picks a period of days. It ends with `Event::SELECT` or `Event::CANCEL`.
class RangeSelector : public Container {
public:
    struct Range {
        Date from;
        Date to;
    };

    /// How far left of the given point `show` puts the panel.
    static constexpr double LEFT_OFFSET = 150;

    RangeSelector();

    /// As last confirmed; `from` is never a later day than `to`.
    const Range& range() const { return _range; }
    bool showed() const { return _showed; }

    void show(Point position);
    /// Shows it in the middle of the stage.
    void showCentred();
    /// Forgets the days that were picked but not confirmed.
    void hide();
    /// Confirms, as "OK" does.
    void update();

protected:
    void draw() override;

private:
    Ref<Calendar> addPicker(const std::string& caption, double x);
    void cancel();

    Ref<Calendar> _from;
    Ref<Calendar> _to;
    Range _range{Date::now(), Date::now()};
    bool _showed = false;
};

} // namespace qb
