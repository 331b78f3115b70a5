/*
 * Shows one calendar item on a small card that is resized to fit it. build() makes the labels and
 * buttons that showTaskInfo() refills for each item. The layout is worked out in order: the dates
 * settle the width, the wrapped description needs that width to give its height, and the buttons
 * and background follow from both. The item stays in `_task` for Delete to send out and for
 * removals announced through Messenger to be checked against.
 */
#include "features/calendar/editing/calendar_task_pre_edit_window.h"

#include "base/lists.h"
#include "base/messenger.h"
#include "base/text.h"
#include "features/calendar/calendar_task_event.h"
#include "features/calendar/editing/dialog_parts.h"
#include "model/time/date_utils.h"
#include "platform/input/mouse_event.h"
#include "ui/controls/button.h"
#include "ui/core/app_colors.h"
#include "ui/core/empty_space.h"
#include "ui/core/h_box.h"
#include "ui/windows/window_manager.h"
#include "widgets/calendar/task_event.h"

namespace qb {
namespace {

// The width for an item within one day. Longer items take theirs from the date line, so they may
// be wider, or narrower down to NARROWEST.
constexpr double ONE_DAY_WIDTH = 400;
constexpr double NARROWEST = 350;
constexpr double HEIGHT = 200;
constexpr int MARGIN = 15;
constexpr double LINE_ROOM = 20;
constexpr Size BUTTON_SIZE{140, 45};
constexpr double DESCRIPTION_Y = 80;
constexpr double BUTTONS_Y = 140;
/// Without buttons the card ends below its description.
constexpr double HEIGHT_WITHOUT_BUTTONS = 125;
/// A longer description scrolls within this height, so that the card stays on the screen.
constexpr double TALLEST_DESCRIPTION = 300;
constexpr std::size_t LONGEST_TITLE = 20;
constexpr std::size_t SHORT_WEEKDAY = 3;

constexpr const char* WEEK_DAYS[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};

std::string weekDayName(const Date& date) {
    // day() counts from Sunday as 0 while the table starts on Monday: Sunday gives (0 + 6) % 7 = 6
    // and Monday gives 0.
    return WEEK_DAYS[(date.day() + 6) % 7];
}

} // namespace

CalendarTaskPreEditWindow::CalendarTaskPreEditWindow() : Window(make<Container>(), {.title = "Task"}) {}

void CalendarTaskPreEditWindow::build() {
    _panel = content().as<Container>();
    dialog_parts::paint(*_panel, AppColors::FORM, ONE_DAY_WIDTH, HEIGHT);
    _titleLable = dialog_parts::caption(*_panel, {}, 20);
    dialog_parts::place(*_titleLable, MARGIN, 15);
    _dateLable = dialog_parts::caption(*_panel, {}, 16);
    dialog_parts::place(*_dateLable, MARGIN, 50);
    _descriptionLable = dialog_parts::caption(*_panel, {}, 16);
    _descriptionLable->setMultiline(true);
    _descriptionLable->setWordWrap(true);
    _descriptionLable->setMouseWheelEnabled(true);
    dialog_parts::place(*_descriptionLable, MARGIN, DESCRIPTION_Y);
    _btn_edit = make<Button>("Edit", 16);
    _btn_edit->setSize(BUTTON_SIZE.width, BUTTON_SIZE.height);
    _btn_delete = make<Button>("Delete", 16);
    _btn_delete->setSize(BUTTON_SIZE.width, BUTTON_SIZE.height);
    _btn_delete->on(MouseEvent::CLICK, this, [this] {
        // The card closes before listeners hear of the deletion; `_task` still holds the item, so
        // the event can carry it.
        WindowManager::removeWindow(this);
        dispatchEvent(TaskEvent::TASKS_REMOVE, TaskItems{_task});
    });
    // Edit keeps to the left margin and Delete to the right one, also when the other is not offered.
    _buttons = _panel->add<HBox>();
    _buttons->setPadding(MARGIN, 0);
    _buttons->setElements({_btn_edit, make<EmptySpace>(), _btn_delete});
    Window::build();
    Messenger::addEventListener(CalendarTaskEvent::CALENDAR_TASKS_REMOVE, this,
                                &CalendarTaskPreEditWindow::onRecordsRemoved);
}

// The card of an item deleted elsewhere would offer to edit or delete nothing.
void CalendarTaskPreEditWindow::onRecordsRemoved(const std::vector<Id>& ids) {
    // Closing the card leaves `_task` set, so parent() is tested to pass over removals that come
    // while it is not on show.
    if (parent() && _task && qb::contains(ids, _task->data["id"].toId()))
        WindowManager::removeWindow(this);
}

std::string CalendarTaskPreEditWindow::dateText(const Date& date, bool allDay, bool shortWeekDay) {
    const std::string weekDay = shortWeekDay ? characters(weekDayName(date), 0, SHORT_WEEKDAY) : weekDayName(date);
    const std::string day = concat(weekDay, " ", date.date(), " ", DateUtils::getMonthName(date.month()));
    return allDay ? day : concat(day, " ", DateUtils::getTimeString(date.hours(), date.minutes()));
}

void CalendarTaskPreEditWindow::showTaskInfo(const Ref<TaskItemVO>& item, bool showEditButton, bool showDeleteButton) {
    _task = item;
    const std::string& title = item->title;
    // A title of 20 characters is shown whole; one of 21 keeps its first 20 and gains three dots.
    _titleLable->setText(characterCount(title) > LONGEST_TITLE ? characters(title, 0, LONGEST_TITLE) + "..." : title);
    const Date start = item->startDate();
    const Date end = item->endDate();
    double width = ONE_DAY_WIDTH;
    if (start.sameDay(end)) {
        // Just the start is written, so a timed item within one day shows no end time.
        _dateLable->setText(dateText(start, item->allDay, false));
    } else {
        _dateLable->setText(concat(dateText(start, item->allDay, true), " - ", dateText(end, item->allDay, true)));
        width = std::max(_dateLable->width() + LINE_ROOM, NARROWEST);
    }
    const double descriptionBottom = showDescription(item->description, width);
    const bool buttons = showEditButton || showDeleteButton;
    // A description 100 high ends at 180, so the buttons move to 195 and the card is 255 high, or
    // 195 without buttons.
    const double buttonsY = std::max(BUTTONS_Y, descriptionBottom + MARGIN);
    _btn_edit->setVisible(showEditButton);
    _btn_delete->setVisible(showDeleteButton);
    _buttons->setY(buttonsY);
    _buttons->setSize(width, BUTTON_SIZE.height);
    dialog_parts::paint(*_panel, AppColors::FORM, width,
                        buttons ? buttonsY + BUTTON_SIZE.height + MARGIN
                                : std::max(HEIGHT_WITHOUT_BUTTONS, descriptionBottom + MARGIN));
    redrawWindow();
    WindowManager::showWindow(Ref<Window>(this));
}

// The description wraps within the card, and the card grows to hold it up to a height past which it scrolls.
double CalendarTaskPreEditWindow::showDescription(const std::string& description, double cardWidth) {
    // A long description shown earlier may have left the field at a fixed height, so automatic
    // sizing is restored before the new text is measured.
    _descriptionLable->setAutoSize(AutoSize::LEFT);
    _descriptionLable->setWidth(cardWidth - 2 * MARGIN);
    _descriptionLable->setText(description);
    // The field is reused, so a scroll position left from the last item is put back to the first
    // line.
    _descriptionLable->setScrollV(1);
    if (_descriptionLable->height() > TALLEST_DESCRIPTION) {
        _descriptionLable->setAutoSize(AutoSize::NONE);
        _descriptionLable->setHeight(TALLEST_DESCRIPTION);
    }
    return DESCRIPTION_Y + (description.empty() ? 0 : _descriptionLable->height());
}

} // namespace qb
