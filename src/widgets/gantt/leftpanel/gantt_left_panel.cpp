/*
 * Lays out the task table: a header and rows that scroll sideways together, over stripes and a
 * selection strip drawn across the visible width. The item tree is flattened into `_rows` and
 * `_depths`, and row numbers index both until the next rebuild. The vertical scroll comes from
 * outside through `setColumsContainerY`. `onPress` sorts presses into empty space, the expand
 * arrow, a name or a value cell; longer gestures go on through listeners on the stage, which are
 * dropped at release. Dates and progress live in the shared items, and what the user does is
 * reported as events.
 */
#include "widgets/gantt/leftpanel/gantt_left_panel.h"

#include "base/date.h"
#include "platform/display/icon_image.h"
#include "platform/display/stage.h"
#include "platform/input/cursors.h"
#include "platform/input/gesture_event.h"
#include "platform/system/platform.h"
#include "platform/text/plain_text_field.h"
#include "ui/assets/skin_assets.h"
#include "ui/core/app_colors.h"
#include "ui/kit/qb_horisontal_scroll_bar.h"
#include "widgets/gantt/events/change_num_event.h"
#include "widgets/gantt/events/gantt_calendar_tool_event.h"
#include "widgets/gantt/events/gantt_left_panel_event.h"
#include "widgets/gantt/leftpanel/ui/gantt_left_panel_percent_picker.h"

#include <algorithm>
#include <cmath>

