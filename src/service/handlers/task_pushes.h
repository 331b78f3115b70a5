#pragma once

#include "base/value.h"

#include <vector>

namespace qb::service {

class Call;
struct Item;

/// Tells the others who may see a file item what happened to it: "add", "remove" or "progress". The caller is never
/// told, for he acts on his answer.
void pushTaskAction(Call& call, const Item& task, const char* action, Value fields = Value::record());
/// "remove" for each of them, the others of each place read once.
void pushTaskRemovals(Call& call, const std::vector<Item>& tasks);

/// Announces a file item that has come into a project, and returns the caller's record of it.
Value announceNewTask(Call& call, Id task);

} // namespace qb::service
