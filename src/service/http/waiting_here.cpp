/*
 * Counts the password checks that are waiting now, for the whole process and by source, under one
 * lock.
 */
#include "service/http/waiting_here.h"

#include "service/api/password_guard.h"

#include <map>
#include <mutex>

namespace qb::service {
namespace {

struct Counts {
    std::mutex lock;
    int all = 0;
    std::map<std::string, int> ofSources;
};

Counts& counts() {
    static Counts counts;
    return counts;
}

} // namespace

// A moved-from place has an empty source and gives nothing back, so a place is returned once.
WaitingHere::Place::~Place() {
    if (_source.empty())
        return;
    Counts& taken = counts();
    const std::scoped_lock lock(taken.lock);
    --taken.all;
    if (const auto found = taken.ofSources.find(_source); found != taken.ofSources.end() && --found->second == 0)
        taken.ofSources.erase(found);
}

std::optional<WaitingHere::Place> WaitingHere::take(const std::string& source) {
    std::string key = PasswordGuard::sourceKey(source);
    Counts& taken = counts();
    const std::scoped_lock lock(taken.lock);
    int& ofSource = taken.ofSources[key];
    if (taken.all >= MOST || ofSource >= MOST_OF_SOURCE) {
        // `operator[]` above made an entry of 0 for a new source; it is erased again, so that
        // refused sources do not pile up in the map.
        if (ofSource == 0)
            taken.ofSources.erase(key);
        return std::nullopt;
    }
    ++taken.all;
    ++ofSource;
    return Place(std::move(key));
}

} // namespace qb::service
