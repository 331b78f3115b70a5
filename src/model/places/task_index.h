#pragma once

#include "model/fwd.h"

#include <unordered_map>

namespace qb {

/// Finds a file by its id in constant time, in a tree whose lists anybody may edit.
///
/// It remembers where each file was, checks that position at every lookup, and looks again when it no longer holds.
class TaskIndex {
public:
    Ref<Task> find(const Companies& companies, Id id);

private:
    struct Position {
        std::size_t company;
        std::size_t project;
        std::size_t task;
    };

    static Ref<Task> taskAt(const Companies& companies, Position position);
    void rebuild(const Companies& companies);

    std::unordered_map<Id, Position> _positions;
};

} // namespace qb
