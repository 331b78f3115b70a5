#pragma once

#include "base/date.h"
#include "ui/controls/i_selectable.h"
#include "ui/core/container.h"

namespace qb {

class TextField;

/// One day of a month sheet. While it is marked it takes no clicks.
class CalendarCellRenderer : public Container, public ISelectable {
public:
    CalendarCellRenderer();

    Date date() const { return _date; }
    void setDate(Date date);
    bool selected() const override { return _selected; }
    void setSelected(bool selected) override;

protected:
    void draw() override;

private:
    void setHovered(bool hovered);

    Ref<TextField> _number;
    Date _date;
    bool _selected = false;
    bool _hovered = false;
};

} // namespace qb
