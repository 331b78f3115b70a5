/*
 * Draws a line and a label for each hour down the left of the grid, using the grid's own row
 * height so that both stay aligned, and can report presses as hours.
 */
#include "widgets/calendar/hours/hour_labels.h"

#include "base/numbers.h"
#include "ui/core/app_colors.h"
#include "widgets/calendar/common/calendar_text.h"
#include "widgets/calendar/hours/hour_scale.h"

namespace qb {

namespace {

using namespace hour_scale;

constexpr double MINUTES_SIZE = 9;
constexpr double LINE_INSET = 5;
constexpr double HOURS_Y = 5;
constexpr double MINUTES_Y = 2;

} // namespace

HourLabels::HourLabels(const Look& look, bool uses24Hours) {
    // The invisible fill makes the gaps between labels part of the pressable area. The line style
    // set here stays in force for the lines that addLabel() draws.
    graphics().beginFill(0, 0).drawRect(0, 0, LABELS_WIDTH, DAY_HEIGHT).endFill().lineStyle(1, look.line);
    for (int hour = 0; hour < HOURS; ++hour)
        addLabel(hour, look, uses24Hours);
}

void HourLabels::addLabel(int hour, const Look& look, bool uses24Hours) {
    const double top = hour * CELL_HEIGHT;
    graphics().moveTo(LINE_INSET, top).lineTo(LABELS_WIDTH - LINE_INSET, top);
    const std::string name = uses24Hours ? zeroPadded(hour) : getUSClockHour(hour);
    const auto hours = addChild(makeCalendarLabel(name, look.hours, {.color = AppColors::TITLE_TEXT}));
    const auto minutes = addChild(makeCalendarLabel(uses24Hours ? "00" : "", look.minutes,
                                                    {.size = MINUTES_SIZE, .color = AppColors::TITLE_TEXT}));
    // Hours and minutes are centred as a pair with a gap of 1: widths of 18 and 11 put the hours
    // at x = 10 and the minutes at 29.
    hours->setPosition((LABELS_WIDTH - hours->width() - minutes->width() - 1) / 2, top + HOURS_Y);
    minutes->setPosition(hours->x() + hours->width() + 1, top + MINUTES_Y);
}

void HourLabels::setPressHandler(Callback<int> handler) {
    setButtonMode(true);
    // A press on the very lower edge, y = 960, would give 24 and is held to 23.
    on(MouseEvent::MOUSE_DOWN, this,
       [this, handler] { handler(std::clamp(toInt(mouseY() / CELL_HEIGHT), 0, HOURS - 1)); });
}

} // namespace qb
