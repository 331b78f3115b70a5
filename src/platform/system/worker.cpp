#include "platform/system/worker.h"

#include "base/event_loop.h"

#include <QThreadPool>

namespace qb {

void Worker::start(std::function<void()> job, std::function<void()> finish) {
    // Only the pointer crosses threads; what it points at holds references, and is emptied on the main thread.
    auto parked = std::make_shared<std::function<void()>>(std::move(finish));
    QThreadPool::globalInstance()->start([job = std::move(job), parked]() mutable {
        std::exception_ptr failure;
        try {
            job();
        } catch (...) {
            failure = std::current_exception();
        }
        // What the job holds goes here and now, so that its result is only ever dropped on the main thread.
        job = nullptr;
        EventLoop::post([parked, failure] {
            const std::function<void()> finish = std::exchange(*parked, nullptr);
            if (failure)
                std::rethrow_exception(failure);
            finish();
        });
    });
}

void Worker::finishAll() {
    // A result may start another job, so this goes on until none is left. A job that has just ended no longer counts
    // as active, but its result may still wait to be handed back.
    while (QThreadPool::globalInstance()->activeThreadCount() > 0 || EventLoop::hasWaitingEvents()) {
        QThreadPool::globalInstance()->waitForDone();
        EventLoop::processEvents();
    }
}

} // namespace qb
