#pragma once

#include "model/fwd.h"

namespace qb {

struct Responder;

/// Keeps the participants of a file: each once, and the signed-in user's participation also on the service.
class TaskResponders {
public:
    TaskResponders() = delete;

    /// Tells the file's observers of "responders" when the participant is new.
    static void add(const Ref<Task>& task, const Responder& responder);
    static void addSignedInUser(const Ref<Task>& task);
};

} // namespace qb
