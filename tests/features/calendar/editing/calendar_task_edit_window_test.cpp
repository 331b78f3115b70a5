#include "base/messenger.h"
#include "features/calendar/calendar_create_window.h"
#include "features/calendar/calendar_task_event.h"
#include "features/calendar/editing/calendar_task_edit_repeat_window.h"
#include "features/calendar/editing/calendar_task_edit_repeat_window_ending_box.h"
#include "features/calendar/editing/calendar_task_edit_window.h"
#include "features/calendar/editing/calendar_task_pre_edit_window.h"
#include "platform/input/keyboard.h"
#include "support/ui_fixture.h"
#include "ui/controls/button.h"
#include "ui/controls/checkbox.h"
#include "ui/controls/inputs/text_input.h"
#include "ui/controls/pickers/calendar_task_edit_window_date_redactor.h"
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
        dialog->on(TaskEvent::TASK_CHANGE, &scene(), [this](const Ref<TaskItemVO>& item) { changed = item; });
    }

    /// A plain event of project 7, from 10:00 to 11:00 on Wednesday 9 December 2026.
    static Ref<TaskItemVO> storedEvent() {
        const Date start = Date::local(2026, 11, 9, 10);
        const auto item = make<TaskItemVO>(start, Date(start.time() + HOUR));
        item->title = "Review";
        item->data.set("id", 40);
        item->data.set("parentType", "project");
        item->data.set("parentId", 7);
        item->data.set("showInOther", "1");
        return item;
    }

    /// What the user picked in a date field: a change of the start carries the end along.
    static void pick(const Ref<CalendarTaskEditWindowDateRedactor>& field, Date date) {
        field->setDate(date);
        field->dispatchEvent(Event::CHANGE);
    }

    /// The "After" count of the repeat window's ending.
    Ref<TextInput> afterCount() const {
        const Ref<CalendarTaskEditRepeatWindowEndingBox> ending =
            findAll<CalendarTaskEditRepeatWindowEndingBox>().at(0);
        for (const Ref<TextInput>& input : findAll<TextInput>())
            if (ending->contains(input))
                return input;
        return nullptr;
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
    Ref<TaskItemVO> changed;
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

// The start row is one line of text: the caption of the box beside it stands on the baseline of "Start:" and the
// dates, in the calendar's dialog and in the gantt's.
TEST_F(EventDialog, TheStartRowReadsAsOneLine) {
    const auto top = [](const std::string& text) { return find(text)->localToGlobal({0, 0}).y; };
    const Date start = Date::local(2026, 11, 9, 10);
    for (const auto& [isCalendar, caption] : {std::pair{true, "Add to gantt"}, std::pair{false, "Add to calendar"}}) {
        const auto shown = make<CalendarTaskEditWindow>(isCalendar);
        shown->createTask(NewCalendarTask{start, Date(start.time() + HOUR)});
        EXPECT_EQ(top(caption), top("Start:")) << caption;
        WindowManager::removeAllWindows();
    }
}

// A milestone's "All day" box takes no clicks, and neither does its caption.
TEST_F(EventDialog, TheCaptionOfADisabledBoxDoesNothing) {
    const Ref<TaskItemVO> milestone = addClicking({"All day"}, true);
    ASSERT_TRUE(milestone);
    EXPECT_FALSE(milestone->allDay);
}

// A workspace's page gives the dialog the type "project": an event edited there stays an event.
TEST_F(EventDialog, AnEditedItemKeepsWhatItIsAndItsDatesComeOutInOrder) {
    EXPECT_EQ(make<CalendarTaskEditWindow>(false, CalendarTaskEditWindow::TYPE_TASK, "task")->title(), "Add Task")
        << "the window has its title from the start";
    dialog->setParentType("company");
    dialog->setParentId(3);
    struct Case {
        double startHour, endHour;
        double savedStartHour, savedEndHour;
    };
    for (const Case& each : {Case{10, 10, 10, 10.25}, Case{12, 9, 9, 12}}) {
        const Ref<TaskItemVO> item = storedEvent();
        item->setStartDate(Date::local(2026, 11, 9).plus(each.startHour * HOUR));
        item->setEndDate(Date::local(2026, 11, 9).plus(each.endHour * HOUR));
        dialog->createTask(item);
        clickOn("Modify");
        ASSERT_EQ(changed, item);
        EXPECT_FALSE(item->isFolder);
        EXPECT_EQ(item->data["parentType"].text(), "project");
        EXPECT_EQ(item->startDate(), Date::local(2026, 11, 9).plus(each.savedStartHour * HOUR));
        EXPECT_EQ(item->endDate(), Date::local(2026, 11, 9).plus(each.savedEndHour * HOUR));
    }
}

// An event that another user deletes while its dialog is open leaves nothing to save into: the dialog closes and says
// so, and a deletion of another record leaves it open. The card of the event and the form of a bar close too.
TEST_F(EventDialog, AnOpenEventDeletedElsewhereClosesItsDialog) {
    const Ref<TaskItemVO> item = storedEvent();
    dialog->createTask(item);
    Messenger::dispatchEvent(CalendarTaskEvent::CALENDAR_TASKS_REMOVE, std::vector<Id>{41});
    ASSERT_TRUE(dialog->parent());
    clickOn("Repeat...");
    ASSERT_TRUE(dialog->repeatWindow()->parent());
    Messenger::dispatchEvent(CalendarTaskEvent::CALENDAR_TASKS_REMOVE, std::vector<Id>{39, 40});
    EXPECT_FALSE(dialog->parent());
    EXPECT_FALSE(dialog->repeatWindow()->parent());
    EXPECT_THAT(shownTexts(), testing::Contains("This event has been deleted."));
    clickOn("OK");
    EXPECT_FALSE(changed);

    const auto card = make<CalendarTaskPreEditWindow>();
    card->showTaskInfo(item);
    ASSERT_TRUE(card->parent());
    CalendarRecord stored = CalendarRecord::partial(40);
    stored.setTitle("Launch");
    const auto form = make<CalendarCreateWindow>(CalendarCreateWindow::TYPE_PROJECT, stored);
    form->show();
    Messenger::dispatchEvent(CalendarTaskEvent::CALENDAR_TASKS_REMOVE, std::vector<Id>{40});
    EXPECT_FALSE(card->parent());
    EXPECT_FALSE(form->parent());
    EXPECT_THAT(shownTexts(), testing::Contains("This project has been deleted."));
}

// The series starts where the dialog's start stands when Repeat is ticked, and every occurrence reminds as long
// before its own start as the master does.
TEST_F(EventDialog, ASeriesFollowsTheDialogsTimesAndRemindsEachOccurrenceAtItsOwnStart) {
    dialog->setParentType("project");
    dialog->setParentId(7);
    const Date start = Date::local(2026, 11, 9, 10);
    dialog->createTask(NewCalendarTask{start, Date(start.time() + HOUR)});
    clickOn("Remind");
    const Date moved = Date::local(2026, 11, 10, 14);
    pick(dialog->startField(), moved);
    clickOn("Repeat...");
    ASSERT_TRUE(dialog->repeatWindow()->parent());
    clickOn("Apply");
    ASSERT_EQ(added.size(), 1u);
    const Ref<TaskItemVO>& master = added.front();
    EXPECT_TRUE(master->data["repeated"].truthy());
    const TaskItems occurrences = master->data["repeaters"].listOf<TaskItemVO>();
    ASSERT_EQ(occurrences.size(), 365u);
    EXPECT_EQ(occurrences.front()->startDate(), moved);
    EXPECT_EQ(occurrences.front()->endDate(), moved.plus(HOUR));
    for (const Ref<TaskItemVO>& occurrence : occurrences) {
        EXPECT_EQ(occurrence->data["remindTime"].toNumber(), occurrence->startDate().time() - 30 * 60'000);
        EXPECT_EQ(occurrence->data["parentId"].toId(), 7u);
        EXPECT_TRUE(occurrence->data["repeater"].truthy());
    }
}

// An existing task that becomes a series stays where it is, with its occurrences, although the gantt gives the
// dialog its workspace; a series without any occurrence, or a closed "Repeat", saves a single event.
TEST_F(EventDialog, ARepeatRuleKeepsTheItemsPlaceAndAnEmptyOrClosedOneSavesASingleEvent) {
    dialog->setParentType("company");
    dialog->setParentId(3);
    dialog->setType(CalendarTaskEditWindow::TYPE_TASK);
    const Ref<TaskItemVO> item = storedEvent();
    dialog->createTask(item);
    clickOn("Repeat...");
    clickOn("Apply");
    ASSERT_EQ(changed, item);
    EXPECT_EQ(item->data["parentType"].text(), "project");
    EXPECT_EQ(item->data["parentId"].toId(), 7u);
    const TaskItems occurrences = item->data["repeaters"].listOf<TaskItemVO>();
    ASSERT_FALSE(occurrences.empty());
    EXPECT_EQ(occurrences.back()->data["parentType"].text(), "project");

    dialog->setParentType("project");
    for (const bool closed : {false, true}) {
        added.clear();
        dialog->createTask(NewCalendarTask{item->startDate(), item->endDate()});
        clickOn("Repeat...");
        if (closed) {
            click(dialog->repeatWindow()->getChildByName("close"));
            EXPECT_FALSE(dialog->repeatWindow()->parent());
            clickOn("Add");
        } else {
            clickOn("After");
            const Ref<TextInput> count = afterCount();
            ASSERT_TRUE(count->enabled()) << "the caption chooses its row";
            count->setText("");
            click(count);
            type("0");
            clickOn("Apply");
        }
        ASSERT_EQ(added.size(), 1u) << closed;
        EXPECT_FALSE(added.front()->data["repeated"].truthy()) << closed;
        EXPECT_FALSE(added.front()->data.has("repeaters")) << closed;
    }
}

TEST_F(EventDialog, TabLeadsThroughTheTextsAndEnterSends) {
    const Date start = Date::local(2026, 11, 9, 10);
    dialog->createTask(NewCalendarTask{start, Date(start.time() + HOUR)});
    const auto input = [&](const std::string& prompt, const std::string& text = {}) {
        for (const Ref<TextInput>& each : findAll<TextInput>())
            if (dialog->contains(each) && each->promt() == prompt && each->text() == text)
                return each;
        return Ref<TextInput>();
    };
    const Ref<TextInput> title = input("Untitled event");
    const Ref<TextInput> place = input("Where");
    const Ref<TextInput> description = input("Description");
    const Ref<TextInput> amount = input("", "30");
    ASSERT_TRUE(title && place && description && amount);
    const auto tab = [](const Ref<TextInput>& from) {
        from->setFocus();
        key(Keyboard::TAB);
        return Stage::instance().focus();
    };
    EXPECT_TRUE(place->contains(tab(title)));
    EXPECT_TRUE(place->contains(tab(place))) << "the time list of the start does not open";
    EXPECT_TRUE(title->contains(tab(description)));
    clickOn("All day");
    clickOn("Remind");
    EXPECT_TRUE(description->contains(tab(place)));
    EXPECT_TRUE(amount->contains(tab(description)));
    EXPECT_TRUE(title->contains(tab(amount)));

    // Enter sends from a one-line text, and breaks the line in the description.
    description->setFocus();
    key(Keyboard::ENTER);
    EXPECT_THAT(added, testing::IsEmpty());
    title->setFocus();
    type("Dailies");
    key(Keyboard::ENTER);
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added.front()->title, "Dailies");
}

// The card wraps a long description within its width and keeps it clear of its buttons, growing only so far.
TEST_F(EventDialog, TheCardHoldsItsDescriptionAboveItsButtons) {
    const std::string longLine(300, 'w');
    const struct {
        std::string description;
        double height;
    } cases[] = {
        {"Cuts of the second reel", 200},
        {"Line one\nLine two\nLine three\nLine four\nLine five\n" + longLine, 0},
        {std::string(80, '\n') + "The last line", 0},
    };
    const auto card = make<CalendarTaskPreEditWindow>();
    for (const auto& [description, height] : cases) {
        const Ref<TaskItemVO> item = storedEvent();
        item->description = description;
        card->showTaskInfo(item);
        frames(1);
        const Rect panel = card->content()->getBounds(nullptr);
        Rect text;
        for (const Ref<TextField>& field : findAll<TextField>())
            if (field->text() == description)
                text = field->getBounds(nullptr);
        const Rect button = card->btn_edit()->getBounds(nullptr);
        EXPECT_LE(text.right(), panel.right()) << description;
        EXPECT_LE(text.bottom(), button.y) << description;
        EXPECT_LE(button.bottom(), panel.bottom()) << description;
        EXPECT_LE(panel.height, stage().stageHeight() - 100) << "the card stays on the screen";
        if (height > 0) {
            EXPECT_EQ(panel.height, height) << "a short description keeps the card's size";
        }
        WindowManager::removeWindow(card.get());
    }
}

} // namespace
} // namespace qb
