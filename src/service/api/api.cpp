/*
 * Fills and searches the tables of handlers and rules by name. The three kinds of channel
 * operation share one table: `operation` wraps its step as a question that answers null, and
 * `question` wraps its handler as a deferred one.
 */
#include "service/api/api.h"

#include "service/api/call.h"

namespace qb::service {
namespace {

// `emplace` leaves an existing entry alone, so a second registration throws and the first stays.
template <class Entry> void add(std::map<std::string, Entry>& table, const std::string& name, Entry entry) {
    if (!table.emplace(name, std::move(entry)).second)
        throw std::logic_error(name + " is handled twice");
}

template <class Entry> const Entry* lookUp(const std::map<std::string, Entry>& table, const std::string& name) {
    const auto found = table.find(name);
    return found == table.end() ? nullptr : &found->second;
}

// Undefined would withhold the message, so it goes out as null.
Value unchanged(Call&, const Value& data, Id) {
    return data.isUndefined() ? Value(nullptr) : data;
}

} // namespace

void Api::method(const std::string& name, Handler handler, MethodTraits traits) {
    add(_methods, name, {std::move(handler), traits});
}

void Api::operation(const std::string& name, Step handler) {
    question(name, [handler = std::move(handler)](Call& call) {
        handler(call);
        return nullptr;
    });
}

void Api::question(const std::string& name, Handler handler) {
    deferredQuestion(name, [handler = std::move(handler)](Call& call, const Answer& answer) {
        // The handler runs at once, while the capture is built; only its answer waits for the
        // commit. If it throws, no answer is queued.
        call.afterCommit([answer, result = handler(call)] { answer(result); });
    });
}

void Api::deferredQuestion(const std::string& name, DeferredHandler handler) {
    add(_operations, name, std::move(handler));
}

void Api::relay(const std::string& type, RelayRule rule) {
    // An empty rule is replaced here, because calling an empty `std::function` throws.
    add(_relayRules, type, rule ? std::move(rule) : RelayRule(unchanged));
}

void Api::streams(const std::string& application, StreamRules rules) {
    add(_streamRules, application, std::move(rules));
}

const Api::Method* Api::findMethod(const std::string& name) const {
    return lookUp(_methods, name);
}

const Api::RelayRule* Api::findRelayRule(const std::string& type) const {
    return lookUp(_relayRules, type);
}

const StreamRules* Api::findStreamRules(const std::string& application) const {
    return lookUp(_streamRules, application);
}

} // namespace qb::service
