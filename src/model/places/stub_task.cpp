#include "model/places/stub_task.h"

#include "model/places/project.h"

namespace qb {

StubTask::StubTask(const std::string& name, const Ref<Project>& target, LocalFile localFile)
    : Task(Value::record({{"name", name}, {"project", target}})), file(std::move(localFile)) {}

} // namespace qb
