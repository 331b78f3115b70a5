#include "platform/system/worker.h"

#include "base/event_loop.h"

#include <QThreadPool>

namespace qb {

void Worker::start(std::function<void()> job, std::function<void()> finish) {
    // Only the pointer crosses threads; what it points at holds references, and is emptied on the main thread.
    auto parked = std::make_shared<std::function<void()>>(std::move(finish));
    QThreadPool::globalInstance()->start([job = std::move(job), parked] {
        std::exception_ptr failure;
        try {
            job();
        } catch (...) {
            failure = std::current_exception();
        }
        EventLoop::post([parked, failure] {
            const std::function<void()> finish = std::exchange(*parked, nullptr);
            if (failure)
                std::rethrow_exception(failure);
            finish();
        });
    });
}

void Worker::finishAll() {
    // A result may start another job, so this goes on until none is left.
    while (QThreadPool::globalInstance()->activeThreadCount() > 0) {
        QThreadPool::globalInstance()->waitForDone();
        EventLoop::processEvents();
    }
}

} // namespace qb
