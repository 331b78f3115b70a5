#pragma once

#include "ui/kit/no_scale_sprite.h"
#include "widgets/gantt/vo/gantt_style_item_vo.h"

#include <cmath>

namespace qb {

class PlainTextField;

/// One cell of the timeline's header: a unit of time, with its name centred. A click on it zooms to that unit.
class GanttCalendarTopPanelCell : public NoScaleSprite {
public:
    static constexpr double HEIGHT = 25;

    GanttCalendarTopPanelCell(double startDate, double endDate, const std::string& title,
                              const Ref<GanttStyleItemVO>& style);

    double startDate;
    double endDate;
    const std::string& title() const;
    void setTitle(const std::string& title);

    void update() override;
    /// Keeps the label within this span of the cell, in its own x, centred there; a label that does not fit in it is
    /// not shown. The whole cell until told otherwise.
    void setLabelSpan(double left, double right);

protected:
    void build() override;

private:
    void setOver(bool over);
    void placeLabel();

    Ref<PlainTextField> _label;
    bool _over = false;
    double _spanLeft = 0;
    double _spanRight = INFINITY;
};

} // namespace qb
