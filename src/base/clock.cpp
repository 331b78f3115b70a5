/*
 * Serves wall time and steady time, each read as a system clock plus a shift or as a stopped
 * value, and rings callbacks that fall due on the steady one. Alarms sit in a map sorted by due
 * moment, and one single-shot `QTimer` wakes the process for the first of them. The timer rings
 * alarms through `ringDue`, while `advance` moves both clocks by hand from one alarm to the next.
 * The static methods of `Clock` share a single `Schedule`.
 */
#include "base/clock.h"

#include "base/event_loop.h"
#include "base/numbers.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <map>
#include <unordered_map>

namespace qb {

namespace {

/// Qt's timers take an `int`; a longer wait is made of several.
constexpr double LONGEST_WAIT_MS = 3'600'000;

template <class SystemClock> double millisecondsOf() {
    return std::chrono::duration<double, std::milli>(SystemClock::now().time_since_epoch()).count();
}

/// One of the system's clocks, as tests have shifted or stopped it.
template <class SystemClock> class ShiftedClock {
public:
    double read() const { return _frozen ? _frozenAt.load() : millisecondsOf<SystemClock>() + _shift; }
    void set(double time) {
        _frozenAt = time;
        _shift = time - millisecondsOf<SystemClock>();
    }
    bool frozen() const { return _frozen; }
    // The time is set before the flag flips, which renews the shift: a clock stopped at 5000
    // resumes from 5000, however long it stood.
    void setFrozen(bool frozen) {
        // Whole milliseconds add up exactly, so a frozen clock reaches an alarm's moment precisely.
        set(std::ceil(read()));
        _frozen = frozen;
    }

private:
    std::atomic<double> _shift = 0;
    std::atomic<double> _frozenAt = 0;
    std::atomic<bool> _frozen = false;
};

class Schedule {
public:
    ShiftedClock<std::chrono::system_clock> wall;
    ShiftedClock<std::chrono::steady_clock> steady;

    Schedule() { steady.set(0); }

    Clock::AlarmId add(double dueAt, Callback<> callback) {
        const Clock::AlarmId id = ++_lastId;
        _dueAt[id] = dueAt;
        // The id breaks ties, so alarms due at the same moment ring in the order they were set.
        _alarms.emplace(std::pair(dueAt, id), std::move(callback));
        if (_alarms.begin()->first.second == id)
            armWaker();
        return id;
    }

    // An id that is unknown or has rung changes nothing. The timer keeps running; if it then fires
    // early, `ringDue` finds nothing due and arms it again.
    void remove(Clock::AlarmId id) {
        if (const auto entry = _dueAt.extract(id))
            _alarms.erase({entry.mapped(), id});
    }

    void clear() {
        _dueAt.clear();
        _alarms.clear();
    }

    bool has(Clock::AlarmId id) const { return _dueAt.contains(id); }
    std::size_t size() const { return _alarms.size(); }

    void advance(double milliseconds) {
        const double end = steady.read() + milliseconds;
        // The first alarm is looked up anew each round, so those set by callbacks count too: in
        // `advance(100)`, an alarm at 30 that sets another for 50 later leads to rings at 30 and
        // 80.
        while (!_alarms.empty() && firstDue() <= end) {
            moveTo(firstDue());
            ringFirst();
        }
        moveTo(end);
        armWaker();
    }

    void armWaker() {
        if (_alarms.empty() || !QCoreApplication::instance())
            return;
        // Rounded up, since a timer that fires early would find nothing due. A wait of two hours
        // is cut to one, and `ringDue` then arms the timer for the rest.
        const double wait = clamped(std::ceil(firstDue() - steady.read()), 0, LONGEST_WAIT_MS);
        // Waiting brings a frozen clock no closer to a future alarm, so only one already due needs
        // the timer.
        if (wait == 0 || !steady.frozen())
            waker().start(static_cast<int>(wait));
    }

private:
    double firstDue() const { return _alarms.begin()->first.first; }

    void moveTo(double time) {
        const double step = time - steady.read();
        if (step <= 0)
            return;
        steady.set(time);
        wall.set(wall.read() + step);
    }

    void ringFirst() {
        EventLoop::turn([this] {
            // The alarm leaves both maps before its callback runs, so the callback may set or
            // cancel alarms freely.
            const auto alarm = _alarms.extract(_alarms.begin());
            _dueAt.erase(alarm.key().second);
            alarm.mapped()();
        });
    }

    /// Alarms that are set meanwhile wait for the next round, so that input is never starved.
    void ringDue() {
        const double now = steady.read();
        const Clock::AlarmId lastId = _lastId;
        while (!_alarms.empty() && firstDue() <= now && _alarms.begin()->first.second <= lastId)
            ringFirst();
        armWaker();
    }

    QTimer& waker() {
        if (!_waker) {
            _waker = new QTimer(QCoreApplication::instance());
            _waker->setSingleShot(true);
            _waker->setTimerType(Qt::PreciseTimer);
            QObject::connect(_waker, &QTimer::timeout, [this] { ringDue(); });
        }
        return *_waker;
    }

    std::map<std::pair<double, Clock::AlarmId>, Callback<>> _alarms;
    std::unordered_map<Clock::AlarmId, double> _dueAt;
    Clock::AlarmId _lastId = 0;
    QPointer<QTimer> _waker;
};

/// Never destroyed, because static objects still cancel their alarms while the process ends.
Schedule& schedule() {
    static auto& schedule = *new Schedule;
    return schedule;
}

} // namespace

double Clock::now() {
    return std::floor(schedule().wall.read());
}

double Clock::elapsed() {
    return schedule().steady.read();
}

double Clock::realElapsed() {
    static const double start = millisecondsOf<std::chrono::steady_clock>();
    return millisecondsOf<std::chrono::steady_clock>() - start;
}

Clock::AlarmId Clock::setAlarm(double milliseconds, Callback<> callback) {
    // A wait that is negative or not a number counts as 0, because `max` keeps its first argument
    // unless the second is greater.
    return schedule().add(elapsed() + std::max(0.0, milliseconds), std::move(callback));
}

void Clock::cancelAlarm(AlarmId id) {
    schedule().remove(id);
}

bool Clock::isAlarmSet(AlarmId id) {
    return schedule().has(id);
}

std::size_t Clock::alarmCount() {
    return schedule().size();
}

void Clock::cancelAllAlarms() {
    schedule().clear();
}

void Clock::advance(double milliseconds) {
    schedule().advance(milliseconds);
}

void Clock::setFrozen(bool frozen) {
    if (frozen == schedule().steady.frozen())
        return;
    schedule().wall.setFrozen(frozen);
    schedule().steady.setFrozen(frozen);
    schedule().armWaker();
}

void Clock::setNow(double millisecondsSince1970) {
    schedule().wall.set(millisecondsSince1970);
}

DelayedCall delay(double milliseconds, const Callback<>& callback) {
    return DelayedCall(Clock::setAlarm(milliseconds, callback.retained()));
}

} // namespace qb
