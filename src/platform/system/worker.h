#pragma once

#include "base/callback.h"

#include <optional>

namespace qb {

/// Does long work away from the main thread, and hands the result back as an event.
///
///     Worker::run([file] { return file.readBytes(); }, {this, &Cache::onRead});
class Worker {
public:
    Worker() = delete;

    /// The job, and its result, must hold no `Ref` and no `Callback`. The owner of `done` is kept alive until then.
    /// A job that throws is reported as an uncaught error.
    template <class Job> static void run(Job job, Callback<std::invoke_result_t<Job&>&> done) {
        auto result = std::make_shared<std::optional<std::invoke_result_t<Job&>>>();
        start([job = std::move(job), result]() mutable { result->emplace(job()); },
              [done = done.retained(), result] { done(**result); });
    }

    /// Waits for the jobs that are running or queued, and hands their results back. Whoever ends the event loop calls
    /// this first, since a job that ends later would hand its result to a loop that is gone.
    static void finishAll();

private:
    static void start(std::function<void()> job, std::function<void()> finish);
};

} // namespace qb
