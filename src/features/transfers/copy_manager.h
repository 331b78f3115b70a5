#pragma once

#include "base/event_dispatcher.h"
#include "base/value.h"
#include "model/fwd.h"

#include <deque>

namespace qb {

struct AMFResult;

/// Holds the files picked for copying or moving, and then takes them to a project one after another.
class CopyManager : public EventDispatcher {
public:
    /// Nothing is left to do. A refusal stops the run without this, and leaves the rest queued.
    static constexpr EventName<> ACTION_COMPLETE{"actionComplete"};

    static Ref<CopyManager> getInstance();
    /// Drops the instance with all that was picked.
    static void reset();

    void addTasks(const Tasks& tasks);
    bool hasCopyedItems() const { return !_queue.empty(); }
    void startPaste(Id projectId) { sendNext(Action::COPY, projectId); }
    void startMove(Id projectId) { sendNext(Action::MOVE, projectId); }
    /// A call in flight still completes.
    void clearItems() { _queue.clear(); }

private:
    enum class Action { COPY, MOVE };

    void sendNext(Action action, Id projectId);
    void onAnswer(const AMFResult& answer, Action action, Id projectId);

    std::deque<Ref<Task>> _queue;
    Ref<Task> _current;
};

} // namespace qb
