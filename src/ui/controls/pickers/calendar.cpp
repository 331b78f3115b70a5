/*
 * Shows one month at a time on a grid inside a clipped holder, and adds a new grid for a slide so
 * that the old and new months move side by side. Two dates run through it: the selected one, which
 * the owner reads, and the marked one, which the grid highlights and the arrows move. A click on a
 * day comes in through the grid's change event and a key through answerKey; both set the two dates
 * alike before announcing a pick.
 */
#include "ui/controls/pickers/calendar.h"

#include "base/text.h"
#include "model/time/date_utils.h"
#include "platform/input/keyboard.h"
#include "platform/input/mouse_event.h"
#include "platform/tween/tween.h"
#include "ui/assets/icon_assets.h"
#include "ui/controls/icon_button.h"
#include "ui/controls/pickers/calendar_grid.h"
#include "ui/core/text_field.h"

#include <cmath>

namespace qb {

namespace {

constexpr double CELL = 50;
// Fits the grid exactly: 7 * 50 + 6 gaps of 1 make 356, and 17 for the weekday names + 6 * 50 + 5
// gaps make 322.
constexpr Rect SHEET{3, 40, 356, 322};
constexpr double WIDTH = SHEET.width + 2 * SHEET.x;
constexpr double HEIGHT = SHEET.y + SHEET.height + 3;
constexpr Rect BUTTON_TOUCH_AREA{-7, -7, 30, 30};
constexpr double BUTTON_Y = 7;
constexpr double SLIDE_SECONDS = 0.4;
constexpr int DAYS_IN_WEEK = 7;
constexpr double FOCUS_INSET = 1;

/// How many months `date` lies after the sheet's.
int monthsAfter(const CalendarGrid& sheet, Date date) {
    // Negative for an earlier month: from a January sheet to the December before, -12 + 11 = -1.
    return (date.fullYear() - sheet.year()) * 12 + date.month() - sheet.month();
}

} // namespace

Calendar::Calendar()
    : Pressable(static_cast<Sprite&>(*this)), _title(add<TextField>(AppFontNames::ARIAL, 20, AppColors::GRAY_8)),
      _holder(add<Sprite>()) {
    drawBackground();
    _title->setY(1);
    _holder->setPosition(SHEET.x, SHEET.y);
    _holder->setClipRect(Rect{0, 0, SHEET.width, SHEET.height});
    addSheet();

    const double iconWidth = IconAssets::DOUBLE_ARROW.width;
    const auto previous = addMonthButton(-1);
    previous->setScaleX(-1);
    // The mirrored icon extends to the left of its origin, so the origin is moved right by the
    // icon's width.
    previous->setX(SHEET.x + iconWidth + 5);
    addMonthButton(1)->setX(SHEET.right() - iconWidth - BUTTON_TOUCH_AREA.width);
    setSelectedDate(Date::now());
}

void Calendar::setSelectedDate(std::optional<Date> date) {
    // An invalid date counts as none.
    _selectedDate = date && date->valid() ? date : std::nullopt;
    _markedDate = _selectedDate;
    if (_selectedDate)
        showMonth(*_selectedDate);
    else
        _sheet->setSelectedDate({});
}

void Calendar::remove() {
    _sheet->off(this);
    _holder->removeChildren();
    removeChildren();
}

void Calendar::drawBackground() {
    graphics().beginFill(AppColors::GRAY_5).drawRect(0, 0, WIDTH, HEIGHT);
    // The rectangles cover one another but for a line of 1: GRAY_5 stays along the top and left,
    // GRAY_1 along the right and bottom.
    graphics().beginFill(AppColors::GRAY_1).drawRect(1, 1, WIDTH - 1, HEIGHT - 1);
    graphics().beginFill(AppColors::GRAY_3).drawRect(1, 1, WIDTH - 2, HEIGHT - 2);
}

Ref<IconButton> Calendar::addMonthButton(int step) {
    const auto button = add<IconButton>(IconAssets::DOUBLE_ARROW, IconAssets::DOUBLE_ARROW_COLOR);
    button->setName(step > 0 ? "nextMonth" : "previousMonth");
    // An invisible fill makes an area of 30 by 30 around the icon clickable.
    button->graphics().beginFill(AppColors::BLACK, 0).drawRect(BUTTON_TOUCH_AREA);
    button->setSize(BUTTON_TOUCH_AREA.width, BUTTON_TOUCH_AREA.height);
    button->setY(BUTTON_Y);
    // The month is read from the current sheet at the click, so quick clicks add up. It may run
    // past either end of the year, which Date::local has to carry over.
    button->on(MouseEvent::CLICK, this, [this, step] { slideTo(Date::local(_sheet->year(), _sheet->month() + step)); });
    return button;
}

void Calendar::addSheet() {
    _sheet = _holder->add<CalendarGrid>(CELL, CELL);
    _sheet->on(Event::CHANGE, this, &Calendar::onDayPicked);
}

void Calendar::showMonth(Date date) {
    _sheet->setMonth(date.month(), date.fullYear());
    // Has to follow setMonth, which clears the grid's mark.
    _sheet->setSelectedDate(_markedDate);
    _title->setText(concat(DateUtils::getMonthName(date.month()), " ", date.fullYear()));
    _title->setX(SHEET.x + std::trunc((SHEET.width - _title->width()) / 2));
}

void Calendar::slideTo(Date date) {
    const auto old = _sheet;
    // A later month enters from the right and an earlier one from the left, while the old sheet
    // leaves on the opposite side. The date must lie in another month than the sheet's.
    const double entry = monthsAfter(*old, date) > 0 ? SHEET.width : -SHEET.width;
    old->setMouseChildren(false);
    Tween::to(old, SLIDE_SECONDS)
        .overwrite()
        .x(-entry)
        .ease(Ease::SINE_IN_OUT)
        .onComplete({old, &DisplayObject::removeFromParent});

    addSheet();
    showMonth(date);
    _sheet->setX(entry);
    _sheet->setMouseChildren(false);
    Tween::to(_sheet, SLIDE_SECONDS).x(0).ease(Ease::SINE_IN_OUT).onComplete({this, [this] {
                                                                                  _sheet->setMouseChildren(true);
                                                                              }});
}

void Calendar::onDayPicked() {
    _selectedDate = _markedDate = _sheet->selectedDate();
    // The sheet also shows days of the neighbouring months; picking one slides to its month before
    // the change is announced.
    if (monthsAfter(*_sheet, *_selectedDate) != 0)
        slideTo(*_selectedDate);
    dispatchEvent(Event::CHANGE);
}

// Within its edges, where neither a window's frame nor the range selector's clip hides it.
Rect Calendar::focusRing() const {
    return {FOCUS_INSET, FOCUS_INSET, WIDTH - 2 * FOCUS_INSET, HEIGHT - 2 * FOCUS_INSET};
}

// Enter and Space pick rather than click.
bool Calendar::activatesOn(int /*keyCode*/) const {
    return false;
}

bool Calendar::answerKey(int keyCode) {
    // With no marked day the arrows count from the first of the shown month, so Right marks the
    // 2nd.
    const Date from = _markedDate.value_or(Date::local(_sheet->year(), _sheet->month()));
    const auto moveBy = [&](int days) {
        // Days below 1 or past the month's end carry into the next month or the one before: Up
        // from the 3rd asks for day -4.
        markDay(Date::local(from.fullYear(), from.month(), from.date() + days));
        return true;
    };
    switch (keyCode) {
    case Keyboard::LEFT:
        return moveBy(-1);
    case Keyboard::RIGHT:
        return moveBy(1);
    case Keyboard::UP:
        return moveBy(-DAYS_IN_WEEK);
    case Keyboard::DOWN:
        return moveBy(DAYS_IN_WEEK);
    case Keyboard::ENTER:
    case Keyboard::SPACE:
        if (!_markedDate)
            return false;
        // The selected day takes no key, as it takes no click.
        if (_selectedDate && _markedDate->sameDay(*_selectedDate))
            return true;
        _selectedDate = _markedDate->startOfDay();
        _markedDate = _selectedDate;
        dispatchEvent(Event::CHANGE);
        return true;
    default:
        return false;
    }
}

void Calendar::markDay(Date day) {
    // Set before the slide, since showMonth marks the new sheet from it.
    _markedDate = day;
    if (monthsAfter(*_sheet, day) != 0)
        slideTo(day);
    else
        _sheet->setSelectedDate(day);
}

} // namespace qb
