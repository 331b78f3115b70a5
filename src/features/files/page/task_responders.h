#pragma once

#include "model/fwd.h"

namespace qb {

/// Makes the signed-in user a participant of a file once he has commented or drawn on it.
class TaskResponders {
public:
    TaskResponders() = delete;

    static void addSignedInUser(const Ref<Task>& task);
};

} // namespace qb
