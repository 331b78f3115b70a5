#include "features/calendar/editing/calendar_task_edit_window.h"
#include "support/ui_fixture.h"
#include "ui/windows/window_manager.h"
#include "widgets/calendar/task_event.h"
#include "widgets/calendar/task_item_vo.h"

#include <gmock/gmock.h>

namespace qb {
namespace {

constexpr double HOUR = 3'600'000;

class EventDialog : public test::UiFixture {
protected:
    void SetUp() override {
        dialog->on(TaskEvent::TASKS_ADD, &scene(), [this](const TaskItems& items) { added = items; });
    }

    void TearDown() override {
        WindowManager::removeAllWindows();
        UiFixture::TearDown();
    }

    /// Opens the dialog for a new event, or milestone, and clicks these captions before "Add".
    Ref<TaskItemVO> addClicking(const std::vector<std::string>& captions, bool milestone = false) {
        const Date start = Date::local(2026, 11, 9, 10);
        NewCalendarTask entry{start, Date(start.time() + HOUR)};
        entry.isMileStone = milestone;
        dialog->createTask(entry);
        for (const std::string& caption : captions)
            clickOn(caption);
        clickOn("Add");
        return added.empty() ? nullptr : added.front();
    }

    Ref<CalendarTaskEditWindow> dialog = make<CalendarTaskEditWindow>();
    TaskItems added;
};

// A click on a check box's caption ticks the box; a second one clears it again.
TEST_F(EventDialog, ACaptionTicksItsBox) {
    const Ref<TaskItemVO> ticked = addClicking({"Remind", "All day", "Add to gantt"});
    ASSERT_TRUE(ticked);
    EXPECT_TRUE(ticked->data["remind"].truthy());
    EXPECT_TRUE(ticked->allDay);
    EXPECT_TRUE(ticked->data["addgant"].truthy());

    const Ref<TaskItemVO> cleared = addClicking({"Remind", "Remind"});
    ASSERT_TRUE(cleared);
    EXPECT_FALSE(cleared->data["remind"].truthy());
}

// A milestone's "All day" box takes no clicks, and neither does its caption.
TEST_F(EventDialog, TheCaptionOfADisabledBoxDoesNothing) {
    const Ref<TaskItemVO> milestone = addClicking({"All day"}, true);
    ASSERT_TRUE(milestone);
    EXPECT_FALSE(milestone->allDay);
}

} // namespace
} // namespace qb
