/*
 * Splits the valid tasks between the all-day strip and the hour grid, and lays out, scrolls and
 * edits the grid. build() creates the parts, draw() sizes them, and recreateTasks() refills both
 * places with bars. The strip's height decides where the grid's viewport begins, so a change of it
 * leads back to layOutViewport(). Scrolling means moving _cellsContainer, whose y is also what the
 * host remembers. A timer refreshes _currentDate, from which the today marks and the line of the
 * present are derived.
 */
#include "widgets/calendar/hours/hour_grid_calendar.h"

#include "base/lists.h"
#include "base/numbers.h"
#include "base/timer.h"
#include "platform/system/platform.h"
#include "ui/core/default_sizes.h"
#include "ui/core/text_field.h"
#include "ui/kit/qb_calendar_vertical_scroll_bar.h"
#include "widgets/calendar/hours/basic_calendar_all_day_place.h"
#include "widgets/calendar/hours/basic_top_panel.h"
#include "widgets/calendar/hours/hour_cell.h"
#include "widgets/calendar/hours/hour_scale.h"
#include "widgets/calendar/hours/hour_task_tool.h"
#include "widgets/calendar/hours/overlap_layout.h"
#include "widgets/calendar/i_calendar_host.h"
#include "widgets/calendar/task_event.h"

