#include "service/api/backend.h"
#include "service/api/live_calls.h"
#include "service/handlers/handlers.h"

namespace qb::service {
namespace {

// Never the sender himself, never a stranger, and nobody twice.
std::vector<Id> reachableRecipients(const Call& call) {
    std::unordered_set<Id> listed;
    for (const Value& id : call[2].items())
        listed.insert(id.toId());
    std::vector<Id> recipients = call.access.acquaintances(call.user());
    std::erase_if(recipients, [&](Id id) { return !listed.contains(id) || !call.presence.isOnline(id); });
    return recipients;
}

void notifyOthers(Call& call) {
    const std::string type = call.text(1);
    const Api::RelayRule* rule = call.backend.api().findRelayRule(type);
    if (!rule)
        throw Refusal::forbidden();
    for (const Id recipient : reachableRecipients(call)) {
        const Value data = (*rule)(call, call[3], recipient);
        if (!data.isUndefined())
            call.invoke({recipient}, "notificationFromOthers",
                        Value::record({{"type", type}, {"from", call.user()}, {"data", data}}));
    }
}

Value getUserStatus(Call& call) {
    if (!call.access.knows(call.user(), call.id(0)))
        throw Refusal::forbidden();
    return call.presence.statusOf(call.id(0));
}

// A calendar board puts its record's id where a viewer puts the file item's. Only those in a call together point
// for each other.
Value laserOnSharedItem(Call& call, const Value& data, Id recipient) {
    const Id item = data["taskId"].toId();
    const bool allowed = call.calls.together(call.user(), recipient) &&
                         call.access.may(call.user(), Right::Annotate, item) &&
                         call.access.may(recipient, Right::See, item);
    return allowed ? data : Value();
}

} // namespace

void addRelayHandlers(Api& api) {
    api.operation("notifyOthers", notifyOthers);
    api.question("getUserStatus", getUserStatus);
    api.relay("laserPosition", laserOnSharedItem);
}

} // namespace qb::service
