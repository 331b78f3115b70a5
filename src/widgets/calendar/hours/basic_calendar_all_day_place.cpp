/*
 * Stacks one bar per item in rows over a line of day cells, and keeps the strip's height in step
 * with the number of rows. New tasks and redraws both go through recreateTasks(), which drops the
 * old bars, adds the rows and then calls layOutFrame(). That order matters, because the frame is
 * measured from the bars in the tools layer. A height set from outside goes straight to
 * layOutFrame(). The edit overrides turn the day under the pointer into dates.
 */
#include "widgets/calendar/hours/basic_calendar_all_day_place.h"

#include "base/lists.h"
#include "ui/core/default_sizes.h"
#include "ui/kit/qb_calendar_vertical_scroll_bar.h"
#include "widgets/calendar/common/basic_cell.h"
#include "widgets/calendar/hours/all_day_place_tool.h"

namespace qb {

namespace {

constexpr double ROW_HEIGHT = BasicCalendarTool::BASIC_HEIGHT;
/// The last row is cut to this, and a ghost is as high.
constexpr double SHORT_ROW_HEIGHT = 20;
constexpr double MIN_HEIGHT = 30;
constexpr double MAX_HEIGHT = 110;
/// The rows' window leaves this much of the strip's height free, so that days can always be selected.
constexpr double FREE_HEIGHT = 10;
constexpr double MARGIN = 2;

} // namespace

BasicCalendarAllDayPlace::BasicCalendarAllDayPlace(const DayRange& days, Ref<StyleItemVO> style, Mode mode)
    : CalendarSurface(std::move(style), mode), _days(days) {}

void BasicCalendarAllDayPlace::build() {
    CalendarSurface::build();
    for (int index = 0; index < _days.count(); ++index)
        _cells.push_back(add<BasicCell>(_days.day(index)));
    _container = add<CalendarNoScaleSprite>();
    _container->setY(MARGIN);
    // The tools layer moves into the container so that the bars scroll while the day cells stay in
    // place.
    _container->addChild(_toolsLayer);
    _scrollBar = add<QbCalendarVerticalScrollBar>(_container, Rect{0, MARGIN, 0, 0});
    _scrollBar->setWidth(DefaultSizes::SCROLL_BAR_WIDTH);
    _scrollBar->setAutoVisible(true);
    on(MouseEvent::MOUSE_DOWN, this, &BasicCalendarAllDayPlace::onMouseDown);
}

void BasicCalendarAllDayPlace::setTasks(TaskItems tasks) {
    _tasks = std::move(tasks);
    recreateTasks();
}

void BasicCalendarAllDayPlace::setCurrentHeight(double height) {
    _currentHeight = height;
    layOutFrame();
}

void BasicCalendarAllDayPlace::draw() {
    recreateTasks();
}

void BasicCalendarAllDayPlace::recreateTasks() {
    removeAllTools();
    TaskItems rows = _tasks;
    const Date firstDay = _days.day(0);
    // An item that began before the first day sorts as if it began on it: with a strip from the
    // 10th, items from the 7th and the 9th rank equal and keep their incoming order.
    std::ranges::stable_sort(rows, {}, [firstDay](const auto& item) { return std::max(item->startDate(), firstDay); });
    for (const auto& item : rows)
        addRow(item);
    layOutFrame();
}

void BasicCalendarAllDayPlace::addRow(const Ref<TaskItemVO>& item) {
    const DayRange::Span span = _days.spanOf(item->startDate(), item->endDate());
    const auto tool = make<AllDayPlaceTool>(item, style(), isWeek());
    // The number of bars already added is the row, so the third item lands at 2 * ROW_HEIGHT. The
    // bar itself is added last for that reason.
    tool->setPosition(span.first * columnWidth(), countOf(tasksTools()) * ROW_HEIGHT);
    tool->setWidth(span.count() * columnWidth());
    tool->recreateSubtools({_days.day(span.first), span.count()});
    addTool(tool);
}

void BasicCalendarAllDayPlace::layOutFrame() {
    const double lastRowTop = std::max(0, countOf(tasksTools()) - 1) * ROW_HEIGHT;
    // With no rows or one row, lastRowTop is 0 and the strip is 30 high; further rows add to that
    // up to 110, and beyond it they scroll.
    const double height = _currentHeight.value_or(std::min(MIN_HEIGHT + lastRowTop, MAX_HEIGHT));
    const bool heightChanged = std::exchange(_height, height) != height;

    for (int index = 0; index < _days.count(); ++index)
        _cells.at(index)->setBounds({index * columnWidth(), 0, columnWidth(), height});
    _container->setSize(_width, lastRowTop + SHORT_ROW_HEIGHT);
    // The invisible fill gives the container a surface between the bars, so a press there reaches
    // onMouseDown().
    _container->graphics().clear().beginFill(0, 0).drawRect(0, 0, _width, _container->height());
    _scrollBar->setX(_width + MARGIN);
    _scrollBar->setHeight(height);
    _scrollBar->setScrollRect({0, MARGIN, _width, height - FREE_HEIGHT});

    // Sent last, so that a listener reads the new height when the cells and the scroll bar already
    // fit it.
    if (heightChanged)
        dispatchEvent(Event::CHANGE);
}

void BasicCalendarAllDayPlace::onMouseDown(const MouseEvent& event) {
    if (!event.target<BasicCell>() && _container != event.target())
        return;
    if (const auto cell = cellUnderPointer())
        beginSelection(cell);
}

CellRangeSelection BasicCalendarAllDayPlace::rangeOf(Date first, Date last) const {
    return {first, lastMomentOfDay(last), true};
}

Rect BasicCalendarAllDayPlace::editArea() const {
    return {0, 0, _width, _height - FREE_HEIGHT};
}

Ref<BasicCalendarTool> BasicCalendarAllDayPlace::addGhost(const BasicCalendarTool& pressed) {
    if (!isWeek())
        return nullptr;
    const auto ghost = add<AllDayPlaceTool>(pressed.itemVO(), style(), true);
    ghost->becomeGhost(columnWidth(), SHORT_ROW_HEIGHT);
    return ghost;
}

std::optional<Date> BasicCalendarAllDayPlace::moveGhost(BasicCalendarTool& ghost, Point) {
    const auto cell = editedCell();
    if (!cell)
        return {};
    ghost.setPosition(cell->x(), _height - SHORT_ROW_HEIGHT - MARGIN);
    return atMinuteOf(cell->date(), ghost.itemVO()->startDate());
}

// An end edge dropped on the cell of the 5th yields the 6th for a timed item, but the 5th itself
// for an all-day one.
Date BasicCalendarAllDayPlace::edgeDateIn(const BasicCell& cell, const TaskItemVO& item, ItemEdge edge, Date) const {
    // An all-day item that ended at the next midnight would cover that whole day too.
    return edge == ItemEdge::START || item.allDay ? cell.date() : cell.date().plusDays(1);
}

} // namespace qb
