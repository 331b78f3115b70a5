#include "features/workplace/time_view.h"

#include "base/messenger.h"
#include "base/numbers.h"
#include "base/timer.h"
#include "model/events/data_menu_event.h"
#include "model/events/event_type.h"
#include "model/places/account.h"
#include "model/time/date_utils.h"
#include "ui/core/text_field.h"
#include "ui/windows/tool_tip_manager.h"

#include <cstdlib>

namespace qb {
namespace {

/// "21:05 07 Mar, 2015" or "9:05pm Mar 07, 2015", for a wall time that is read in UTC.
std::string clockText(Date wall) {
    const std::string day = zeroPadded(wall.dateUTC());
    const std::string month = DateUtils::getShortMonthName(wall.monthUTC());
    return concat(DateUtils::getTimeString(wall.hoursUTC(), wall.minutesUTC()), " ",
                  DateUtils::uses24HourClock() ? day + " " + month : month + " " + day, ", ", wall.fullYearUTC());
}

constexpr int MINUTES_PER_HOUR = 60;

/// "GMT+0530": the device's present offset east of UTC.
std::string zoneDesignation() {
    const int east = -int(Date::now().timezoneOffset());
    const int minutes = std::abs(east);
    return concat("GMT", east < 0 ? "-" : "+", zeroPadded(minutes / MINUTES_PER_HOUR),
                  zeroPadded(minutes % MINUTES_PER_HOUR));
}

} // namespace

TimeView::TimeView(Kind kind) : _kind(kind), _text(add<TextField>(AppFontNames::ARIAL, 14, AppColors::TEXT)) {}

void TimeView::build() {
    Sprite::build();
    setMouseChildren(false);
    refresh();
    Messenger::addEventListener(DataMenuEvent::CHANGE_SELECTED_ACCOUNT, this, &TimeView::onSelection);
    Messenger::addEventListener(DataMenuEvent::CHANGE_SELECTED_COMPANY, this, &TimeView::onSelection);
    Messenger::addEventListener(EventType::TIME_FORMAT_CHANGED, this, &TimeView::refresh);
    if (_kind == Kind::LOCAL)
        ToolTipManager::registerToolTip(this, zoneDesignation());
    _timer = Timer::every(MS_PER_MINUTE, {this, &TimeView::refresh});
}

void TimeView::close() {
    _timer = nullptr;
    Messenger::removeEventListeners(this);
    observe(nullptr);
}

void TimeView::refresh() {
    const bool local = _kind == Kind::LOCAL;
    _date = local ? Date::now() : Date(DateUtils::alternateSelectedAccountTime());
    _text->setText(clockText(local ? _date.plus(-_date.timezoneOffset() * MS_PER_MINUTE) : _date));
    if (!local && _observed)
        ToolTipManager::registerToolTip(this, _observed->timezone + " time");
    graphics().clear().beginFill(AppColors::BLACK, 0).drawRect(0, 0, _text->width(), _text->height());
    dispatchEvent(Event::RESIZE);
}

void TimeView::onSelection(const Selection& selection) {
    observe(selection.account);
    refresh();
}

void TimeView::observe(const Ref<Account>& account) {
    if (_observed)
        _observed->removeHandlers(this);
    _observed = account;
    if (_observed)
        _observed->addHandler(this, &TimeView::refresh, "offset");
}

} // namespace qb
