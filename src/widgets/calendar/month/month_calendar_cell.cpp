/*
 * Keeps the list of slots taken on one day and turns slot numbers into places. The month view
 * frees the slots, then asks and takes them item by item, and at the end sets the count of items
 * left over, which is written at the foot.
 */
#include "widgets/calendar/month/month_calendar_cell.h"

#include "base/lists.h"
#include "base/numbers.h"
#include "ui/core/app_colors.h"
#include "widgets/calendar/basic_calendar_tool.h"
#include "widgets/calendar/common/calendar_text.h"

namespace qb {

namespace {

constexpr Color FILL = AppColors::NIGHT_2;
constexpr double SLOT_HEIGHT = BasicCalendarTool::BASIC_HEIGHT;
constexpr double FOOT_HEIGHT = 20;
/// A cell hands out one slot for each of these between its band and its foot.
constexpr double ROOM_PER_SLOT = 20;

} // namespace

MonthCalendarCell::MonthCalendarCell(Date date, const TextFormat& format)
    : DayBandCell(date, format), _hidedTasksLable(addChild(makeCalendarLabel({}, format))) {}

// A height of 100 between band and foot gives five slots; a cell too low for both gives none.
int MonthCalendarCell::slotCount() const {
    return std::max(0, toInt((_height - BAND_HEIGHT - FOOT_HEIGHT) / ROOM_PER_SLOT));
}

bool MonthCalendarCell::isFree(int slot) const {
    return !qb::contains(_takenSlots, slot);
}

void MonthCalendarCell::take(int slot) {
    _takenSlots.push_back(slot);
}

double MonthCalendarCell::slotY(int slot) const {
    return y() + BAND_HEIGHT + slot * SLOT_HEIGHT;
}

// The slot's lower edge must lie above the foot, not on it. The test for 0 turns away
// `NO_POSITION`.
bool MonthCalendarCell::showsSlot(int slot) const {
    return slot >= 0 && BAND_HEIGHT + (slot + 1) * SLOT_HEIGHT < _height - FOOT_HEIGHT;
}

void MonthCalendarCell::setHidedTasks(int count) {
    if (std::exchange(_hidedTasks, count) == count)
        return;
    // The label's width changes with its text, so it has to be centred again.
    _hidedTasksLable->setText(count == 0 ? "" : "+" + std::to_string(count));
    placeCount();
}

void MonthCalendarCell::draw() {
    drawGround(FILL, isToday() ? COLOR_TODAY : COLOR_LINE_DEFAULT, isToday() ? 2 : 1);
    drawBand(COLOR_LINE_DEFAULT);
    placeCount();
}

void MonthCalendarCell::placeCount() {
    _hidedTasksLable->setPosition((_width - _hidedTasksLable->width()) / 2, _height - _hidedTasksLable->height());
}

} // namespace qb
