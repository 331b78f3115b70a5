// The members of each place, who are the audience of every push about what lies in it, kept for the state of the
// place's members at which they were read.
#pragma once

#include "service/store/database.h"

#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace qb::service {

/// Every comment, rename and stroke is pushed to all the members of its place, who were read afresh for each of them:
/// 200 rows for a stroke on a project of 200, eight times a second. A place's members have a state of their own
/// (`member_states`), which the triggers move on, in the same transaction, with every row of `members` that joins,
/// leaves or changes, and never back; so the members read at one state of the place are those of every snapshot that
/// reads the same state. A place without a row is at 0, and its row goes only with the place, whose id nothing takes
/// again.
class Audiences {
public:
    /// The members of the place in `db`'s transaction, by id. `committed` tells whether `db` still reads the members as
    /// they were committed: a write that has changed them itself neither finds nor keeps any, so that nothing that a
    /// rollback may undo is kept.
    std::vector<Id> of(Database& db, Id place, bool committed);

private:
    /// Past this many places the members are let go, and gathered again as pushes need them.
    static constexpr std::size_t MOST_PLACES = 10'000;

    struct Kept {
        std::int64_t state;
        std::shared_ptr<const std::vector<Id>> members;
    };

    std::mutex _lock;
    std::unordered_map<Id, Kept> _kept;
};

} // namespace qb::service
