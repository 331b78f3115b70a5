#pragma once

#include "base/ref.h"
#include "model/fwd.h"

namespace qb {

/// How the files that this user creates, copies and moves enter and leave the store.

void addToProject(const Ref<Task>& task, const Ref<Project>& project);
void removeFromProject(const Ref<Task>& task);

} // namespace qb
