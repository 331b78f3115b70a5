#pragma once

#include "base/value.h"

namespace qb::service {

class Call;
struct Item;

/// Tells the others who may see a file item what happened to it: "add", "remove" or "progress". The caller is never
/// told, for he acts on his answer.
void pushTaskAction(Call& call, const Item& task, const char* action, Value fields = Value::record());

/// Announces a file item that has come into a project, and returns the caller's record of it.
Value announceNewTask(Call& call, Id task);

} // namespace qb::service
