/*
 * Holds reminders in memory and compares them with the clock once a minute. `init` makes the
 * scheduler and its timer, calendar records come in through `follow` or `addReminds`, and each
 * tick takes the due reminders out of the list and hands them to the callback. `kill` drops the
 * scheduler with all that is pending.
 */
#include "features/workplace/remind_manager.h"

#include "base/date.h"
#include "base/numbers.h"
#include "base/timer.h"

#include <algorithm>

namespace qb {
namespace {

constexpr double TICK = MS_PER_MINUTE;

class Scheduler : public Object {
public:
    Scheduler(Callback<const ReminderRecord&> onDue, double startTime)
        : _onDue(std::move(onDue)), _lastTick(startTime), _timer(Timer::every(TICK, {this, &Scheduler::tick})) {}

    void add(const ReminderRecord& reminder) {
        // Keeps one entry for each id, so an event that was moved is not announced at its old time
        // as well.
        remove(reminder.id);
        _pending.push_back(reminder);
    }

    void remove(Id id) {
        std::erase_if(_pending, [id](const ReminderRecord& reminder) { return reminder.id == id; });
    }

private:
    /// Looks back to the tick before, however long the device slept, and one tick ahead, so as never to be late.
    void tick() {
        // With ticks at 10:00 and 10:01, the second covers 10:00 to 10:02, so a reminder for
        // 10:01:30 is handed on 30 seconds early. Windows overlap, but what was handed on has left
        // the list and does not come twice.
        const double from = std::exchange(_lastTick, Clock::now());
        const double until = _lastTick + TICK;
        const auto waits = [&](const ReminderRecord& reminder) {
            return !(reminder.date >= from && reminder.date <= until);
        };
        const auto firstDue = std::stable_partition(_pending.begin(), _pending.end(), waits);
        // Due reminders are copied out and erased before the first callback, because a callback
        // that adds or removes reminders changes `_pending`.
        const std::vector<ReminderRecord> due(firstDue, _pending.end());
        _pending.erase(firstDue, _pending.end());
        for (const ReminderRecord& reminder : due)
            _onDue(reminder);
    }

    Callback<const ReminderRecord&> _onDue;
    double _lastTick;
    Ref<Timer> _timer;
    std::vector<ReminderRecord> _pending;
};

Ref<Scheduler> scheduler;

} // namespace

ReminderRecord ReminderRecord::of(const Value& calendarRecord) {
    return {.id = calendarRecord["id"].toId(),
            .date = calendarRecord["remindTime"].toNumber(),
            .time = calendarRecord["startDate"].toNumber(),
            .title = calendarRecord["title"].text(),
            .place = calendarRecord["place"].text()};
}

RichText ReminderRecord::message() const {
    const Date start(time);
    const RichText text =
        rich("{} is starting at {}:{}", title, zeroPadded(start.hours()), zeroPadded(start.minutes()));
    return place.empty() ? text : rich("{} in {}", text, place);
}

void RemindManager::init(Callback<const ReminderRecord&> onDue, double startTime) {
    // A second `init` replaces the scheduler, and the reminders pending in the former one are not
    // carried over.
    scheduler = make<Scheduler>(std::move(onDue), startTime);
}

void RemindManager::kill() {
    scheduler = nullptr;
}

void RemindManager::addRemind(const ReminderRecord& reminder) {
    if (scheduler)
        scheduler->add(reminder);
}

void RemindManager::removeRemind(Id id) {
    if (scheduler)
        scheduler->remove(id);
}

void RemindManager::follow(const Value& calendarRecord) {
    // Any value but 1 removes, so switching off an event's reminder also cancels the one already
    // pending.
    if (calendarRecord["remind"].toNumber() == 1)
        addRemind(ReminderRecord::of(calendarRecord));
    else
        removeRemind(calendarRecord["id"].toId());
}

void RemindManager::addReminds(const Value& calendarRecords) {
    for (const Value& record : calendarRecords.items())
        follow(record);
}

} // namespace qb
