/*
 * Feeds calendar notices, as records of an action and its data, to the notice handler and checks
 * what reaches the shared store and the event bus. The fixture seeds the store first and only then
 * listens, so the lists of events hold nothing but what the notices cause. Each test sends notices
 * through one helper, then compares the stored ids or fields with the events heard. Store and bus
 * are static, so each test must leave both empty for the next.
 */
#include "base/messenger.h"
#include "features/calendar/calendar_data_manager.h"
#include "features/calendar/calendar_task_event.h"
#include "features/calendar/calendar_task_notice.h"
#include "platform/display/sprite.h"

#include <gmock/gmock.h>

namespace qb {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// A workspace calendar with an event and the event's milestone, as another user's notices find them.
class CalendarNotices : public testing::Test {
protected:
    CalendarNotices() {
        // Parent links decide what a removal takes. Record 3 hangs on record 2 itself, while 2
        // hangs on company 4, which is only the target of record 1. So removing 2 takes 3 along
        // and leaves 1.
        CalendarDataManager::setCalendarTasks(Value::list({
            Value::record({{"id", 1},
                           {"title", "Studio"},
                           {"parentType", "account"},
                           {"parentId", 9},
                           {"targetType", "company"},
                           {"targetId", 4}}),
            Value::record(
                {{"id", 2}, {"title", "Dailies"}, {"parentType", "company"}, {"parentId", 4}, {"place", "Hall"}}),
            Value::record({{"id", 3}, {"title", "Lock"}, {"parentType", "calendarTask"}, {"parentId", 2}}),
        }));
        // Keeps the size of each batch, so the list shows both how many events came and how many
        // records each one brought.
        Messenger::addEventListener(CalendarTaskEvent::CALENDAR_TASKS_ADD, listener.get(),
                                    [this](const CalendarRecords& records) { added.push_back(records.size()); });
        Messenger::addEventListener(CalendarTaskEvent::CALENDAR_TASKS_REMOVE, listener.get(),
                                    [this](const std::vector<Id>& ids) { removed = ids; });
    }

    ~CalendarNotices() override {
        // The handlers hold a pointer to this fixture and the bus outlives it, so they must be
        // gone before the members are.
        Messenger::removeEventListeners(listener.get());
        CalendarDataManager::clear();
    }

    static void hear(const char* action, const Value& data) {
        CalendarTaskNotice::apply(Value::record({{"action", action}, {"data", data}}));
    }

    static std::vector<Id> storedIds() {
        std::vector<Id> ids;
        for (const CalendarRecord& record : CalendarDataManager::calendarTasks())
            ids.push_back(record.id());
        return ids;
    }

    Ref<Sprite> listener = make<Sprite>();
    std::vector<std::size_t> added;
    std::vector<Id> removed;
};

// Several clients may tell of the same record, and one without an id is nobody's yet.
TEST_F(CalendarNotices, AnAdditionIsTakenOnceAndOnlyWithItsId) {
    // Of the four entries one is stored already, one has no id, and id 5 comes twice. Only the
    // first 5 gets in: one event with one record, and the later 5 without a title does not wipe
    // out "Grade".
    hear("add", Value::list({Value::record({{"id", 2}, {"title", "Again"}}), Value::record({{"title", "Unsaved"}}),
                             Value::record({{"id", 5}, {"title", "Grade"}}), Value::record({{"id", 5}})}));
    EXPECT_THAT(storedIds(), ElementsAre(1, 2, 3, 5));
    EXPECT_EQ(CalendarDataManager::getCalendarTaskById(2).title(), "Dailies");
    EXPECT_EQ(CalendarDataManager::getCalendarTaskById(5).title(), "Grade");
    EXPECT_THAT(added, ElementsAre(1));
    // With nothing new in the notice no event goes out at all; even an empty batch would add a 0
    // to the list.
    hear("add", Value::list({Value::record({{"id", 5}})}));
    EXPECT_THAT(added, ElementsAre(1));
}

// A change patches the fields it names; the annotation maps that come along never replace the board's own.
TEST_F(CalendarNotices, AChangePatchesOnlyTheFieldsItCarries) {
    hear("change", Value::record({{"id", 2},
                                  {"title", "Rushes"},
                                  {"notes", Value::record({{"y2027m2", Value::list()}})},
                                  {"drawings", Value::record({{"y2027m2", Value::list({"not a stroke"})}})}}));
    const CalendarRecord stored = CalendarDataManager::getCalendarTaskById(2);
    EXPECT_EQ(stored.title(), "Rushes");
    EXPECT_EQ(stored.place(), "Hall");
    EXPECT_FALSE(stored.fields().has("notes"));
    EXPECT_FALSE(stored.fields().has("drawings"));
    EXPECT_EQ(CalendarDataManager::getCalendarTaskById(1).title(), "Studio");
}

TEST_F(CalendarNotices, ARemovalTakesTheDescendantsAndIgnoresWhatIsNotStored) {
    hear("remove", Value::list({7}));
    EXPECT_THAT(removed, IsEmpty());
    // The event names what really left the store: 7 is dropped from the list and 3, a child of 2,
    // joins it.
    hear("remove", Value::list({2, 7}));
    EXPECT_THAT(storedIds(), ElementsAre(1));
    EXPECT_THAT(removed, ElementsAre(2, 3));
}

} // namespace
} // namespace qb