namespace qb {

namespace {

using Column = GanttLeftPanelRow::Column;
using Element = InfinitySprite::Element;

constexpr double NAME_NARROWEST = 120;
constexpr double NAME_WIDEST = 2000;
constexpr double FIXED_COLUMN = 80;
constexpr double GHOST_HEIGHT = 20;
constexpr double HANDLE_WIDTH = 40;
// KVGantt tells the timeline this reach as the covered left part of its header, so it must exceed
// the 20 px by which the handle's box stands out past the splitter's middle.
static_assert(GanttLeftPanel::SPLITTER_HANDLE_REACH > HANDLE_WIDTH / 2);
constexpr double HANDLE_HEIGHT = 20;
constexpr double ARROW_INSET = 4;
constexpr double DROP_SLOT = 10;
constexpr double SCROLL_BAR_HEIGHT = 10;
constexpr double EDGE_GRAB = 10;
/// Half the width of an expand arrow's press area.
constexpr double ARROW_REACH = 10;
/// A pan over the table moves its columns this many times the gesture's offset.
constexpr double PAN_FACTOR = 10;
// KVGantt listens for the same name and passes the touch to the timeline's scroll bar, so the two
// strings must agree.
constexpr EventName<> TOUCH_DOWN{"down"};

/// Over the splitter and the name column's edge the pointer becomes a left-right arrow.
void useResizePointer(Sprite& handle) {
    if (!Cursors::find(GanttLeftPanel::CURSOR_RESIZE))
        Cursors::registerCursor(GanttLeftPanel::CURSOR_RESIZE,
                                IconImage::toCursorBitmap(SkinAssets::CURSOR_RESIZE_LEFT_RIGHT_CLASS), {15, 15});
    handle.on(MouseEvent::ROLL_OVER, &handle, [] { Cursors::setCursor(GanttLeftPanel::CURSOR_RESIZE); });
    handle.on(MouseEvent::ROLL_OUT, &handle, [] { Cursors::setCursor(Cursors::AUTO); });
}

} // namespace

GanttLeftPanel::GanttLeftPanel(Ref<GanttStyleItemVO> style) : _style(std::move(style)) {}

GanttLeftPanel::~GanttLeftPanel() {
    Clock::cancelAlarm(_doubleClickTimeout);
    kill();
}

void GanttLeftPanel::kill() {
    // Removes the stage listeners that the table holds, whatever gesture is under way. It can run
    // twice, from the owner and from the destructor.
    Stage::instance().off(this);
}

void GanttLeftPanel::build() {
    NoScaleSprite::build();
    _stripes = add<Shape>();
    _hover = add<Shape>();
    _hover->setMouseEnabled(false);
    _selection = add<Shape>();
    _selection->setVisible(false);
    _content = add<Sprite>();
    // Rows and header share `_content`, so one sideways scroll moves both; stripes, hover and
    // selection stay outside it and keep to the table's width.
    _rowsContainer = _content->add<InfinitySprite>(Rect{0, TOP_PANEL_HEIGHT, 1, 1});
    _header = _content->add<Sprite>();
    for (int column = 0; column < GanttLeftPanelRow::COLUMNS; ++column) {
        _captions[column] = _header->add<PlainTextField>(
            TextStyle{.size = 12, .color = AppColors::TITLE_TEXT, .bold = true}.with(_style->leftPanelTopTextFormat),
            AutoSize::LEFT);
        _captions[column]->setText(_sectorNames[column]);
        _captions[column]->setMouseEnabled(false);
        _captions[column]->setFilters({DropShadowFilter{
            .distance = 1, .angle = 45, .color = 0, .alpha = 1, .blurX = 2, .blurY = 2, .strength = 1}});
    }
    _sectorEdge = _header->add<Sprite>();
    // A transparent strip 10 px wide, centred on the edge, gives the mouse more to grab than the
    // drawn line.
    _sectorEdge->graphics().beginFill(0, 0).drawRect(-EDGE_GRAB / 2, 0, EDGE_GRAB, TOP_PANEL_HEIGHT).endFill();
    useResizePointer(*_sectorEdge);
    _sectorEdge->on(MouseEvent::MOUSE_DOWN, this, &GanttLeftPanel::onSectorEdgePress);
    _hScrollBar = add<QbHorisontalScrollBar>(_content, Rect{0, 0, 1, 1});
    _hScrollBar->setHeight(SCROLL_BAR_HEIGHT);
    _hScrollBar->setAutoVisible(true);
    _splitter = add<Sprite>();
    useResizePointer(*_splitter);
    addSplitterArrows();
    _percentPicker = add<GanttLeftPanelPercentPicker>(std::vector{0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100}, _style);
    _milestonePercentPicker = add<GanttLeftPanelPercentPicker>(std::vector{0, 100}, _style);
    for (const auto& picker : {_percentPicker, _milestonePercentPicker}) {
        picker->setVisible(false);
        GanttLeftPanelPercentPicker* raw = picker.get();
        picker->on(Event::CHANGE, this, [this, raw] { onPercentPicked(raw); });
    }
    on(MouseEvent::MOUSE_DOWN, this, &GanttLeftPanel::onPress);
    on(GestureEvent::GESTURE_PAN, this, &GanttLeftPanel::onPan);
    on(MouseEvent::MOUSE_MOVE, this, &GanttLeftPanel::onPointerMove);
    on(MouseEvent::ROLL_OUT, this, [this] { hoverCell(nullptr, Column::COLUMNS); });
    _splitter->on(MouseEvent::MOUSE_DOWN, this, &GanttLeftPanel::onSplitterPress);
    update();
}

// Content

void GanttLeftPanel::addTasks(const GanttTaskItems& tasks) {
    // Takes the whole set of roots, not an addition. All branches start open, and visibility is
    // set before `rebuildRows`, which lists visible items alone.
    _tasks = tasks;
    _closed.clear();
    for (const auto& task : _tasks)
        applyVisibility(task, true);
    rebuildRows();
    update();
}

void GanttLeftPanel::removeAll() {
    // A running press knows its row by number, so it must end before the rows go.
    endNamePress();
    _tasks.clear();
    _closed.clear();
    rebuildRows();
    update();
}

void GanttLeftPanel::updateTasks() {
    rebuildRows();
}

void GanttLeftPanel::setMode(std::string_view mode) {
    if (_mode == mode)
        return;
    _mode = mode;
    rebuildRows();
}

void GanttLeftPanel::setSelectedTaskLine(Ref<GanttTaskItemVO> item) {
    _selectedTaskLine = std::move(item);
    // Rows are created when they are needed, so an element may have none yet; such a row reads the
    // selection when it is made.
    if (_rowsContainer)
        for (const auto& element : _rowsContainer->elements())
            if (const auto row = element->createdTarget.as<GanttLeftPanelRow>())
                row->setSelected(row->task() == _selectedTaskLine);
    drawSelection();
}

void GanttLeftPanel::setSectorName(int index, const std::string& title) {
    _sectorNames.at(index) = title;
    if (_captions[index]) {
        _captions[index]->setText(title);
        drawHeader();
    }
}

const std::string& GanttLeftPanel::sectorName(int index) const {
    return _sectorNames.at(index);
}

void GanttLeftPanel::collectRows() {
    _rows.clear();
    _depths.clear();
    const auto walk = [this](const auto& self, const Ref<GanttTaskItemVO>& item, int depth) -> void {
        // Both lists grow together, so one index serves both. Children are walked even under a
        // hidden item; they stay out because `applyVisibility` has hidden them too. Root A with
        // child B, then root C, give rows A, B, C and depths 0, 1, 0.
        if (item->visible) {
            _rows.push_back(item);
            _depths.push_back(depth);
        }
        for (const auto& child : item->subtasks)
            self(self, child, depth + 1);
    };
    for (const auto& task : _tasks)
        walk(walk, task, 0);
}

void GanttLeftPanel::rebuildRows() {
    collectRows();
    _hoveredRow = nullptr;
    if (!_rowsContainer)
        return;
    _rowsContainer->removeAll();
    const double width = _layout.x[Column::PERCENT] + _layout.width[Column::PERCENT];
    InfinitySprite::Elements elements;
    elements.reserve(_rows.size());
    const bool deleteMode = _mode == "mode_delete";
    for (std::size_t index = 0; index < _rows.size(); ++index) {
        const Rect frame{0, index * ROW, width, ROW};
        // The element holds the item, its depth and the mode by value, so it does not depend on
        // `_rows` when it makes the row later.
        elements.push_back(make<Element>(frame, [this, item = _rows[index], depth = _depths[index], deleteMode] {
            const auto row = make<GanttLeftPanelRow>(item, depth, opened(item), deleteMode, _layout, _style);
            row->setSelected(item == _selectedTaskLine);
            return row;
        }));
    }
    _rowsContainer->addElements(elements);
    drawStripes();
    drawSelection();
}

void GanttLeftPanel::applyVisibility(const Ref<GanttTaskItemVO>& item, bool shown) {
    // A closed item keeps its own row but hides all below it: with A closed, child B and
    // grandchild C are hidden even if B is open. The state of B stays out of `_closed` and counts
    // again when A opens.
    item->visible = shown;
    for (const auto& child : item->subtasks)
        applyVisibility(child, shown && opened(item));
}

void GanttLeftPanel::setOpened(const Ref<GanttTaskItemVO>& item, bool open) {
    if (opened(item) == open)
        return;
    // `_closed` keeps plain addresses without owning the items, so it is emptied whenever the set
    // of items is replaced.
    if (open)
        _closed.erase(item.get());
    else
        _closed.insert(item.get());
    applyVisibility(item, item->visible);
    rebuildRows();
    update();
    dispatchEvent(ChangeNumEvent::RESIZE, visibleTasksCount() * ROW);
}

std::optional<Point> GanttLeftPanel::cellCorner(const Ref<GanttTaskItemVO>& item,
                                                GanttLeftPanelRow::Column column) const {
    // An item in a closed branch has no row and thus no corner. Otherwise x follows the sideways
    // scroll and y the vertical one.
    const auto row = std::find(_rows.begin(), _rows.end(), item);
    if (row == _rows.end())
        return std::nullopt;
    return Point{_layout.x[column] + _content->x(), firstRowTop() + static_cast<double>(row - _rows.begin()) * ROW};
}

bool GanttLeftPanel::inside(const Ref<GanttTaskItemVO>& item, const Ref<GanttTaskItemVO>& ancestor) const {
    // An item counts as inside itself, so a drop on its own row is void as well.
    if (item == ancestor)
        return true;
    return std::any_of(ancestor->subtasks.begin(), ancestor->subtasks.end(),
                       [&](const auto& child) { return inside(item, child); });
}

// Layout

void GanttLeftPanel::update() {
    if (!_rowsContainer)
        return;
    // The columns come first, as the steps below read `_layout`.
    layOutColumns();
    const double contentWidth = _layout.x[Column::PERCENT] + _layout.width[Column::PERCENT];
    _splitter->setPosition(_width, 0);
    drawSplitter();
    _rowsContainer->showRect = {0, TOP_PANEL_HEIGHT, contentWidth, std::max(0.0, _height - TOP_PANEL_HEIGHT)};
    _rowsContainer->update();
    drawHeader();
    _sectorEdge->setX(_layout.width[Column::NAME]);
    _hScrollBar->setY(_height - SCROLL_BAR_HEIGHT);
    _hScrollBar->setWidth(std::max(1.0, _width));
    _hScrollBar->setScrollRect({0, 0, _width, _height});
    drawStripes();
    drawSelection();
}

void GanttLeftPanel::layOutColumns() {
    // The name column takes a share of the table's width, kept within 120 to 2000: at a share of
    // 0.5, width 400 gives 200 and width 200 gives 120. The other columns stay at 80, so a narrow
    // table has to scroll sideways.
    const double name = std::clamp(_width * _nameShare, NAME_NARROWEST, NAME_WIDEST);
    const auto previous = _layout;
    double x = 0;
    for (int column = 0; column < GanttLeftPanelRow::COLUMNS; ++column) {
        _layout.x[column] = x;
        _layout.width[column] = column == Column::NAME ? name : FIXED_COLUMN;
        x += _layout.width[column];
    }
    // Rows are made with the widths of their time, so a change needs new ones. `rebuildRows` does
    // not call `update`, so this cannot recurse.
    if (previous.width != _layout.width)
        rebuildRows();
}

void GanttLeftPanel::drawHeader() {
    const double contentWidth = _layout.x[Column::PERCENT] + _layout.width[Column::PERCENT];
    const double width = std::max(_width, contentWidth);
    auto& pen = _header->graphics().clear();
    pen.beginGradientFill(
        Gradient::vertical({0, 0, width, TOP_PANEL_HEIGHT}, {{.color = AppColors::GANTT_HEADER_TOP, .ratio = 50},
                                                             {.color = AppColors::GANTT_HEADER_BOTTOM, .ratio = 200}}));
    pen.drawRect(0, 0, width, TOP_PANEL_HEIGHT).endFill();
    // The edges are filled inside the header, so that the columns' width is the content's: a stroke would stand half
    // a pixel out and show the scroll bar for nothing.
    pen.beginFill(AppColors::GANTT_EDGE).drawRect(0, TOP_PANEL_HEIGHT - 1, width, 1);
    for (int column = 0; column < GanttLeftPanelRow::COLUMNS; ++column) {
        const double right = _layout.x[column] + _layout.width[column];
        pen.drawRect(right - 1, 0, 1, TOP_PANEL_HEIGHT);
        const auto& caption = _captions[column];
        // Centred and rounded to whole pixels: a caption 51 wide in a column of 80 at x 200 comes
        // to 214.5 and goes to 215.
        caption->setPosition(std::round(_layout.x[column] + (_layout.width[column] - caption->width()) / 2),
                             std::round((TOP_PANEL_HEIGHT - caption->height()) / 2));
    }
    pen.endFill();
}

void GanttLeftPanel::drawSplitter() {
    // The bar runs down the whole table however high the window is, and the box sits on the bar's top end, half of it
    // above the header, so that it hides neither the last row nor the timeline's first caption.
    const double length = std::max(0.0, _height);
    auto& pen = _splitter->graphics().clear();
    // An invisible area as high as the header widens the grip to 20 px on each side.
    pen.beginFill(0, 0).drawRect(-HANDLE_WIDTH / 2, 0, HANDLE_WIDTH, TOP_PANEL_HEIGHT).endFill();
    pen.lineStyle(1, AppColors::WHITE).beginFill(AppColors::GANTT_EDGE).drawRect(-2, 0, 4, length).endFill();
    pen.lineStyle(1, AppColors::WHITE)
        .beginFill(AppColors::GANTT_EDGE)
        .drawRect(-HANDLE_WIDTH / 2, -HANDLE_HEIGHT / 2, HANDLE_WIDTH, HANDLE_HEIGHT)
        .endFill();
    pen.noLine().beginFill(AppColors::GANTT_EDGE).drawRect(-1, HANDLE_HEIGHT / 2 - 2, 3, 4).endFill();
}

/// Two dimmed double arrows on the handle's box point out to either side.
void GanttLeftPanel::addSplitterArrows() {
    for (const bool left : {true, false}) {
        const auto arrow = _splitter->add<IconImage>(SkinAssets::ICON_DOUBLE_ARROW);
        arrow->setMouseEnabled(false);
        arrow->setColorTransform(ColorTransform::multiply(0.5));
        // The inset is 20 - 4 = 16. Turned by 180 degrees, the left arrow extends up and left from
        // its position: if 10 px wide, it is placed at -6 to cover -16 to -6, while the right one
        // covers 6 to 16.
        const double inset = HANDLE_WIDTH / 2 - ARROW_INSET;
        if (left) {
            arrow->setRotation(180);
            arrow->setPosition(-inset + arrow->width(), arrow->height() / 2);
        } else {
            arrow->setPosition(inset - arrow->width(), -arrow->height() / 2);
        }
    }
}

void GanttLeftPanel::drawStripes() {
    if (!_stripes || _height <= 1)
        return;
    // Only the stripes that lie in the table are drawn, however many rows there are.
    const int shown = static_cast<int>(std::floor(_height / ROW)) + 2;
    // Stripes go on below the last row to fill the table: one 10.4 rows high with 3 items has 11.
    // The two extra in `shown` are for rows cut at the upper and lower edges.
    const int total = std::max(static_cast<int>(std::floor(_height / ROW)), visibleTasksCount()) + 1;
    // Scrolled by 2.5 rows, drawing starts at stripe 2. Colour goes by the row's number, not by
    // its place on the screen, so a row keeps it while scrolling.
    const int first = std::max(0, static_cast<int>(std::floor(-_scrollY / ROW)));
    auto& pen = _stripes->graphics().clear();
    for (int index = first; index < std::min(total, first + shown); ++index) {
        const double top = firstRowTop() + index * ROW;
        if (top >= _height)
            break;
        // The last stripe is cut at the table's lower edge.
        const double height = std::min(ROW, _height - top);
        pen.noLine()
            .beginFill(index % 2 == 0 ? AppColors::GANTT_EVEN_ROW : AppColors::GANTT_ODD_ROW)
            .drawRect(0, top, _width, height)
            .endFill();
        pen.lineStyle(1, AppColors::GANTT_ROW_LINE).moveTo(0, top).lineTo(_width, top);
    }
    pen.noLine().beginFill(0, 0).drawRect(0, TOP_PANEL_HEIGHT, _width, std::max(0.0, _height - TOP_PANEL_HEIGHT));
    pen.endFill();
}

void GanttLeftPanel::drawSelection() {
    if (!_selection)
        return;
    // A selected item whose branch is closed stays selected, but its strip is hidden until the row
    // is back.
    const auto found = std::find(_rows.begin(), _rows.end(), _selectedTaskLine);
    const bool shown = _selectedTaskLine && found != _rows.end();
    _selection->setVisible(shown);
    if (!shown)
        return;
    _selection->graphics()
        .clear()
        .lineStyle(1, GanttLeftPanelRow::SELECTION)
        .beginFill(GanttLeftPanelRow::SELECTION, GanttLeftPanelRow::SELECTION_ALPHA)
        .drawRect(0, 0, _width, ROW)
        .endFill();
    _selection->setY(firstRowTop() + (found - _rows.begin()) * ROW);
}

double GanttLeftPanel::hoverTop(double y) const {
    // Snaps to a row's top: a point 2.6 rows below the first top gives the top of row 2.
    // Truncation goes towards zero, so a point less than a row above the first still gives the
    // first.
    return firstRowTop() + ROW * std::trunc((y - firstRowTop()) / ROW);
}

void GanttLeftPanel::setOverY(double y) {
    _overY = y;
    const double top = hoverTop(y);
    if (top == _lastOverY && _hoverShown)
        return;
    _lastOverY = top;
    drawHover();
}

void GanttLeftPanel::drawHover() {
    _hover->graphics().clear().beginFill(AppColors::WHITE, 0.2).drawRect(0, 0, _width, ROW).endFill();
    _hover->setY(_lastOverY);
    _hoverShown = true;
}

void GanttLeftPanel::setColumsContainerY(double y) {
    if (y == _scrollY)
        return;
    // This is the offset that the timeline reports, 0 or negative. The rows move by it while the
    // header stays.
    _scrollY = y;
    _rowsContainer->setY(y);
    drawStripes();
    drawSelection();
    // The pointer stays where it was while the rows pass under it: the strip snaps to the row now there. Snapping
    // the strip's own top instead would drag it along a step at a time when the rows scroll by less than a row.
    _lastOverY = hoverTop(_overY);
    drawHover();
}

int GanttLeftPanel::rowAt(double y) const {
    // `floor` keeps a point just above the first row out of the table; a cast alone would turn
    // -0.3 into row 0.
    const double index = std::floor((y - firstRowTop()) / ROW);
    return index >= 0 && index < visibleTasksCount() ? static_cast<int>(index) : -1;
}

GanttLeftPanelRow::Column GanttLeftPanel::columnAt(double x) const {
    // Searched from the right, the first column whose left edge is not past x holds it. An x left
    // of all columns falls to the name.
    for (int column = GanttLeftPanelRow::COLUMNS - 1; column >= 0; --column)
        if (x >= _layout.x[column])
            return Column(column);
    return Column::NAME;
}

// Presses on the rows

void GanttLeftPanel::onPress() {
    if (_percentPicker->visible() || _milestonePercentPicker->visible())
        return;
    const Point pointer{mouseX(), mouseY()};
    // The header's edge, the scroll bar and the splitter have handlers of their own; a press on
    // them must not also act on a row.
    if (pointer.y <= TOP_PANEL_HEIGHT || pointer.x >= _width ||
        (pointer.y >= _hScrollBar->y() && _hScrollBar->visible()) || _splitter->hitTestPoint(localToGlobal(pointer)))
        return;
    const int row = rowAt(pointer.y);
    const double x = contentX(pointer.x);
    // Beside the texts a press is undecided until release: a tap selects a time range, a longer
    // move does nothing more here. On a mobile platform it is also passed on to the timeline's
    // scroll bar.
    if (row < 0 || !onText(row, x)) {
        if (Platform::isMobile())
            dispatchEvent(TOUCH_DOWN);
        _downPoint = pointer;
        _downOnSelection = _selection->visible() && pointer.y >= _selection->y() && pointer.y < _selection->y() + ROW;
        Stage::instance().on(MouseEvent::MOUSE_UP, this, &GanttLeftPanel::onEmptyRelease);
        return;
    }
    const auto& item = _rows[row];
    // Value cells and the arrow act on the press itself, while a name waits for release to tell
    // click, long press and drag apart.
    switch (columnAt(x)) {
    case Column::NAME:
        if (onArrow(row, x))
            return setOpened(item, !opened(item));
        return onNamePress(row);
    case Column::DURATION:
        return void(dispatchEvent(GanttLeftPanelEvent::LEFT_PANEL_DURATION_DOWN,
                                  GanttTimeRange{item->startDate(), item->endDate()}));
    case Column::START:
        return void(dispatchEvent(GanttLeftPanelEvent::LEFT_PANEL_START_DOWN, item));
    case Column::FINISH:
        return void(dispatchEvent(GanttLeftPanelEvent::LEFT_PANEL_END_DOWN, item));
    case Column::PERCENT:
        return openPercentPicker(row);
    default:
        return;
    }
}

Ref<GanttLeftPanelRow> GanttLeftPanel::shownRow(int row) const {
    return _rowsContainer->elements().at(row)->createdTarget.as<GanttLeftPanelRow>();
}

// The text of a value cell lights up under the pointer, as a sign that a press on it acts.
void GanttLeftPanel::onPointerMove() {
    const int row = mouseY() > TOP_PANEL_HEIGHT && mouseX() < _width ? rowAt(mouseY()) : -1;
    const double x = contentX(mouseX());
    if (row < 0 || !onText(row, x))
        return hoverCell(nullptr, Column::COLUMNS);
    hoverCell(shownRow(row), columnAt(x));
}

void GanttLeftPanel::hoverCell(const Ref<GanttLeftPanelRow>& row, GanttLeftPanelRow::Column column) {
    // At most one row is lit; `COLUMNS` stands for no cell.
    if (_hoveredRow && _hoveredRow != row)
        _hoveredRow->setHovered(Column::COLUMNS);
    _hoveredRow = row;
    if (row)
        row->setHovered(column);
}

bool GanttLeftPanel::onArrow(int row, double x) const {
    return _rows[row]->hasChildren() && std::abs(x - GanttLeftPanelRow::arrowX(_depths[row])) <= ARROW_REACH;
}

bool GanttLeftPanel::onText(int row, double x) const {
    if (x >= _layout.x[Column::PERCENT] + _layout.width[Column::PERCENT])
        return false;
    const Column column = columnAt(x);
    if (column == Column::NAME && onArrow(row, x))
        return true;
    // A row not yet created cannot be measured and counts as text, so the press still acts.
    const Ref<GanttLeftPanelRow> shown = shownRow(row);
    return !shown || shown->onText(column, x);
}

void GanttLeftPanel::onEmptyRelease() {
    Stage::instance().off(MouseEvent::MOUSE_UP, this);
    const bool onSelection = std::exchange(_downOnSelection, false);
    const double dx = mouseX() - _downPoint.x;
    const double dy = mouseY() - _downPoint.y;
    if (dx * dx + dy * dy >= TAP_THRESHOLD * TAP_THRESHOLD)
        return;
    const double start = Date::now().setTimeOfDay(10).time();
    dispatchEvent(GanttEvent::SELECT_RANGE, GanttTimeRange{start, start + MS_PER_HOUR});
    // A tap on the selected row's highlight also lets go of the row.
    if (!onSelection || !_selectedTaskLine)
        return;
    setSelectedTaskLine(nullptr);
    dispatchEvent(GanttEvent::SELECT_TASK_LINE, nullptr);
}

void GanttLeftPanel::onNamePress(int row) {
    const auto& item = _rows[row];
    // In delete mode a press only ticks the row, as on its bar: the view and the user's zoom stay.
    if (_mode != "mode_delete")
        dispatchEvent(GanttLeftPanelEvent::LEFT_PANEL_DURATION_DOWN,
                      GanttTimeRange{item->startDate(), item->endDate()});
    _dragRow = row;
    _downPoint = {mouseX(), mouseY()};
    _downTime = Clock::now();
    // A viewer may look, but never re-parent or reorder.
    if (_style->allowEdit)
        Stage::instance().on(MouseEvent::MOUSE_MOVE, this, &GanttLeftPanel::onNameMove);
    Stage::instance().on(MouseEvent::MOUSE_UP, this, &GanttLeftPanel::onNameRelease);
}

void GanttLeftPanel::onNameMove() {
    // Milestones cannot be dragged. Editing is tested again because the style is shared and may
    // change while the button is down.
    if (_dragRow < 0 || _rows[_dragRow]->isMileStone || !_style->allowEdit)
        return;
    // Outside the table the ghost and the drop place stay as they were, and a release there uses
    // them.
    if (mouseX() < 0 || mouseX() > _width || mouseY() < 0 || mouseY() > _height)
        return;
    // The threshold holds just until the ghost exists; after that even a move back near the press
    // point counts.
    if (!_dragImage) {
        const double dx = mouseX() - _downPoint.x;
        const double dy = mouseY() - _downPoint.y;
        if (dx * dx + dy * dy < DRAG_THRESHOLD * DRAG_THRESHOLD)
            return;
        startDrag();
    }
    moveDrag();
}

void GanttLeftPanel::startDrag() {
    const auto& item = _rows[_dragRow];
    _dragImage = add<Sprite>();
    _dragImage->setMouseEnabled(false);
    _dragImage->setMouseChildren(false);
    _dragImage->setAlpha(0.6);
    _dragImage->graphics().beginFill(AppColors::GANTT_ODD_ROW).drawRect(0, 0, _width, GHOST_HEIGHT).endFill();
    const auto label =
        _dragImage->add<PlainTextField>(TextStyle{.size = 12, .color = AppColors::TITLE_TEXT}, AutoSize::LEFT);
    label->setText(item->title);
    label->setPosition(GanttLeftPanelRow::nameX(_depths[_dragRow]), (GHOST_HEIGHT - label->height()) / 2);
    _dragRect = add<Shape>();
    _dragRect->setMouseEnabled(false);
    _dragRect->graphics().lineStyle(2, AppColors::ACCENT).moveTo(0, 0).lineTo(_width, 0);
}

void GanttLeftPanel::moveDrag() {
    const double y = mouseY();
    _dragImage->setY(y);
    const double top = firstRowTop();
    // The drop place changes 10 px into a row. From there to 10 px into the next one the item goes
    // after that row; 5 px into the first row gives -1, before them all. The line is drawn at the
    // lower edge of the row, or at the first top for -1, but not above the header's end.
    const int slot = static_cast<int>(std::floor((y - top - DROP_SLOT) / ROW));
    _dragOverRow = slot < 0 ? -1 : std::min(slot, visibleTasksCount() - 1);
    _dropVoid = _dragOverRow >= 0 && inside(_rows[_dragOverRow], _rows[_dragRow]);
    _dragRect->setY(std::max(top + ROW * (_dragOverRow + 1), TOP_PANEL_HEIGHT));
}

// The rows of a press name items by their place in the table, which a new set of items gives to others: a press
// that outlives its items ends without acting.
void GanttLeftPanel::endNamePress() {
    if (_dragRow < 0)
        return;
    // Removes all of the table's stage listeners for these two events; the splitter and column
    // gestures use the same ones, so these gestures must not overlap.
    Stage::instance().off(MouseEvent::MOUSE_MOVE, this);
    Stage::instance().off(MouseEvent::MOUSE_UP, this);
    _dragRow = -1;
    if (!_dragImage)
        return;
    std::exchange(_dragImage, nullptr)->removeFromParent();
    std::exchange(_dragRect, nullptr)->removeFromParent();
}

void GanttLeftPanel::onNameRelease() {
    if (_dragRow < 0 || _dragRow >= visibleTasksCount())
        return endNamePress();
    // Taken as a copy before `endNamePress` clears the row number; it also outlives a rebuild by a
    // listener.
    const auto item = _rows[_dragRow];
    const bool dragged = bool(_dragImage);
    endNamePress();
    if (dragged) {
        // A drop before the first row sends null, which KVGantt takes as the first place among the
        // roots.
        if (!_dropVoid)
            dispatchEvent(GanttLeftPanelEvent::LEFT_PANEL_CHANGE_TASK_POSITION,
                          GanttRowMove{item, _dragOverRow >= 0 ? _rows[_dragOverRow] : nullptr});
        return;
    }
    // A drag is ruled out by now, so time decides: holding longer than the pause is a long press
    // and neither ticks nor selects.
    if (Clock::now() - _downTime > CLICK_PAUSE)
        return void(dispatchEvent(GanttEvent::TASK_LEFT_PANEL_LONG_PRESS, item));
    if (_mode == "mode_delete") {
        item->setSelected(!item->selected());
        rebuildRows();
        dispatchEvent(GanttCalendarToolEvent::TOOL_SELECTED, item);
    } else {
        dispatchEvent(GanttEvent::TASK_CLICK, item);
    }
    // In normal mode the first click reports `TASK_CLICK` at once and starts the alarm. A second
    // within the pause reports `TASK_CLICK` again, then the double click, and cancels the alarm,
    // so the line is selected only when no second click comes in time.
    if (Clock::isAlarmSet(_doubleClickTimeout)) {
        Clock::cancelAlarm(std::exchange(_doubleClickTimeout, 0));
        return void(dispatchEvent(GanttEvent::TASK_LEFT_PANEL_DOUBLE_CLICK, item));
    }
    _doubleClickTimeout = Clock::setAlarm(CLICK_PAUSE, {this, [this, item] {
                                                            _doubleClickTimeout = 0;
                                                            setSelectedTaskLine(item);
                                                            dispatchEvent(GanttEvent::SELECT_TASK_LINE, item);
                                                        }});
}

// Progress

void GanttLeftPanel::openPercentPicker(int row) {
    const auto& item = _rows[row];
    if (item->isFolder || !_style->allowEdit)
        return;
    // A picker that hid itself left its closing listener behind, which would close this one at once.
    Stage::instance().off(MouseEvent::MOUSE_DOWN, this);
    const auto& picker = item->isMileStone ? _milestonePercentPicker : _percentPicker;
    picker->setSelectedValue(item->progress());
    // Shifts the picker left so that its selected cell lands near the pressed one: with index 3 it
    // starts three cell widths earlier, but never left of the table.
    const double cellX = _layout.x[Column::PERCENT] + 20 + _content->x();
    picker->setPosition(
        std::max(cellX - GanttLeftPanelPercentPicker::DEFAULT_CELL_WIDTH * picker->selectedCellIndex(), 0.0),
        firstRowTop() + row * ROW);
    picker->show();
    addChild(picker);
    _percentChangeTask = item;
    // From the end of the press that opened it, the next press elsewhere closes it.
    Stage::instance().on(MouseEvent::MOUSE_UP, this, [this] {
        Stage::instance().off(MouseEvent::MOUSE_UP, this);
        Stage::instance().on(MouseEvent::MOUSE_DOWN, this, [this](const MouseEvent& event) {
            // A press inside a picker must leave it open, or the item would be forgotten before
            // the choice arrives.
            auto* target = dynamic_cast<DisplayObject*>(event.target());
            if (!_percentPicker->contains(target) && !_milestonePercentPicker->contains(target))
                closePercentPickers();
        });
    });
}

void GanttLeftPanel::closePercentPickers() {
    // Both listeners go, as closing may come before the release that sets up the second.
    Stage::instance().off(MouseEvent::MOUSE_DOWN, this);
    Stage::instance().off(MouseEvent::MOUSE_UP, this);
    _percentPicker->setVisible(false);
    _milestonePercentPicker->setVisible(false);
    _percentChangeTask = nullptr;
}

void GanttLeftPanel::onPercentPicked(const Ref<GanttLeftPanelPercentPicker>& picker) {
    // Kept aside, since closing the pickers clears it. The item is changed before either event, so
    // listeners read the new progress.
    const auto item = _percentChangeTask;
    closePercentPickers();
    if (!item || !_style->allowEdit)
        return;
    item->setProgress(static_cast<std::uint32_t>(picker->selectedValue()));
    rebuildRows();
    dispatchEvent(ChangeNumEvent::RESIZE, visibleTasksCount() * ROW);
    dispatchEvent(GanttCalendarToolEvent::TOOL_CHANGE, item);
}

// Sideways a pan moves the columns; up and down it goes on to the timeline as a wheel.
void GanttLeftPanel::onPan(const GestureEvent& event) {
    _content->setX(_content->x() + PAN_FACTOR * event.offsetX);
    _hScrollBar->update();
    MouseEvent wheel;
    // The delta is whole, so an offset of 0.4 sends 0. KVGantt hands the wheel to the timeline's
    // bar, and the rows move when the timeline reports its new offset.
    wheel.delta = static_cast<int>(std::round(event.offsetY));
    dispatchEvent(MouseEvent::MOUSE_WHEEL, wheel);
}

double GanttLeftPanel::contentX(double tableX) const {
    // With the content scrolled to -50, table x 100 is content x 150; the columns are laid out in
    // content x.
    return tableX - _content->x();
}

// The name column's edge

void GanttLeftPanel::onSectorEdgePress() {
    // The ghost alone moves until release, so the rows are not rebuilt at each step. As a child of
    // the header it shares the columns' coordinates, scrolled or not.
    _sectorGhost = _header->add<Shape>();
    _sectorGhost->setMouseEnabled(false);
    _sectorGhost->setAlpha(0.6);
    _sectorGhost->graphics()
        .beginFill(AppColors::GANTT_EDGE)
        .drawRect(-1, 0, 2, Stage::instance().stageHeight())
        .endFill();
    _sectorGhost->setX(_layout.width[Column::NAME]);
    Stage::instance().on(MouseEvent::MOUSE_MOVE, this, [this](const MouseEvent& event) {
        const double x = _header->mouseX();
        const bool nearStageEdge =
            event.stageX < SPLITTER_MARGIN || event.stageX > Stage::instance().stageWidth() - SPLITTER_MARGIN;
        if (!nearStageEdge && x >= NAME_NARROWEST && x <= NAME_WIDEST)
            _sectorGhost->setX(x);
    });
    Stage::instance().on(MouseEvent::MOUSE_UP, this, &GanttLeftPanel::onSectorEdgeRelease);
}

void GanttLeftPanel::onSectorEdgeRelease() {
    Stage::instance().off(MouseEvent::MOUSE_MOVE, this);
    Stage::instance().off(MouseEvent::MOUSE_UP, this);
    if (!_sectorGhost)
        return;
    const double width = std::clamp(_sectorGhost->x(), NAME_NARROWEST, NAME_WIDEST);
    std::exchange(_sectorGhost, nullptr)->removeFromParent();
    // A press without a move must not change the share, as a clamped width would otherwise replace
    // it.
    if (width == _layout.width[Column::NAME] || _width <= 0)
        return;
    // Stored as a share: 240 in a table of 480 gives 0.5, so the column grows with the table.
    _nameShare = width / _width;
    update();
}

// The splitter

void GanttLeftPanel::onSplitterPress() {
    _splitterGhost = add<Shape>();
    _splitterGhost->setMouseEnabled(false);
    _splitterGhost->setAlpha(0.6);
    _splitterGhost->graphics()
        .lineStyle(1, AppColors::WHITE)
        .beginFill(AppColors::GANTT_EDGE)
        .drawRect(-2, 0, 4, _height)
        .endFill();
    _splitterGhost->setX(_width);
    Stage::instance().on(MouseEvent::MOUSE_MOVE, this, [this] {
        const double x = mouseX();
        // Past either margin the ghost stays at its last allowed place, so the pointer can leave
        // the range without taking the splitter along.
        if (x >= SPLITTER_MARGIN && x <= Stage::instance().stageWidth() - SPLITTER_MARGIN)
            _splitterGhost->setX(x);
    });
    Stage::instance().on(MouseEvent::MOUSE_UP, this, &GanttLeftPanel::onSplitterRelease);
}

void GanttLeftPanel::onSplitterRelease() {
    Stage::instance().off(MouseEvent::MOUSE_MOVE, this);
    Stage::instance().off(MouseEvent::MOUSE_UP, this);
    if (!_splitterGhost)
        return;
    const double x = _splitterGhost->x();
    std::exchange(_splitterGhost, nullptr)->removeFromParent();
    // The width is the ghost's last x, not the pointer's. KVGantt lays out both halves again on
    // the table's `RESIZE`.
    setWidth(x);
}

} // namespace qb
