/*
 * Turns the dates of a list of tasks into a padded time range and a content width, and places
 * columns, header cells, bars and link lines through that one linear mapping. fullUpdate runs the
 * chain: updateShowDate settles range, width and the span to build, and the recreate methods then
 * fill three containers from it. The scroll bars act on _cellsContainer alone; their change
 * handlers copy its offset to the bars and the header. Zooming sets _zoom, runs fullUpdate and
 * only then computes an offset, because the mapping has changed by then. Horizontal moves finish
 * in clampAndReport, which leads to onHorizontalChange and the outgoing event.
 */
#include "widgets/gantt/calendar/gantt_calendar.h"

#include "base/clock.h"
#include "platform/display/icon_image.h"
#include "platform/display/stage.h"
#include "platform/input/gesture_event.h"
#include "platform/system/platform.h"
#include "ui/assets/skin_assets.h"
#include "ui/core/app_colors.h"
#include "ui/kit/qb_horisontal_scroll_bar.h"
#include "ui/kit/qb_vertical_scroll_bar.h"
#include "widgets/gantt/calendar/gantt_calendar_cell.h"
#include "widgets/gantt/calendar/gantt_calendar_top_panel_cell.h"
#include "widgets/gantt/calendar/gantt_calendar_zoom_util.h"
#include "widgets/gantt/calendar/link_line.h"
#include "widgets/gantt/calendar/ui/gantt_calendar_task_tool.h"
#include "widgets/gantt/events/change_num_event.h"
#include "widgets/gantt/events/gantt_event.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

