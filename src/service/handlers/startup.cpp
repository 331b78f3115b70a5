/*
 * Builds the one large answer a client starts from: the caller's own record, his accounts, the
 * users he knows, settings and messenger data. The sections registered with the Api then add to
 * that same record before it is returned.
 */
#include "service/api/backend.h"
#include "service/handlers/handlers.h"
#include "service/system/time.h"

namespace qb::service {
namespace {

// A user who is missing here is dropped from every member list, so the caller is listed too.
Value knownUsers(const Call& call) {
    std::vector<Id> ids = call.access.acquaintances(call.user());
    ids.insert(ids.begin(), call.user());
    return call.records().users(ids);
}

Value settings(const Call& call) {
    // The clock is sent in seconds, not in the milliseconds nowMs counts.
    return Value::record({{"timestamp", nowMs() / SECOND_MS},
                          {"keyframes", call.db.id("SELECT keyframes FROM users WHERE id = ?", call.user())}});
}

// Only the friends come from the database; conversations and messages are sent as empty lists.
Value messenger(const Call& call) {
    return Value::record({{"friends", call.db.ids("SELECT friend_id FROM friends WHERE user_id = ?", call.user())},
                          {"conversations", Value::list()},
                          {"messages", Value::list()}});
}

} // namespace

void addStartupHandlers(Api& api) {
    api.method("Service_Auth.getUserData", [](Call& call) {
        Value data = Value::record({{"userInfo", call.records().user(call.user())},
                                    {"accounts", call.records().accounts()},
                                    {"users", knownUsers(call)},
                                    {"settings", settings(call)},
                                    {"messenger", messenger(call)},
                                    {"calendar", Value::list()}});
        // Sections run after the base fields are set, in the order of startupSections, and share
        // one record, so a later one can replace what an earlier one wrote.
        for (const Api::StartupSection& section : call.backend.api().startupSections())
            section(call, data);
        return data;
    });
    api.method("Service_Auth.getUserInfo", [](Call& call) { return call.records().user(call.user()); });
}

} // namespace qb::service
