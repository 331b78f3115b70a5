/*
 * Builds one button for each possible answer from a small table and turns a press into the event
 * of that answer, carrying the item given to show. show stores the item before it opens the
 * window, and answer takes it back out, closes and only then dispatches, so listeners run with the
 * window gone and the item already forgotten here. Cancel goes through close alone and announces
 * nothing.
 */
#include "features/calendar/editing/calendar_repeat_task_delete_window.h"

#include "features/calendar/editing/dialog_parts.h"
#include "platform/input/mouse_event.h"
#include "ui/controls/button.h"
#include "ui/core/app_colors.h"
#include "ui/core/empty_space.h"
#include "ui/core/h_box.h"
#include "ui/core/v_box.h"
#include "ui/windows/window_manager.h"

namespace qb {
namespace {

// The height is used up exactly: two margins make 30, the three choices and Cancel at 50 each make
// 200, and the four gaps between the five elements of the column make 40, 270 in all. A further
// choice needs a taller panel.
constexpr Size PANEL_SIZE{560, 270};
constexpr double MARGIN = 15;
/// Between the rows of the choices.
constexpr double GAP = 10;
constexpr Size CHOICE_SIZE{180, 50};
constexpr Size CANCEL_SIZE{120, 50};
constexpr int FONT_SIZE = 14;

} // namespace

CalendarRepeatTaskDeleteWindow::CalendarRepeatTaskDeleteWindow()
    : Window(make<Container>(), {.title = "Delete recurring event"}) {}

void CalendarRepeatTaskDeleteWindow::build() {
    Container& panel = *content().as<Container>();
    dialog_parts::paint(panel, AppColors::FORM, PANEL_SIZE.width, PANEL_SIZE.height);
    const struct {
        const char* label;
        const char* explanation;
        // The event that answer dispatches for this row, so a new choice needs only a table entry
        // and an event name.
        EventName<Ref<TaskItemVO>> choice;
    } choices[] = {
        {"Only this instance", "All other events in the series will remain.", DELETE_TASK_THIS},
        {"All following", "This and all the following events will be deleted.", DELETE_TASK_NEXT},
        {"All events in the series", "All events in the series will be deleted.", DELETE_TASK_ALL},
    };
    // A column of the choices, each button with its explanation centred beside it, and Cancel at the bottom right.
    std::vector<Ref<DisplayObject>> rows;
    for (const auto& each : choices) {
        const auto button = make<Button>(each.label, FONT_SIZE);
        button->setSize(CHOICE_SIZE.width, CHOICE_SIZE.height);
        // On the press, not the release.
        button->on(MouseEvent::MOUSE_DOWN, this, [this, choice = each.choice] { answer(choice); });
        const auto row = make<HBox>();
        row->setGap(static_cast<int>(MARGIN));
        row->setAlign(LayoutTypes::CENTER);
        row->setElements({button, dialog_parts::caption(*row, each.explanation, FONT_SIZE)});
        rows.push_back(row);
    }
    const auto cancel = make<Button>("Cancel", FONT_SIZE);
    cancel->setSize(CANCEL_SIZE.width, CANCEL_SIZE.height);
    cancel->setHAlign(LayoutTypes::RIGHT);
    cancel->on(MouseEvent::MOUSE_DOWN, this, &CalendarRepeatTaskDeleteWindow::close);
    // An element of its own in the column, so that Cancel stands two gaps below the last choice
    // rather than one.
    rows.push_back(make<EmptySpace>());
    rows.push_back(cancel);
    const auto column = panel.add<VBox>();
    column->setPadding(static_cast<int>(MARGIN));
    column->setGap(static_cast<int>(GAP));
    column->setElements(std::move(rows));
    column->setSize(PANEL_SIZE.width, PANEL_SIZE.height);
    Window::build();
}

void CalendarRepeatTaskDeleteWindow::show(const Ref<TaskItemVO>& item) {
    _task = item;
    WindowManager::showWindow(Ref<Window>(this));
}

void CalendarRepeatTaskDeleteWindow::close() {
    _task = nullptr;
    WindowManager::removeWindow(this);
}

void CalendarRepeatTaskDeleteWindow::answer(const EventName<Ref<TaskItemVO>>& choice) {
    // Held in a local reference because close clears _task. A second press that arrives after the
    // first finds no item and dispatches nothing, so one showing gives at most one answer.
    const Ref<TaskItemVO> item = _task;
    close();
    if (item)
        dispatchEvent(choice, item);
}

} // namespace qb
