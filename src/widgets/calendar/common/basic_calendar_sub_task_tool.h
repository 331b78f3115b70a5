#pragma once

#include "widgets/calendar/basic_calendar_tool.h"

namespace qb {

/// The thin band by which a folder's bar shows one of its children. It answers the pointer as that child's own bar.
class BasicCalendarSubTaskTool : public BasicCalendarTool {
public:
    /// The child covers `span` of the folder bar's `folderDays` days.
    BasicCalendarSubTaskTool(Ref<TaskItemVO> item, Ref<StyleItemVO> style, Color color, DayRange::Span span,
                             int folderDays)
        : BasicCalendarTool(std::move(item), std::move(style), {}), _color(color), _span(span),
          _folderDays(folderDays) {}

    void fitTo(double folderWidth) {
        const double dayWidth = folderWidth / _folderDays;
        setX(_span.first * dayWidth);
        setSize(_span.count() * dayWidth, HEIGHT);
    }

protected:
    std::string caption() const override { return {}; }
    void drawBackground(Graphics& graphics) override {
        graphics.beginFill(0, 0).drawRect(0, 0, _width, _height);
        graphics.beginFill(_color).drawRect(INSET.x, INSET.y, _width - 2 * INSET.x, _height / 2);
    }

private:
    static constexpr double HEIGHT = 10;
    static constexpr Point INSET{4, 2};

    Color _color;
    DayRange::Span _span;
    int _folderDays;
};

} // namespace qb
