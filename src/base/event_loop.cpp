/*
 * Runs each event inside a turn, which catches its exceptions and, when the outermost one ends,
 * destroys retired objects. Posted events and error announcements go through turns too, so turns
 * nest, and the depth counter tells the outermost from the rest. An object released outside any
 * turn gets one posted for it.
 */
#include "base/event_loop.h"

#include "base/messenger.h"
#include "base/trace.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTimer>

#include <atomic>

namespace qb {

namespace {

constexpr int CONDITION_POLL_MS = 5;

int turnDepth = 0;
bool collectionRequested = false;
bool reporting = false;
/// Posted and not run yet, counted from any thread.
std::atomic<int> waitingEvents = 0;

EventLoop::ErrorHandler& errorHandler() {
    static EventLoop::ErrorHandler handler;
    return handler;
}

} // namespace

void EventLoop::turn(const std::function<void()>& event) {
    ++turnDepth;
    try {
        event();
    } catch (const std::exception& error) {
        reportUncaughtError(error.what());
    }
    // Collecting before the depth drops keeps it at 1, so objects released by the destructors post
    // no further turn.
    if (turnDepth == 1)
        Object::collect();
    --turnDepth;
}

void EventLoop::post(std::function<void()> event) {
    QCoreApplication* application = QCoreApplication::instance();
    if (!application)
        return;
    ++waitingEvents;
    QMetaObject::invokeMethod(
        application,
        [event = std::move(event)]() mutable {
            // Moving the callable into a temporary destroys its captures inside the turn, so what
            // they release is collected when that turn ends. The count drops only afterwards, so a
            // running event still counts as waiting.
            turn([&] { std::exchange(event, nullptr)(); });
            --waitingEvents;
        },
        Qt::QueuedConnection);
}

bool EventLoop::hasWaitingEvents() {
    return waitingEvents > 0;
}

void EventLoop::processEvents() {
    QCoreApplication::processEvents();
    // Qt's processEvents leaves deferred deletions alone, so they are sent explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // An empty turn, run for the collection at its end.
    turn([] {});
}

bool EventLoop::runUntil(const std::function<bool()>& condition, double timeoutMilliseconds) {
    const QDeadlineTimer deadline(static_cast<qint64>(timeoutMilliseconds));
    // The condition may come true without any event, through another thread or process.
    QTimer heartbeat;
    heartbeat.start(CONDITION_POLL_MS);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

void EventLoop::reportUncaughtError(const std::string& message) {
    trace("Uncaught error: ", message);
    if (errorHandler())
        errorHandler()(message);
    // A listener that throws during the announcement comes back here through its turn. That second
    // error is still traced and handed to the handler, but not announced, which would otherwise
    // recurse without end.
    if (std::exchange(reporting, true))
        return;
    turn([] { Messenger::dispatchEvent(Messenger::EXCEPTION_APPEAR); });
    reporting = false;
}

EventLoop::ErrorHandler EventLoop::setErrorHandler(ErrorHandler handler) {
    return std::exchange(errorHandler(), std::move(handler));
}

void EventLoop::requestCollection() {
    // The flag keeps many releases in a row down to one posted event; the turn around that event
    // does the collecting.
    if (turnDepth == 0 && !std::exchange(collectionRequested, true))
        post([] { collectionRequested = false; });
}

} // namespace qb