namespace qb {

namespace {

using Zoom = GanttCalendarZoomUtil;
using Element = InfinitySprite::Element;

// Stands for "no date yet". Comparisons with it are false, so tests on dates here are either
// written to work with that or preceded by std::isnan.
constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();
constexpr Color TODAY = 0x3A6C39;
/// Body columns are cut into blocks of this many rows, so that a tall chart paints only the rows in view.
constexpr int BLOCK_ROWS = 20;
constexpr double HALF_ROW = GanttCalendar::ROW / 2;
// Measured from the top of the view. It is 5 less than the header's height, so a selected row may
// slide that far under the header before its frame disappears.
constexpr double SELECTION_HIDDEN_ABOVE = 45;
constexpr double SELECT_THRESHOLD = 10;
constexpr double TOUCH_DRAG_THRESHOLD = 20;
constexpr double ARROW_INSET = 5;
constexpr double ARROW_TOP = 22;
/// Room kept between an arrow and the names of the lower header row.
constexpr double ARROW_GAP = 3;
constexpr double PINCH_LOCK = 300;
constexpr double PAN_WINDOW = 200;
constexpr double HEADER_LOCK = 500;
constexpr double PAN_FACTOR = 10;
/// On a desktop, pans over the body count only in its lowest part.
constexpr double PAN_BAND = 200;

double scrollBarThickness() {
    return Platform::isMobile() ? 20 : 10;
}

} // namespace

// With the range unset, hasRange is false and nothing is placed by time until build runs the first
// fullUpdate.
GanttCalendar::GanttCalendar(Ref<GanttStyleItemVO> style)
    : _showDateFrom(NOT_A_NUMBER), _showDateTo(NOT_A_NUMBER), _style(std::move(style)), _todayDate(Clock::now()),
      _showFrom(NOT_A_NUMBER), _showTo(NOT_A_NUMBER), _showFromL(NOT_A_NUMBER), _showToL(NOT_A_NUMBER) {}

// The stage listeners and the alarms are registered outside this object and their callbacks use
// it, so they have to be withdrawn before it goes.
GanttCalendar::~GanttCalendar() {
    Stage::instance().off(this);
    for (const auto alarm : {_pinchLock, _panWindow, _headerLock})
        Clock::cancelAlarm(alarm);
}

// The order of the add calls is the stacking order: the header comes after the grid and the bars,
// so that they pass beneath it when scrolled, and the arrows come after the header.
void GanttCalendar::build() {
    NoScaleSprite::build();
    _cellsContainer = add<InfinitySprite>(Rect{0, TOP_PANEL_HEIGHT, _width, _height - TOP_PANEL_HEIGHT});
    _selectedLine = add<Shape>();
    _selectedLine->setVisible(false);
    _selectedLine->setMouseEnabled(true);
    _toolsContainer = add<InfinitySprite>(Rect{0, TOP_PANEL_HEIGHT, _width, _height - TOP_PANEL_HEIGHT});
    _headerContainer = add<InfinitySprite>(Rect{0, 0, _width, TOP_PANEL_HEIGHT});
    _hScrollBar = add<QbHorisontalScrollBar>(_cellsContainer, Rect{0, 0, _width, _height});
    _vScrollBar = add<QbVerticalScrollBar>(_cellsContainer, Rect{0, 0, _width, _height});
    for (auto* bar : {static_cast<ScrollBar*>(_hScrollBar.get()), static_cast<ScrollBar*>(_vScrollBar.get())})
        bar->setAutoVisible(true);
    _hScrollBar->setHeight(scrollBarThickness());
    _vScrollBar->setWidth(scrollBarThickness());
    if (Platform::isMobile()) {
        _hScrollBar->setBIGicons();
        _vScrollBar->setBIGicons();
        _vScrollBar->minStep = TOUCH_DRAG_THRESHOLD;
    }
    _leftArrow = add<IconImage>(SkinAssets::ICON_DOUBLE_ARROW);
    _rightArrow = add<IconImage>(SkinAssets::ICON_DOUBLE_ARROW);
    _rightArrow->setRotation(180);
    // The arrows lie over header cells, so they take no mouse input and leave clicks to those
    // cells.
    for (const auto& arrow : {_leftArrow, _rightArrow})
        arrow->setMouseEnabled(false);
    _todayLine = make<Shape>();
    _todayLine->setMouseEnabled(false);

    // Both bars were made for _cellsContainer only. Without these handlers the bars of the tasks
    // and the header would stay behind when the grid scrolls.
    _hScrollBar->on(Event::CHANGE, this, &GanttCalendar::onHorizontalChange);
    _vScrollBar->on(Event::CHANGE, this, &GanttCalendar::onVerticalChange);
    _toolsContainer->on(Event::CHANGE, this, &GanttCalendar::keepBarLabelsWhole);
    on(MouseEvent::MOUSE_DOWN, this, &GanttCalendar::onPress);
    _headerContainer->on(MouseEvent::CLICK, this, &GanttCalendar::onHeaderClick);
    _cellsContainer->on(MouseEvent::MOUSE_DOWN, this, &GanttCalendar::onGridPress);
    on(GestureEvent::GESTURE_ZOOM, this, &GanttCalendar::onPinch);
    on(GestureEvent::GESTURE_PAN, this, &GanttCalendar::onPan);
    _selectedLine->on(MouseEvent::CLICK, this, [this] {
        setSelectedTaskLine(nullptr);
        dispatchEvent(GanttEvent::SELECT_TASK_LINE, nullptr);
    });
    // The range and the elements have to exist before update lays them out, since update rebuilds
    // the grid and the header only when there is a range.
    fullUpdate();
    update();
}

// The content

void GanttCalendar::addTasks(const GanttTaskItems& tasks) {
    _tasks.insert(_tasks.end(), tasks.begin(), tasks.end());
    fullUpdate();
    // The view is announced here only when today falls strictly inside the new range.
    if (_todayDate > _showDateFrom && _todayDate < _showDateTo)
        clampAndReport();
    update();
}

void GanttCalendar::removeAll() {
    _tasks.clear();
    fullUpdate();
    update();
}

void GanttCalendar::setVisibleTasksCount(int count) {
    _visibleTasksCount = count;
    // _showFrom is NaN until a first range has been worked out, so a count set before build is
    // just stored and picked up there through rowCount.
    if (!std::isnan(_showFrom)) {
        recreateCells();
        recreateTools();
    }
}

void GanttCalendar::setTodayDate(double time) {
    _todayDate = time;
    fullUpdate();
}

void GanttCalendar::setMode(std::string_view mode) {
    if (_mode == mode)
        return;
    _mode = mode;
    recreateTools();
}

void GanttCalendar::setSelectedTaskLine(Ref<GanttTaskItemVO> item) {
    if (_selectedTaskLine == item)
        return;
    _selectedTaskLine = std::move(item);
    drawSelectedLine();
}

// The mapping between time and pixels

double GanttCalendar::contentWidth() const {
    return _cellsContainer->width();
}

double GanttCalendar::offset() const {
    return _cellsContainer->x();
}

// Linear and rounded down to a whole pixel. With a content width of 1000 and a range from 0 to
// 100, time 25 gives 1000 * 25 / 100 = 250. Callers check hasRange where the range could be empty,
// as that would divide by zero.
double GanttCalendar::xOf(double time) const {
    return std::floor(contentWidth() * (time - _showDateFrom) / (_showDateTo - _showDateFrom));
}

// Rounded separately from xOf, so a bar's right end can lie a pixel before xOf(end). At 2.5 pixels
// per unit, a span from 1 to 2 starts at 2 and is 2 wide, ending at 4, while xOf(2) is 5. Columns
// that must meet without gaps subtract two xOf values instead.
double GanttCalendar::widthOf(double start, double end) const {
    return std::floor((end - start) / ((_showDateTo - _showDateFrom) / contentWidth()));
}

double GanttCalendar::timeAt(double contentX) const {
    return Zoom::valueToDateNum(contentX, contentWidth(), _showDateFrom, _showDateTo);
}

// False too when both ends are equal, because the mapping divides by their difference.
bool GanttCalendar::hasRange() const {
    return !std::isnan(_showDateFrom) && !std::isnan(_showDateTo) && _showDateTo > _showDateFrom;
}

// The grid fills the view even with few items. If ROW were 30, a height of 650 would give (650 -
// 50) / 30 = 20 rows for 5 items, and 35 rows for 35 items.
int GanttCalendar::rowCount() const {
    return std::max(static_cast<int>(std::floor((_height - TOP_PANEL_HEIGHT) / ROW)), _visibleTasksCount);
}

// The first character of the level's type, such as 'h' for "h0", names the unit of the upper
// header row and the body columns. The clamp covers the initial _zoom of -1.
char GanttCalendar::letter() const {
    return Zoom::getTypeFromZoom(std::clamp(_zoom, 0, Zoom::MAX_ZOOM))[0];
}

std::string_view GanttCalendar::type() const {
    return Zoom::getTypeFromZoom(std::clamp(_zoom, 0, Zoom::MAX_ZOOM));
}

// Building

void GanttCalendar::fullUpdate() {
    // The order matters: updateShowDate sets the range, the widths and the span to build, and the
    // three calls after it read them.
    updateShowDate();
    recreateCells();
    recreateTools();
    recreatePanels();
}

// Items with a missing date simply don't count for that end. If no start or no end is found at
// all, the range stays NaN, hasRange is false and the content becomes 1 pixel wide.
void GanttCalendar::updateShowDate() {
    double from = NOT_A_NUMBER;
    double to = NOT_A_NUMBER;
    for (const auto& task : _tasks) {
        const double start = task->startDate();
        const double end = task->endDate();
        // Written as a negation so that the first real date is taken: while from is NaN, start >=
        // from is false. A plain start < from would never accept anything.
        if (!std::isnan(start) && !(start >= from))
            from = start;
        if (!std::isnan(end) && !(end <= to))
            to = end;
    }
    // An empty chart is built around today; the padding below then gives this single moment a
    // width.
    if (_tasks.empty())
        from = to = _todayDate;
    const int fit = Zoom::getMaxZoom(from, to, _width);
    // The fitting level is chosen only while _zoom is still -1. Later calls keep the current
    // level, however much the tasks change.
    if (_zoom < 0)
        _zoom = fit;
    const double fitStep = Zoom::getStepNumFromZoom(fit);
    from -= fitStep;
    to += fitStep;
    // This padding depends on the current level, while the one before depends on the fitting
    // level. Each offset is taken at the end already moved by fitStep.
    from -= 10 * Zoom::getOffsetForDate(from, _zoom);
    to += 10 * Zoom::getOffsetForDate(to, _zoom);
    // The padding stays, but the content begins and ends on unit boundaries, so that every column and header cell
    // stands on its unit.
    if (!std::isnan(from) && !std::isnan(to)) {
        from = Zoom::unitStart(letter(), from);
        // An end that already stands on a boundary stays there; nextUnitStart would move it on by
        // a whole unit.
        if (Zoom::unitStart(letter(), to) != to)
            to = Zoom::nextUnitStart(letter(), to);
    }
    _showDateFrom = from;
    _showDateTo = to;
    // One cell width for each whole step, plus one. A range of 30 steps with cells 40 wide gives
    // (30 + 1) * 40 = 1240. The mapping stretches the range over this width, so a column need not
    // be exactly one cell width wide.
    const double width =
        hasRange() ? (std::floor((to - from) / Zoom::getStepNumFromZoom(_zoom)) + 1) * Zoom::getCellWidthFromZoom(_zoom)
                   : 1;
    _cellsContainer->setWidth(width);
    _headerContainer->setWidth(width);
    _toolsContainer->setWidth(width);
    updateShowRange();
}

// Picks the part of the range to build from the current offset. A view from 10 to 20 has a pad of
// 5 and asks for 5 to 25, cut to the range and then widened to unit boundaries.
void GanttCalendar::updateShowRange() {
    if (!hasRange())
        return;
    const double left = timeAt(-offset());
    const double right = timeAt(-offset() + _width);
    // Half a view more on either side, so that short scrolls rebuild nothing.
    const double pad = (right - left) / 2;
    const double low = std::max(_showDateFrom, left - pad);
    const double high = std::min(_showDateTo, right + pad);
    // After a zoom the offset may still belong to the former width and point outside the content.
    // The inner min and max keep the span within the range and its end from falling before its
    // start.
    _showFrom = Zoom::unitStart(letter(), std::min(low, _showDateTo));
    _showTo = std::min(_showDateTo, Zoom::nextUnitStart(letter(), std::max(high, _showFrom)));
}

void GanttCalendar::recreateCells() {
    _cellsContainer->removeAll();
    const int rows = rowCount();
    // The header's height is included, in line with the scroll bars' rect, which spans the whole
    // view with the header.
    const double columnHeight = rows * ROW + TOP_PANEL_HEIGHT;
    _cellsContainer->setHeight(columnHeight);
    _toolsContainer->setHeight(columnHeight);
    InfinitySprite::Elements elements;
    if (hasRange() && !std::isnan(_showFrom)) {
        for (double start = _showFrom; start < _showTo;) {
            const double end = Zoom::nextUnitStart(letter(), start);
            const double left = xOf(start);
            const double width = xOf(end) - left;
            // If ROW were 30, 45 rows would make a column 45 * 30 + 50 = 1400 high, cut into
            // blocks at 0, 600 and 1200. The last block is only 200 high because of the min.
            for (int firstRow = 0; firstRow * ROW < columnHeight; firstRow += BLOCK_ROWS) {
                const double top = firstRow * ROW;
                const Rect frame{left, top, width, std::min(BLOCK_ROWS * ROW, columnHeight - top)};
                // The cell is made by this function when the container asks for it, after the loop
                // has moved on, so the values are captured by copy.
                elements.push_back(make<Element>(
                    frame, [start, end, firstRow] { return make<GanttCalendarCell>(start, end, firstRow); }));
            }
            start = end;
        }
    }
    // Has to follow setHeight, as the line is drawn as long as the container is high. The same
    // shape is reused in each rebuild; only its element is new.
    drawTodayLine();
    _todayElement = make<Element>(_todayLine, true);
    _todayElement->x = hasRange() ? xOf(_todayDate) : 0;
    _todayElement->y = 0;
    elements.push_back(_todayElement);
    _cellsContainer->addElements(elements);
}

// The upper row has one cell for each body column, found with the same unit steps. The lower row
// divides the same span into the level's finer units. Without a range the header is left empty.
void GanttCalendar::recreatePanels() {
    _headerContainer->removeAll();
    if (!hasRange() || std::isnan(_showFrom))
        return;
    InfinitySprite::Elements elements;
    const auto addCell = [&](double start, double end, double top, std::string title) {
        const double left = xOf(start);
        const Rect frame{left, top, xOf(end) - left, GanttCalendarTopPanelCell::HEIGHT};
        elements.push_back(make<Element>(frame, [this, start, end, title = std::move(title)] {
            return make<GanttCalendarTopPanelCell>(start, end, title, _style);
        }));
    };
    const std::string_view levelType = type();
    for (double start = _showFrom; start < _showTo;) {
        const double end = Zoom::nextUnitStart(letter(), start);
        addCell(start, end, 0, Zoom::getTitleFromType(start, levelType, _style->dateFormat));
        start = end;
    }
    double start = Zoom::downUnitStart(levelType, _showFrom, _showFrom);
    for (; start < _showTo;) {
        const double end = Zoom::nextDownUnitStart(levelType, start, _showFrom);
        addCell(start, end, GanttCalendarTopPanelCell::HEIGHT,
                Zoom::getDownTitleFromType(start, levelType, _style->dateFormat));
        start = end;
    }
    // The span that onHorizontalChange checks the view against. Its end is that of the last lower
    // cell, which can lie past _showTo.
    _showFromL = _showFrom;
    _showToL = start;
    _headerContainer->addElements(elements);
    keepNamesClearOfArrows();
}

void GanttCalendar::setHeaderCoveredLeft(double width) {
    _headerCoveredLeft = width;
    keepNamesClearOfArrows();
}

/// The arrows stand over the ends of the lower header row: the names of the units there move aside, into the part of
/// their cell that stays clear, or are left out when it is too narrow for them. The names of the upper row keep in the
/// same way to the part of their cell in view and clear of the splitter handle: whole there while it has room for them,
/// never cut by the view's edge or hidden under the handle.
void GanttCalendar::keepNamesClearOfArrows() {
    // In content coordinates the view's left edge is at -offset(). With an offset of -300 and an
    // arrow 20 wide, the clear part begins at 300 + 5 + 20 + 3 = 328, and a cell at 310 is told to
    // start its name at 18, as spans are relative to the cell.
    const double clearLeft = -offset() + ARROW_INSET + _leftArrow->width() + ARROW_GAP;
    const double clearRight = -offset() + _width - ARROW_INSET - _rightArrow->width() - ARROW_GAP;
    for (const auto& element : _headerContainer->elements()) {
        // Null for a cell the container has not made yet; there is no name to move then.
        const auto cell = element->createdTarget.as<GanttCalendarTopPanelCell>();
        if (!cell)
            continue;
        if (element->y == GanttCalendarTopPanelCell::HEIGHT)
            cell->setLabelSpan(clearLeft - element->x, clearRight - element->x);
        else
            cell->setLabelSpan(-offset() + _headerCoveredLeft - element->x, -offset() + _width - element->x);
    }
}

/// A bar's day count that the view's edge would cut is left out until it is in view again. Only the bars on the
/// display are given their span: the others are given it when they come into view, as the tools' container then
/// announces.
void GanttCalendar::keepBarLabelsWhole() {
    // A visible vertical bar covers the right end of the view, so a label under it counts as cut.
    const double viewRight = _width - (_vScrollBar->visible() ? _vScrollBar->width() : 0);
    const auto& elements = _toolsContainer->elements();
    for (std::size_t row = 0; row < _tools.size() && row < elements.size(); ++row)
        if (_tools[row]->parent())
            _tools[row]->setLabelSpan(-offset() - elements[row]->x, -offset() + viewRight - elements[row]->x);
}

void GanttCalendar::clearTools() {
    for (const auto& line : _links)
        line->kill();
    _links.clear();
    _tools.clear();
    _toolsContainer->removeAll();
}

// The bar for row i is element i of _toolsContainer: the container is empty at this point, one
// element is added for each bar in order, and link lines are added only afterwards. updateTools,
// recreateLinks and keepBarLabelsWhole index both lists with the same number, so nothing may be
// put in front of the bars.
void GanttCalendar::makeTools() {
    GanttTaskItems rows;
    for (const auto& task : _tasks)
        task->appendVisibleSubtasks(rows);
    _tools.reserve(rows.size());
    InfinitySprite::Elements elements;
    elements.reserve(rows.size());
    // Items hidden under their parents are not in this list, so they get no bar and take up no
    // row.
    for (const auto& item : rows) {
        const auto tool = make<GanttCalendarTaskTool>(item, _style, _mode);
        onToolAdded(tool);
        _tools.push_back(tool);
        elements.push_back(make<Element>(tool, true));
    }
    _toolsContainer->addElements(elements);
}

void GanttCalendar::recreateTools() {
    clearTools();
    // Without a single date there is no time to place a bar at, and the body stays empty.
    if (!hasRange())
        return recreateLinks();
    makeTools();
    updateTools();
}

// Positions go into the elements and sizes into the bars. Links are rebuilt last, since their ends
// are computed from both.
void GanttCalendar::updateTools() {
    const auto& elements = _toolsContainer->elements();
    for (std::size_t row = 0; row < _tools.size() && hasRange(); ++row) {
        const auto& tool = _tools[row];
        const auto& item = *tool->task();
        Element& element = *elements[row];
        element.x = xOf(item.startDate());
        element.y = row * ROW;
        tool->setHeight(ROW);
        // The order of the arguments matters. An end before the start gives a negative width and
        // becomes 0, and so does a missing date, because std::max returns its first argument when
        // the second is NaN.
        tool->setWidth(std::max(0.0, widthOf(item.startDate(), item.endDate())));
    }
    keepBarLabelsWhole();
    recreateLinks();
}

Ref<GanttCalendarTaskTool> GanttCalendar::getToolById(double id) const {
    // Id 0 marks an item without an id, so it matches nothing. recreateLinks treats it in the same
    // way.
    if (id == 0)
        return nullptr;
    for (const auto& tool : _tools)
        if (tool->task()->id() == id)
            return tool;
    return nullptr;
}

// Compares the item itself, not its id, so it also finds items without one. Null for an item that
// has no bar at the moment.
Ref<GanttCalendarTaskTool> GanttCalendar::toolOf(const Ref<GanttTaskItemVO>& item) const {
    for (const auto& tool : _tools)
        if (tool->task() == item)
            return tool;
    return nullptr;
}

void GanttCalendar::recreateLinks() {
    // The exchange empties _links before the old lines are taken down. Only the lines leave the
    // container; the bars keep their places in it.
    for (const auto& line : std::exchange(_links, {})) {
        _toolsContainer->removeDisplayObject(line);
        line->kill();
    }
    std::map<double, std::size_t> rowOfId;
    // Walks from the last row up, so that the first row wins when ids repeat, as in getToolById.
    // If rows 2 and 5 both have id 7, row 5 is stored first and then overwritten by row 2.
    for (std::size_t row = _tools.size(); row-- > 0;)
        if (const double id = _tools[row]->task()->id())
            rowOfId[id] = row;
    const auto& elements = _toolsContainer->elements();
    InfinitySprite::Elements lines;
    for (std::size_t row = 0; row < _tools.size(); ++row) {
        const auto& source = _tools[row];
        for (const double id : source->task()->linkedTo) {
            const auto found = rowOfId.find(id);
            // The linked item may have no bar, for instance when it is hidden under its parent. No
            // line is made then.
            if (id == 0 || found == rowOfId.end())
                continue;
            const auto& target = _tools[found->second];
            const Element& from = *elements[row];
            const Element& to = *elements[found->second];
            const auto line = make<LinkLine>(source, target);
            // A line runs from the middle of the source bar's right end to the middle of the
            // target bar's left end. The ends are set before update, and the element's place is
            // read from the line's origin after it.
            line->targetX = static_cast<int>(to.x);
            line->targetY = static_cast<int>(to.y + HALF_ROW);
            line->update(from.x + source->width(), from.y + HALF_ROW, target->width());
            _links.push_back(line);
            const auto element = make<Element>(line);
            element->x = line->origin.x;
            element->y = line->origin.y;
            lines.push_back(element);
        }
    }
    // The container is refreshed even when there are no lines, because updateTools has written new
    // positions straight into its elements.
    if (!lines.empty())
        _toolsContainer->addElements(lines);
    else
        _toolsContainer->update();
}

// Layout

void GanttCalendar::update() {
    // Nothing to lay out before build.
    if (!_cellsContainer)
        return;
    const double bodyHeight = std::max(0.0, _height - TOP_PANEL_HEIGHT);
    _cellsContainer->showRect = {0, TOP_PANEL_HEIGHT, _width, bodyHeight};
    _toolsContainer->showRect = {0, TOP_PANEL_HEIGHT, _width, bodyHeight};
    _headerContainer->showRect = {0, 0, _width, TOP_PANEL_HEIGHT};
    _hScrollBar->setScrollRect({0, 0, _width, _height});
    _hScrollBar->setWidth(std::max(1.0, _width - _vScrollBar->width()));
    _hScrollBar->setY(_height - _hScrollBar->height());
    _vScrollBar->setScrollRect({0, 0, _width, _height});
    _vScrollBar->setHeight(std::max(1.0, bodyHeight));
    _vScrollBar->setPosition(_width - _vScrollBar->width(), TOP_PANEL_HEIGHT);
    // If ROW were 30, a height of 660 would give 20 rows, and 660 > 20 * 30 + 50 means that all
    // fit. Auto-visibility is switched off before the bar is hidden, so that the bar doesn't bring
    // itself back.
    const bool allFit = _height > rowCount() * ROW + TOP_PANEL_HEIGHT;
    _vScrollBar->setAutoVisible(!allFit);
    if (allFit) {
        _vScrollBar->setVisible(false);
        _vScrollBar->setEnabled(false);
    } else {
        _vScrollBar->setEnabled(true);
    }
    _vScrollBar->update();
    _toolsContainer->setXandY(_cellsContainer->x(), _cellsContainer->y());
    _headerContainer->setXandY(_cellsContainer->x(), 0);
    // A new size changes which part of the range is in view, so columns and header are rebuilt.
    // The bars are not: the mapping depends on the content width, which only updateShowDate sets.
    if (hasRange()) {
        updateShowRange();
        recreateCells();
        recreatePanels();
    }
    drawSelectedLine();
    _cellsContainer->update();
    _toolsContainer->update();
    _headerContainer->update();
    _leftArrow->setPosition(ARROW_INSET, ARROW_TOP);
    // The arrow is turned by 180 degrees around its origin, so it extends left and up from its
    // position, which is therefore its lower right corner.
    _rightArrow->setPosition(_width - ARROW_INSET, ARROW_TOP + _rightArrow->height());
    keepNamesClearOfArrows();
    keepBarLabelsWhole();
}

void GanttCalendar::drawTodayLine() {
    _todayLine->graphics().clear().lineStyle(2, TODAY).moveTo(0, 0).lineTo(0, _cellsContainer->height());
}

void GanttCalendar::drawSelectedLine() {
    if (!_selectedLine)
        return;
    // An item without a bar has no row to frame, so the frame is hidden but the selection is kept.
    // It shows again on a later redraw once the item has a bar.
    const auto tool = _selectedTaskLine ? toolOf(_selectedTaskLine) : nullptr;
    const auto element = tool ? _toolsContainer->getElementByDisplayObject(tool) : nullptr;
    // From container to view coordinates. A row at 300 scrolled by -280 stands at 300 - 280 + 50 =
    // 70 and is framed; scrolled by -310 it stands at 40, above the limit of 45, and is not.
    const double top = element ? element->y + _toolsContainer->y() + TOP_PANEL_HEIGHT : 0;
    const bool shown = element && top >= SELECTION_HIDDEN_ABOVE && top < _height;
    _selectedLine->setVisible(shown);
    if (!shown)
        return;
    // The fill is fully transparent: the row shows through, yet the inside of the frame can be
    // clicked to clear the selection.
    _selectedLine->graphics()
        .clear()
        .lineStyle(1, AppColors::ACCENT)
        .beginFill(0, 0)
        .drawRect(0, 0, _width - 1, ROW)
        .endFill();
    _selectedLine->setY(top);
}

// Scrolling

void GanttCalendar::clampAndReport() {
    // A move by nothing makes the bar bring the offset into bounds and send its change event,
    // which arrives in onHorizontalChange. Code that sets the container's x directly calls this
    // afterwards.
    _hScrollBar->moveTarget(0);
}

void GanttCalendar::onHorizontalChange() {
    const double left = timeAt(-offset());
    const double right = timeAt(-offset() + _width);
    // Rebuilds only once the view leaves the built span. With 5 to 25 built, scrolling to 14 to 24
    // just moves the containers, while 16 to 26 rebuilds.
    if (hasRange() && (std::isnan(_showFromL) || left < _showFromL || right > _showToL)) {
        updateShowRange();
        recreateCells();
        recreatePanels();
    }
    _toolsContainer->setX(_cellsContainer->x());
    _headerContainer->setX(_cellsContainer->x());
    keepNamesClearOfArrows();
    keepBarLabelsWhole();
    dispatchEvent(GanttEvent::CHANGE_SHOW_DATE, GanttViewState{left, _zoom});
}

void GanttCalendar::onVerticalChange() {
    // The header stays where it is, and nothing is rebuilt, because the columns' blocks already
    // reach over all rows. The selection frame is no child of the scrolled containers and has to
    // be placed again.
    _toolsContainer->setY(_cellsContainer->y());
    dispatchEvent(ChangeNumEvent::CHANGE_SCROLL, _cellsContainer->y());
    drawSelectedLine();
}

// Navigation

void GanttCalendar::gotoDate(double time, std::string_view align) {
    // The offset that puts the time at the left edge. With xOf 3000 and a view 800 wide, "left"
    // gives -3000, "center" -2600 and "right" -2200. Any other word acts as "left".
    double target = -xOf(time);
    if (align == "right")
        target += _width;
    else if (align == "center")
        target += _width / 2;
    _cellsContainer->setX(target);
    clampAndReport();
}

void GanttCalendar::gotoToday() {
    if (!std::isnan(_todayDate))
        gotoDate(_todayDate, "center");
}

void GanttCalendar::gotoDateRange(double start, double end) {
    const int level = Zoom::zoomForSpan(end - start);
    // A negative level means that none was found for the span; the current zoom is kept and the
    // range is still centred.
    if (level >= 0)
        _zoom = level;
    fullUpdate();
    gotoDate(start + (end - start) / 2, "center");
}

void GanttCalendar::setStartAndZoom(double time, int level) {
    // An unknown level is ignored as a whole: no move and no event.
    if (level < 0 || level > Zoom::MAX_ZOOM)
        return;
    _zoom = level;
    fullUpdate();
    gotoDate(time, "left");
}

void GanttCalendar::zoomIn() {
    // Lower levels show less time in more detail, so zooming in counts down and stops at 0.
    zoomKeepingCentre(std::max(_zoom - 1, 0));
}

void GanttCalendar::zoomOut() {
    zoomKeepingCentre(std::min(_zoom + 1, Zoom::MAX_ZOOM));
}

void GanttCalendar::zoomKeepingCentre(int level) {
    // Read before fullUpdate, which changes the mapping. If that time then lies at 1000 in a view
    // 800 wide, the offset becomes 400 - 1000 = -600.
    const double centre = getCurrentDate();
    _zoom = level;
    fullUpdate();
    _cellsContainer->setX(_width / 2 - xOf(centre));
    clampAndReport();
}

double GanttCalendar::getCurrentDate() const {
    return timeAt(_width / 2 - offset());
}

void GanttCalendar::setCurrentDate(double time) {
    _cellsContainer->setX(_width / 2 - xOf(time));
    clampAndReport();
}

// The header and the empty grid

void GanttCalendar::onPress(const MouseEvent&) {
    _onPanelAllowZoom = true;
    _isZooming = false;
    if (mouseY() > TOP_PANEL_HEIGHT)
        return;
    // Offset and pointer in one number, so that a move only adds the new pointer position. An
    // offset of -300 pressed at 120 stores -420; at 150 the target is -270, which is 30 to the
    // right.
    _panMouseDownNum = offset() - mouseX();
    // Listens on the stage, so the drag goes on and ends properly when the pointer leaves the
    // calendar.
    Stage::instance().on(MouseEvent::MOUSE_MOVE, this, &GanttCalendar::onHeaderDragMove);
    Stage::instance().on(MouseEvent::MOUSE_UP, this, [this] {
        Stage::instance().off(MouseEvent::MOUSE_MOVE, this);
        Stage::instance().off(MouseEvent::MOUSE_UP, this);
    });
}

void GanttCalendar::onHeaderDragMove() {
    // A move during the press makes it a drag, so onHeaderClick ignores the click that follows the
    // release.
    _onPanelAllowZoom = false;
    const double target = std::trunc(_panMouseDownNum + mouseX());
    // On touch devices the distance is taken from the current offset, not from the press, so the
    // content follows the finger in steps of at least 20.
    if (Platform::isMobile() && std::abs(target - offset()) < TOUCH_DRAG_THRESHOLD)
        return;
    _cellsContainer->setX(target);
    clampAndReport();
}

void GanttCalendar::onHeaderClick(const MouseEvent& event) {
    // The click may land on something inside a cell, so the cell is looked for among the target's
    // ancestors.
    auto* node = dynamic_cast<DisplayObject*>(event.target());
    auto* cell = node ? node->closest<GanttCalendarTopPanelCell>() : nullptr;
    if (!cell || !_onPanelAllowZoom)
        return;
    const int level = std::max(Zoom::zoomForSpan(cell->endDate - cell->startDate), 0);
    if (level == _zoom)
        return;
    // Copied first, because fullUpdate empties the header and the cell may be gone afterwards.
    const double start = cell->startDate;
    _zoom = level;
    fullUpdate();
    _cellsContainer->setX(-xOf(start));
    clampAndReport();
}

void GanttCalendar::onGridPress() {
    setSelectedTaskLine(nullptr);
    dispatchEvent(GanttEvent::SELECT_TASK_LINE, nullptr);
    _selectedRectStartX = mouseX();
    Stage::instance().on(MouseEvent::MOUSE_MOVE, this, &GanttCalendar::onSelectMove);
    Stage::instance().on(MouseEvent::MOUSE_UP, this, &GanttCalendar::onSelectRelease);
}

void GanttCalendar::onSelectMove() {
    // A pinch or pan that begins during the press drops the selection without sending a range.
    if (_isZooming || _isPanning)
        return endSelection();
    const double x = mouseX();
    if (!_selectRect) {
        // Small movements of a plain click draw nothing. Pressed at 100, a move to 105 is ignored,
        // while one to 112 creates the rectangle, which then starts at 112.
        if (std::abs(x - _selectedRectStartX) <= SELECT_THRESHOLD)
            return;
        _selectRect = _cellsContainer->add<Shape>();
        _selectRect->setMouseEnabled(false);
        _selectedRectStartX = x;
    }
    _selectedRectEndX = x;
    const double left = std::min(x, _selectedRectStartX);
    const double right = std::max(x, _selectedRectStartX);
    auto& pen = _selectRect->graphics().clear();
    pen.beginFill(AppColors::ACCENT, 0.6).drawRect(left, 0, right - left, _height).endFill();
    pen.lineStyle(2, AppColors::ACCENT).moveTo(left, 0).lineTo(left, _height).moveTo(right, 0).lineTo(right, _height);
}

void GanttCalendar::onSelectRelease() {
    // Has to be read before endSelection, which clears _selectRect. A press without a rectangle
    // sends no range.
    const bool drawn = bool(_selectRect);
    endSelection();
    if (!drawn)
        return;
    const double left = std::min(_selectedRectStartX, _selectedRectEndX);
    const double right = std::max(_selectedRectStartX, _selectedRectEndX);
    // The pointer positions are relative to the view, so the offset is taken off to get content x:
    // 100 at an offset of -300 is 400. The min and max above put a drag to the left in order.
    dispatchEvent(GanttEvent::SELECT_RANGE, GanttTimeRange{timeAt(left - offset()), timeAt(right - offset())});
}

void GanttCalendar::endSelection() {
    Stage::instance().off(MouseEvent::MOUSE_MOVE, this);
    Stage::instance().off(MouseEvent::MOUSE_UP, this);
    if (_selectRect)
        std::exchange(_selectRect, nullptr)->removeFromParent();
}

// Gestures

void GanttCalendar::onPinch(const GestureEvent& event) {
    // One pinch sends many events, but only the first within PINCH_LOCK changes the level.
    // _isZooming, in contrast, lasts until the next press and keeps a selection from being drawn.
    if (_isZooming2)
        return;
    _isZooming2 = true;
    Clock::cancelAlarm(_pinchLock);
    _pinchLock = Clock::setAlarm(PINCH_LOCK, {this, [this] { _isZooming2 = false; }});
    _isZooming = true;
    // Fingers moving together give a scale of, say, 0.9, so closing is 0.1 and the level goes up
    // by one to show more time. A scale of 1.2 gives -0.2 and the level goes down. At exactly 1 it
    // stays.
    const double closing = 1 - event.scaleX;
    const int level = closing > 0 ? std::min(_zoom + 1, Zoom::MAX_ZOOM) : closing < 0 ? std::max(_zoom - 1, 0) : _zoom;
    zoomKeepingCentre(level);
}

void GanttCalendar::onPan(const GestureEvent& event) {
    if (!Platform::isMobile()) {
        // At a height of 900, pans with the pointer between 50 and 700 are ignored; the header and
        // the part from 700 down react.
        if (mouseY() > TOP_PANEL_HEIGHT && mouseY() < _height - PAN_BAND)
            return;
        return applyPan(PAN_FACTOR * event.offsetX);
    }
    // Touch devices send many small pans: they are summed over a short window and applied in one.
    if (!_isCanPan) {
        _panValue += event.offsetX;
        return;
    }
    // The first pan is applied at once and opens the window; the sum starts from 0 for those that
    // follow. Offsets of 2, 1 and 3 move the content by 20 now and by 10 * (1 + 3) = 40 when the
    // window closes.
    _isCanPan = false;
    _panValue = 0;
    _panWindow = Clock::setAlarm(PAN_WINDOW, {this, [this] {
                                                  _isCanPan = true;
                                                  applyPan(PAN_FACTOR * _panValue);
                                              }});
    applyPan(PAN_FACTOR * event.offsetX);
}

void GanttCalendar::applyPan(double change) {
    _headerContainer->setMouseChildren(false);
    _isPanning = true;
    // Each pan restarts the alarm, so the header's cells take the mouse again only HEADER_LOCK
    // after the last one. Until then _isPanning also stops a selection in onSelectMove.
    Clock::cancelAlarm(_headerLock);
    _headerLock = Clock::setAlarm(HEADER_LOCK, {this, [this] {
                                                    _headerContainer->setMouseChildren(true);
                                                    _isPanning = false;
                                                }});
    _cellsContainer->setX(offset() + change);
    clampAndReport();
}

} // namespace qb
