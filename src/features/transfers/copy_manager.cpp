#include "features/transfers/copy_manager.h"

#include "connections/amf_service.h"
#include "connections/amf_service_method.h"
#include "connections/amf_service_status.h"
#include "features/transfers/project_files.h"
#include "model/data_base.h"
#include "model/places/project.h"
#include "model/places/stub_task.h"

namespace qb {

namespace {
Ref<CopyManager> instance;
} // namespace

Ref<CopyManager> CopyManager::getInstance() {
    if (!instance)
        instance = make<CopyManager>();
    return instance;
}

void CopyManager::reset() {
    if (instance)
        std::exchange(instance, {})->clearItems();
}

void CopyManager::addTasks(const Tasks& tasks) {
    for (const Ref<Task>& task : tasks)
        if (!task.is<StubTask>())
            _queue.push_back(task);
}

void CopyManager::sendNext(Action action, Id projectId) {
    if (_current || _queue.empty()) {
        dispatchEvent(ACTION_COMPLETE);
        return;
    }
    _current = _queue.front();
    _queue.pop_front();
    amfService().addRequest(action == Action::COPY ? AMFServiceMethod::COPY_TASK : AMFServiceMethod::MOVE_TASK,
                            {this, [=, this](const AMFResult& answer) { onAnswer(answer, action, projectId); }},
                            {this, [this] { _current = {}; }}, _current->id, projectId);
}

void CopyManager::onAnswer(const AMFResult& answer, Action action, Id projectId) {
    const Id sourceId = std::exchange(_current, {})->id;
    if (!AMFServiceStatus::accepted(answer))
        return;
    // A moved file keeps its id, so the old entry has to go before the new one comes.
    if (const Ref<Task> source = action == Action::MOVE ? DataBase::getTask(sourceId) : nullptr)
        removeFromProject(source);
    if (const Ref<Project> target = DataBase::getProject(projectId))
        addToProject(answer.data.as<Task>(), target);
    sendNext(action, projectId);
}

} // namespace qb
