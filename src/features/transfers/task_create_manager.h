#pragma once

#include "base/ref.h"
#include "model/fwd.h"

#include <deque>
#include <vector>

namespace qb {

class StubTask;
struct AMFResult;
struct UploadSigning;

/// Turns the stubs of picked files into files on the service, one after another, and queues their uploads.
class TaskCreateManager : public Object {
public:
    using Stubs = std::vector<Ref<StubTask>>;

    static Ref<TaskCreateManager> getInstance();
    /// Drops the instance with all that waits in it.
    static void reset();

    /// Shows the stubs in their projects. Nothing starts before `resume`.
    void addTasks(const Stubs& stubs);
    void resume();
    /// Withdraws stubs; taking them out of their projects is the caller's business.
    void removeTasks(const Stubs& stubs);

    const std::deque<Ref<StubTask>>& queue() const { return _queue; }

private:
    void onAnswer(const AMFResult& answer);
    void finishCurrent(const Ref<Task>& created, const UploadSigning& signing);

    std::deque<Ref<StubTask>> _queue;
    /// Empty also while the call of a withdrawn stub is still in flight.
    Ref<StubTask> _current;
    bool _creating = false;
};

} // namespace qb
