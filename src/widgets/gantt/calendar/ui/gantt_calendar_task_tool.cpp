/*
 * Draws an item in one of three shapes and turns raw mouse events into the tool events that the
 * timeline hears. `build` creates just the parts that the item's kind needs and `update` picks the
 * matching drawing, so a part used by one shape may be null in another. Mode, hover and label span
 * may be set before `build`; they are then kept and show with the `update` that ends it. Dates,
 * colours and progress are read from the shared item at each `update`.
 */
#include "widgets/gantt/calendar/ui/gantt_calendar_task_tool.h"

#include "base/date.h"
#include "platform/display/bitmap_data.h"
#include "platform/display/icon_image.h"
#include "platform/input/cursors.h"
#include "platform/text/plain_text_field.h"
#include "ui/assets/skin_assets.h"
#include "ui/core/app_colors.h"
#include "widgets/calendar/tool_event.h"
#include "widgets/gantt/events/gantt_calendar_tool_event.h"

#include <algorithm>
#include <cmath>

namespace qb {

namespace {

constexpr double HOVER_TINT = 1.3;
constexpr double BOX_TOP = 2;
constexpr double STRIP_HEIGHT = 8;
constexpr double ZONE_WIDTH = 10;
constexpr double LABEL_GAP = 5;
constexpr double FOLDER_LABEL_GAP = 3;
constexpr double TOGGLE_HEIGHT = 24;
constexpr Color STRIP_DARK = 0xC7CBCF;
constexpr Color STRIP_LIGHT = 0xD2D5D9;
constexpr double SHADE_ALPHA = 0.4;

void registerCursor() {
    if (Cursors::find(GanttCalendarTaskTool::CURSOR_TYPE_LEFT_RIGHT))
        return;
    const auto picture = IconImage::toCursorBitmap(SkinAssets::CURSOR_RESIZE_LEFT_RIGHT_CLASS);
    Cursors::registerCursor(GanttCalendarTaskTool::CURSOR_TYPE_LEFT_RIGHT, picture, {15, 15});
}

// The bracket is drawn 7.5 px to each side of x 0, so `setX` places its middle on the strip's end.
void drawBracket(Graphics& graphics) {
    graphics.clear().lineStyle(1, AppColors::WHITE).beginFill(STRIP_LIGHT);
    graphics.drawPolygon({{-7.5, 2}, {-7.5, 10}, {0, 18}, {7.5, 10}, {7.5, 2}});
    graphics.endFill();
}

} // namespace

GanttCalendarTaskTool::GanttCalendarTaskTool(Ref<GanttTaskItemVO> task, Ref<GanttStyleItemVO> style,
                                             std::string_view mode)
    : NoScaleSprite(1, 1), _task(std::move(task)), _style(std::move(style)), _mode(mode) {
    useFastUpdate = true;
}

GanttCalendarTaskTool::~GanttCalendarTaskTool() {
    // The pending click alarm calls back into this object, so it must not outlive it.
    Clock::cancelAlarm(_clickTimeout);
}

void GanttCalendarTaskTool::build() {
    NoScaleSprite::build();
    registerCursor();
    _background = add<Sprite>();
    _background->setButtonMode(true);
    const auto pressed = [this] { dispatchEvent(ToolEvent::TOOL_DOWN); };
    const auto clicked = [this] { onClick(); };
    _background->on(MouseEvent::MOUSE_DOWN, this, pressed);
    _background->on(MouseEvent::CLICK, this, clicked);
    if (!_task->isMileStone) {
        _progressBar = add<Shape>();
        _progressBar->setMouseEnabled(false);
    }
    if (_task->isFolder) {
        for (auto* bracket : {&_leftBtn, &_rightBtn}) {
            *bracket = add<Sprite>();
            drawBracket((*bracket)->graphics());
            (*bracket)->setButtonMode(true);
            (*bracket)->on(MouseEvent::MOUSE_DOWN, this, pressed);
            (*bracket)->on(MouseEvent::CLICK, this, clicked);
        }
    } else if (isTask()) {
        _resizeButtonEnd = addResizeZone("end");
        _resizeButtonStart = addResizeZone("start");
    }
    _lableTextField = add<PlainTextField>(
        TextStyle{.size = 12, .color = AppColors::CHART_TEXT}.with(_style->calendarToolsTextFormat), AutoSize::LEFT);
    _lableTextField->setMouseEnabled(false);
    _btnDelete = add<IconImage>(selected() ? SkinAssets::ICON_DELETE_SELECTED : SkinAssets::ICON_DELETE);
    _btnDelete->scaleToWidth(TOGGLE_HEIGHT * SkinAssets::ICON_DELETE.width / SkinAssets::ICON_DELETE.height);
    _btnDelete->setPosition(0, 3);
    _btnDelete->setFilters({GlowFilter{.color = AppColors::WARNING, .alpha = 0.9}});
    _btnDelete->setMouseEnabled(false);
    _btnDelete->setVisible(_mode == "mode_delete");
    on(MouseEvent::ROLL_OVER, this, [this] { setOvered(true); });
    on(MouseEvent::ROLL_OUT, this, [this] { setOvered(false); });
    update();
}

Ref<Sprite> GanttCalendarTaskTool::addResizeZone(const char* side) {
    const auto zone = add<Sprite>();
    // The fill is transparent but still takes the mouse. It is drawn 20 px wide here, and
    // `drawTask` scales it to suit the bar.
    zone->graphics().beginFill(0, 0).drawRect(0, 0, 20, GanttStyleItemVO::CELL_HEIGHT);
    zone->on(MouseEvent::MOUSE_DOWN, this,
             [this, side] { dispatchEvent(GanttCalendarToolEvent::RESIZE_TOOL_DOWN, std::string(side)); });
    zone->on(MouseEvent::ROLL_OVER, this, [] { Cursors::setCursor(CURSOR_TYPE_LEFT_RIGHT); });
    zone->on(MouseEvent::ROLL_OUT, this, [] { Cursors::setCursor(Cursors::AUTO); });
    zone->setMouseEnabled(_mode != "mode_delete");
    return zone;
}

void GanttCalendarTaskTool::setMode(std::string_view mode) {
    if (_mode == mode)
        return;
    _mode = mode;
    if (_btnDelete)
        _btnDelete->setVisible(_mode == "mode_delete");
    for (const auto& zone : {_resizeButtonStart, _resizeButtonEnd})
        if (zone)
            zone->setMouseEnabled(_mode != "mode_delete");
}

// The tick lives in the shared item, not in the tool; here just the icon has to follow it.
void GanttCalendarTaskTool::setSelected(bool selected) {
    _task->setSelected(selected);
    if (_btnDelete)
        _btnDelete->setIcon(selected ? SkinAssets::ICON_DELETE_SELECTED : SkinAssets::ICON_DELETE);
}

std::string GanttCalendarTaskTool::dayCount(double start, double end) {
    // An item without dates counts as one day.
    const double days = std::floor(std::fmax((end - start) / MS_PER_DAY, 1.0));
    return std::to_string(static_cast<long long>(days)) + (days > 1 ? " days" : " day");
}

std::string GanttCalendarTaskTool::label() const {
    return _lableTextField ? _lableTextField->text() : std::string();
}

void GanttCalendarTaskTool::update() {
    if (!_background)
        return;
    // Hover multiplies the colours of the whole tool, label included, and a factor of 1 restores
    // them.
    setColorTransform(ColorTransform::multiply(_isOvered ? HOVER_TINT : 1));
    _background->graphics().clear();
    if (_task->isMileStone)
        return drawMilestone();
    _lableTextField->setText(dayCount(_task->startDate(), _task->endDate()));
    _task->isFolder ? drawFolder() : drawTask();
}

void GanttCalendarTaskTool::drawMilestone() {
    // The diamond is centred on x 0, unlike a bar, which starts there. Height 25 gives a half of
    // 12 and thus corners at x -12 and 12. No shade is drawn, since a milestone has no progress
    // bar.
    const double half = std::floor(_height / 2);
    _background->graphics().lineStyle(1, _task->borderColor).beginFill(_task->color);
    _background->graphics().drawPolygon({{-half, half}, {0, _height}, {half, half}, {0, 0}});
    _background->graphics().endFill();
    _lableTextField->setText({});
}

void GanttCalendarTaskTool::drawFolder() {
    const Rect box{0, 0, _width, _height};
    _background->graphics().beginGradientFill(
        Gradient::vertical(box, {{.color = STRIP_DARK, .ratio = 0}, {.color = STRIP_LIGHT, .ratio = 127}}));
    _background->graphics().drawRect(0, BOX_TOP, _width, STRIP_HEIGHT).endFill();
    _leftBtn->setX(0);
    _rightBtn->setX(_width);
    _lableTextField->setPosition(_width + _rightBtn->width() + FOLDER_LABEL_GAP, 0);
    showLabelIfWhole();
    drawShade(STRIP_HEIGHT);
}

void GanttCalendarTaskTool::drawTask() {
    _background->graphics().lineStyle(1, _task->borderColor).beginFill(_task->color);
    _background->graphics().drawRect(0, BOX_TOP, _width, _height - 2 * BOX_TOP).endFill();
    // Each zone takes a fifth of the bar, at most 10 px, which leaves at least three fifths for
    // other presses: width 30 gives zones of 6 at scale 0.3, width 80 gives zones of 10 at scale
    // 0.5.
    const double zone = std::min(_width / 5, ZONE_WIDTH);
    _resizeButtonStart->setScaleX(zone / 20);
    _resizeButtonEnd->setScaleX(zone / 20);
    _resizeButtonStart->setX(0);
    _resizeButtonEnd->setX(_width - zone);
    _lableTextField->setPosition(_width + LABEL_GAP, (_height - _lableTextField->height()) / 2);
    showLabelIfWhole();
    drawShade(_height - 3);
}

void GanttCalendarTaskTool::drawShade(double height) {
    _progressBar->graphics().clear();
    // Progress above 100 must not shade past the bar; 25 on a bar of 200 shades 50 px. The old
    // shade is cleared before the early return, so that 0 leaves none.
    const double progress = std::min<double>(_task->progress(), 100);
    if (progress <= 0)
        return;
    _progressBar->graphics().beginFill(0, SHADE_ALPHA).drawRect(0, BOX_TOP, _width * progress / 100, height).endFill();
}

void GanttCalendarTaskTool::onClick() {
    // In delete mode a click flips the tick at once, before the event, so listeners read the new
    // state.
    if (_mode == "mode_delete") {
        setSelected(!selected());
        dispatchEvent(GanttCalendarToolEvent::TOOL_SELECTED, _task);
        return;
    }
    ++_clickNum;
    Clock::cancelAlarm(_clickTimeout);
    // Each click restarts the pause, so the report comes 500 ms after the last one. Clicks at 0
    // and 300 ms give one double click at 800, and a lone click at 0 is told at 500.
    _clickTimeout =
        Clock::setAlarm(CLICK_PAUSE, {this, [this] {
                                          // The count is zeroed before the event goes out, so the
                                          // next click starts a new series whatever the listeners
                                          // do.
                                          const int clicks = std::exchange(_clickNum, 0);
                                          dispatchEvent(clicks >= 2 ? GanttCalendarToolEvent::TOOL_DOUBLE_CLICK
                                                                    : GanttCalendarToolEvent::TOOL_CLICK,
                                                        _task);
                                      }});
}

void GanttCalendarTaskTool::setLabelSpan(double left, double right) {
    _labelLeft = left;
    _labelRight = right;
    showLabelIfWhole();
}

bool GanttCalendarTaskTool::labelShown() const {
    return _lableTextField && _lableTextField->visible() && !_lableTextField->text().empty();
}

void GanttCalendarTaskTool::showLabelIfWhole() {
    if (!_lableTextField)
        return;
    const double left = _lableTextField->x();
    // A bar of 100 puts its label at 105; if the label is 40 px wide it ends at 145 and is hidden
    // when the right limit is 140.
    _lableTextField->setVisible(left >= _labelLeft && left + _lableTextField->width() <= _labelRight);
}

// Goes through `update` because the tint is set there; `setIsOvered` changes the flag alone, which
// then shows at the next `update`.
void GanttCalendarTaskTool::setOvered(bool overed) {
    _isOvered = overed;
    update();
}

} // namespace qb
