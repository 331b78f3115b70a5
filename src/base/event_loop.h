#pragma once

#include <functional>
#include <string>

namespace qb {

/// The edge of the one event loop: every event from outside enters through `turn`.
class EventLoop {
public:
    EventLoop() = delete;

    using ErrorHandler = std::function<void(const std::string& message)>;

    /// Runs one event. An exception ends that event and is reported. When the outermost turn ends, the objects that
    /// have lost their last reference are destroyed.
    static void turn(const std::function<void()>& event);

    /// Runs `event` in a later turn of the main thread. Safe to call from any thread, but `Ref`s and `Callback`s must
    /// only ever be copied or dropped on the main one.
    static void post(std::function<void()> event);
    /// True while an event posted from any thread has not run yet.
    static bool hasWaitingEvents();

    /// Runs what is ready now: posted events, due timers, input and network.
    static void processEvents();
    /// Runs the loop until `condition` holds, or until the time, measured on the real clock, is up.
    static bool runUntil(const std::function<bool()>& condition, double timeoutMilliseconds = 30'000);

    /// Traces the error, tells the error handler and announces `Messenger::EXCEPTION_APPEAR`.
    static void reportUncaughtError(const std::string& message);
    /// Returns the handler that was set before.
    static ErrorHandler setErrorHandler(ErrorHandler handler);

private:
    friend class Object;

    /// Makes sure that a turn ends soon, for an object released outside of any.
    static void requestCollection();
};

} // namespace qb