namespace qb {

namespace {

using namespace hour_scale;

constexpr double RIGHT_MARGIN = DefaultSizes::SCROLL_BAR_WIDTH + 2;
constexpr double GAP_UNDER_STRIP = 5;
constexpr double FULL_STRIP_MARGIN = 10;
constexpr Color HINT_COLOR = 0x242526;
constexpr double NOW_LINE_HEIGHT = 2;
constexpr double NOW_INTERVAL = 15 * MS_PER_SECOND;

constexpr double AUTO_SCROLL_STEP = 10;
constexpr double AUTO_SCROLL_TOP_ZONE = 15;
constexpr double AUTO_SCROLL_BOTTOM_ZONE = 70;
constexpr double AUTO_SCROLL_REACH = 2 * CELL_HEIGHT;

// An item from 23:00 to 01:00 touches two dates and so goes to the strip, even though it is not
// marked as all-day.
bool isAllDayTask(const TaskItemVO& item) {
    return item.allDay || !item.startDate().sameDay(item.endDate());
}

/// A bar is at least an hour high, so that its text and its handles fit.
Rect heightAndYOf(const Ref<TaskItemVO>& item) {
    // An item from 9:00 to 9:15 gets y = 9 * 40 = 360 and a height of 40 instead of 10. Overlaps
    // are computed from this enlarged height.
    const double top = yOf(item->startDate());
    return {.y = top, .height = std::max(yOf(item->endDate()) - top, CELL_HEIGHT)};
}

/// The line that marks the present moves in steps of a quarter hour.
double nowLineY(Date now) {
    const double seconds = now.seconds() * MS_PER_SECOND + now.milliseconds();
    return yOf(now) + heightOfMinutes(seconds / MS_PER_MINUTE - now.minutes() % MINUTES_IN_QUARTER);
}

} // namespace

HourGridCalendar::HourGridCalendar(const CalendarSetup& setup, const DayRange& days, Look look)
    : BasicCalendar(setup), _days(days), _look(std::move(look)) {}

void HourGridCalendar::build() {
    BasicCalendar::build();
    const double headingX = _look.showTimeList ? LABELS_WIDTH : 0;
    _topPanel = addChild(makeTopPanel());
    _topPanel->setX(headingX);
    _allDayPlace = add<BasicCalendarAllDayPlace>(_days, style(), mode());
    _allDayPlace->setPosition(headingX, BasicTopPanel::HEIGHT);
    // The handler uses the scroll bar, so the strip must not change its height before
    // buildScrollBar() has run.
    _allDayPlace->on(Event::CHANGE, this, &HourGridCalendar::layOutViewport);
    // An item that was edited in the strip may now belong to the grid.
    _allDayPlace->on(TaskEvent::TASK_CHANGE, this, &HourGridCalendar::recreateTasks);
    buildGrid();
    buildScrollBar();
    _currentPlaceTextField = addHint("PROJECTS", 32);
    _createProjectTextField = addHint("Click or tap to create a Project. Calendar events are within Projects.", 22);
    markToday();
    _currentDateLineTimer = Timer::every(NOW_INTERVAL, {this, &HourGridCalendar::updateCurrentDateLineByTimer});
}

void HourGridCalendar::buildGrid() {
    _cellsContainer = add<CalendarNoScaleSprite>(1, DAY_HEIGHT);
    _cellsContainer->setVisible(_look.showTimeList);
    _leftPanel = _cellsContainer->add<HourLabels>(_look.labels, style()->dayFirst());
    const auto layer = _cellsContainer->add<Sprite>();
    // Cells are stored day by day, so a cell's index is day * HOURS + hour. layOutCells() and the
    // day view's label handler rely on this order.
    for (int day = 0; day < _days.count(); ++day)
        for (int hour = 0; hour < HOURS; ++hour)
            addHourCell(*layer, _days.day(day).setHours(hour));
    _cellsContainer->addChild(_toolsLayer);
    // Added after the bars, the line is drawn over them; with its mouse input off, a bar beneath
    // it can still be pressed.
    _currentDateLine = _cellsContainer->add<Shape>();
    _currentDateLine->setMouseEnabled(false);
}

void HourGridCalendar::addHourCell(Sprite& layer, Date hour) {
    _cells.push_back(layer.add<HourCell>(hour, _look.halfHourAlpha));
    BasicCell* cell = _cells.back().get();
    cell->on(MouseEvent::MOUSE_DOWN, this, [this, cell] {
        // A finger on the grid scrolls it.
        if (!Platform::isMobile())
            beginSelection(cell);
    });
    // Either gesture selects just this hour. On mobile they are the cell's only way to select,
    // since a plain press is ignored there.
    for (const auto& press : {BasicCell::DOUBLE_CLICK, BasicCell::LONG_PRESS})
        cell->on(press, this, [this, cell] { endSelection(*cell, *cell); });
}

void HourGridCalendar::buildScrollBar() {
    _scrollBar = add<QbCalendarVerticalScrollBar>(_cellsContainer, Rect{});
    _scrollBar->setWidth(DefaultSizes::SCROLL_BAR_WIDTH);
    _scrollBar->on(CalendarVerticalScrollBar::SCROLL_BAR_EVENT, this, [this] {
        // Stored per calendar type and read back by draw(). Without a host no position is kept.
        if (const auto& host = style()->host)
            host->setScrollState(_look.type, toInt(_cellsContainer->y()));
    });
}

Ref<PlainTextField> HourGridCalendar::addHint(const std::string& text, double size) {
    const auto hint = add<TextField>(AppFontNames::ARIAL, size, HINT_COLOR);
    hint->setText(text);
    hint->setMouseEnabled(false);
    return hint;
}

void HourGridCalendar::kill() {
    // Stopped first, so that no tick reaches a calendar that is being taken down.
    _currentDateLineTimer->stop();
    _allDayPlace->kill();
    BasicCalendar::kill();
}

// Layout

double HourGridCalendar::dayWidth() const {
    return _topPanel->width() / _days.count();
}

double HourGridCalendar::columnX(int day) const {
    return LABELS_WIDTH + day * dayWidth();
}

// The order counts. dayWidth() is taken from the heading, so that is sized first; the tasks decide
// the strip's height, so they come before the viewport; scrolling needs the finished viewport.
void HourGridCalendar::draw() {
    _topPanel->setWidth(_width - RIGHT_MARGIN - _topPanel->x());
    _allDayPlace->setWidth(_topPanel->width());
    // Without the hour grid the strip fills the view: a height of 600 leaves it 590.
    if (!_look.showTimeList)
        _allDayPlace->setCurrentHeight(_height - FULL_STRIP_MARGIN);
    layOutCells();
    recreateTasks();
    layOutViewport();
    layOutHints();
    updateCurrentDateLine();

    // A remembered position of 0 counts as none, and the view then goes to the present time.
    const int remembered = style()->host ? style()->host->scrollState(_look.type) : 0;
    if (remembered != 0)
        scrollTo(remembered);
    else
        setCurrentDatePosition();
}

void HourGridCalendar::layOutCells() {
    _cellsContainer->setWidth(_width - RIGHT_MARGIN);
    // Index 30 is day 1, hour 6: the second column, at y = 240.
    for (int index = 0; index < countOf(_cells); ++index)
        _cells[index]->setBounds({columnX(index / HOURS), index % HOURS * CELL_HEIGHT, dayWidth(), CELL_HEIGHT});
    _currentDateLine->graphics()
        .clear()
        .beginFill(AppColors::ACCENT)
        .drawRect(LABELS_WIDTH, 0, _topPanel->width(), NOW_LINE_HEIGHT);
}

void HourGridCalendar::layOutViewport() {
    const double top = _allDayPlace->y() + _allDayPlace->height() + GAP_UNDER_STRIP;
    // A strip taller than the view would make the height negative, so it stops at 0.
    const Rect viewport{0, top, _width - DefaultSizes::SCROLL_BAR_WIDTH, std::max(0.0, _height - top)};
    _scrollBar->setPosition(viewport.right(), top);
    _scrollBar->setHeight(viewport.height);
    _scrollBar->setScrollRect(viewport);
    // The bar is needed only when the grid is shown and its 960 units do not fit the viewport.
    const bool scrolls = _look.showTimeList && viewport.height < DAY_HEIGHT;
    if (_scrollBar->visible() == scrolls)
        return;
    _scrollBar->setVisible(scrolls);
    _scrollBar->setEnabled(scrolls);
}

void HourGridCalendar::layOutHints() {
    PlainTextField& place = *_currentPlaceTextField;
    PlainTextField& advice = *_createProjectTextField;
    place.setPosition((_width - place.width()) / 2 + 1, _height - place.height() + 2);
    advice.setPosition((_width - advice.width()) / 2, (_height - advice.height()) / 2);
    const bool shown = style()->host && style()->host->showsProjectsHint();
    place.setVisible(shown);
    advice.setVisible(shown);
}

// Bars

void HourGridCalendar::recreateTasks() {
    removeAllTools();
    TaskItems allDay;
    // One list per column. A timed item begins and ends on the same date, so the first day of its
    // span is its only column.
    std::vector<TaskItems> timed(_days.count());
    for (const auto& item : getValidTasks(_days)) {
        if (isAllDayTask(*item))
            allDay.push_back(item);
        else
            timed.at(_days.spanOf(item->startDate(), item->endDate()).first).push_back(item);
    }
    _allDayPlace->setTasks(std::move(allDay));
    for (int day = 0; day < _days.count(); ++day)
        drawTasksToContainer(timed[day], day);
}

void HourGridCalendar::drawTasksToContainer(const TaskItems& items, int day) {
    // places[i] belongs to items[i]. layOutOverlaps() fills in x and width without reordering the
    // list.
    std::vector<Rect> places = mapped(items, heightAndYOf);
    layOutOverlaps(places, columnX(day), dayWidth());
    for (std::size_t index = 0; index < items.size(); ++index) {
        const auto tool = makeTool(items[index]);
        tool->setPosition(places[index].x, places[index].y);
        tool->setSize(places[index].width, places[index].height);
        addTool(tool);
    }
}

Ref<BasicCalendarTool> HourGridCalendar::makeTool(const Ref<TaskItemVO>& item) const {
    return make<HourTaskTool>(item, style(), _look.taskTitle, _look.taskDescription);
}

Ref<BasicCalendarTool> HourGridCalendar::addGhost(const BasicCalendarTool& pressed) {
    const auto ghost = _cellsContainer->addChild(makeTool(pressed.itemVO()));
    // The ghost spans a whole column, even if the pressed bar shared its column with others.
    ghost->becomeGhost(dayWidth(), pressed.height());
    return ghost;
}

std::optional<Date> HourGridCalendar::moveGhost(BasicCalendarTool& ghost, Point grip) {
    // Rounding down keeps the label column out of day 0: with columns 100 wide, a pointer at x =
    // 40 gives floor(-0.1) = -1 and so no date. In a single-day view the pointer's x is ignored.
    const int day = _days.count() == 1 ? 0 : toInt(std::floor((_cellsContainer->mouseX() - LABELS_WIDTH) / dayWidth()));
    if (day < 0 || day >= _days.count())
        return {};
    ghost.setPosition(columnX(day), std::max(0.0, _cellsContainer->mouseY() + grip.y));
    scrollNearEdges(ghost);
    return snappedTime(_days.day(day), ghost.y());
}

// The pointer's quarter within the cell is rounded down: at y = 27 in the 14:00 cell, floor(27 /
// 10) = 2 quarters, which gives 14:30.
Date HourGridCalendar::edgeDateIn(const BasicCell& cell, const TaskItemVO&, ItemEdge, Date) const {
    return cell.date().plus(std::floor(cell.mouseY() / QUARTER_HEIGHT) * MINUTES_IN_QUARTER * MS_PER_MINUTE);
}

// Scrolling

void HourGridCalendar::scrollTo(double gridTop) {
    _cellsContainer->setY(gridTop);
    _scrollBar->update();
}

void HourGridCalendar::setCurrentDatePosition() {
    const double shownHeight = _height - _topPanel->height() - _allDayPlace->height();
    // With 500 shown and the time at 15:00, the grid's y becomes 250 - 600 = -350.
    scrollTo(shownHeight / 2 - yOf(_currentDate));
    // An hour's line tops the grid at rest, so that the label of the first hour shown is not cut under the strip.
    const double viewTop = _scrollBar->scrollRect().y;
    // Continuing with viewTop = 65: floor(415 / 40) = 10 rows lie above, so y becomes 65 - 400 =
    // -335 and the 10:00 line meets the top.
    scrollTo(viewTop - std::floor((viewTop - _cellsContainer->y()) / CELL_HEIGHT) * CELL_HEIGHT);
}

void HourGridCalendar::scrollNearEdges(const BasicCalendarTool& ghost) {
    const double gridTop = _cellsContainer->y();
    // Moving the grid down reveals earlier hours. At the lower edge the pointer is tested together
    // with the ghost's height, capped at two rows: in a view 600 high, a ghost of 40 starts
    // scrolling once the pointer passes 490.
    if (gridTop + ghost.y() < _scrollBar->scrollRect().y + AUTO_SCROLL_TOP_ZONE)
        scrollTo(gridTop + AUTO_SCROLL_STEP);
    else if (mouseY() + std::min(AUTO_SCROLL_REACH, ghost.height()) > _height - AUTO_SCROLL_BOTTOM_ZONE)
        scrollTo(gridTop - AUTO_SCROLL_STEP);
}

// The present

void HourGridCalendar::updateCurrentDateLineByTimer() {
    // Refreshed first, because both calls below read it. A tick after midnight thus moves the
    // today marks to the new date.
    _currentDate = Date::now();
    markToday();
    updateCurrentDateLine();
}

void HourGridCalendar::markToday() {
    _topPanel->setCurrentDate(_currentDate);
    for (const auto& cell : _cells)
        cell->setToday(cell->date().sameDay(_currentDate));
}

void HourGridCalendar::updateCurrentDateLine() {
    _currentDateLine->setVisible(_currentDate.sameDay(showDate()));
    _currentDateLine->setY(nowLineY(_currentDate));
}

} // namespace qb
