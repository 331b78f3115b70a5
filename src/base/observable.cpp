/*
 * Keeps handlers, each tied to an owner, a key and a field, and calls those of one field on
 * request. Adding and removing edit the list itself, while dispatch walks a snapshot of weak
 * pointers, so a handler may change the list as it runs.
 */
#include "base/observable.h"

#include <algorithm>

namespace qb {

struct IObservable::Handler {
    Weak<Object> owner;
    HandlerKey key;
    std::string field;
    Function function;

    bool is(const Object* otherOwner, HandlerKey otherKey) const {
        return key.matches(otherKey) && owner.refersTo(otherOwner);
    }
};

IObservable::IObservable() = default;
IObservable::~IObservable() = default;

void IObservable::add(Object* owner, HandlerKey key, std::string_view field, Function function) {
    // Entries whose owners have been destroyed are swept out here too.
    std::erase_if(_handlers,
                  [&](const auto& handler) { return handler->is(owner, key) || handler->owner.destroyed(); });
    _handlers.push_back(std::make_shared<Handler>(Handler{owner, key, std::string(field), std::move(function)}));
}

void IObservable::remove(const Object* owner, HandlerKey key) {
    std::erase_if(_handlers, [&](const auto& handler) { return handler->is(owner, key); });
}

void IObservable::removeHandlers(const Object* owner) {
    std::erase_if(_handlers, [&](const auto& handler) { return handler->owner.refersTo(owner); });
}

bool IObservable::has(const Object* owner, HandlerKey key, std::string_view field) const {
    return std::any_of(_handlers.begin(), _handlers.end(),
                       [&](const auto& handler) { return handler->is(owner, key) && handler->field == field; });
}

void IObservable::dispatch(std::string_view field) {
    std::vector<std::weak_ptr<Handler>> audience;
    for (const auto& handler : _handlers)
        if (handler->field == field)
            audience.push_back(handler);
    if (audience.empty())
        return;

    // Held for the whole loop, so the object stays alive() even if a handler drops the last other
    // reference to it.
    const Ref<Object> observed = dynamic_cast<Object*>(this);
    // The lock fails for a handler that an earlier one removed, and lets one that removes itself
    // outlast its own call.
    for (const auto& entry : audience)
        if (const auto handler = entry.lock(); handler && handler->owner)
            handler->function(observed);
}

} // namespace qb
