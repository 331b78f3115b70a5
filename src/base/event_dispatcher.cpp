#include "base/event_dispatcher.h"

#include <algorithm>
#include <array>
#include <memory_resource>
#include <vector>

namespace qb {

namespace {

constexpr std::size_t SHALLOW_ROAD = 32;

} // namespace

struct EventDispatcher::Listener {
    EventKey name;
    Weak<Object> owner;
    HandlerKey key;
    Function function;
    ListenOptions options;
    /// Hears every name, and is known by none.
    bool every = false;

    bool hears() const { return !owner.assigned() || owner; }
    bool is(const EventKey& otherName, const Object* otherOwner, HandlerKey otherKey,
            ListenOptions otherOptions) const {
        return !every && key.matches(otherKey) && owner.refersTo(otherOwner) && name == otherName &&
               options.capture == otherOptions.capture;
    }
};

EventDispatcher::EventDispatcher() = default;
EventDispatcher::~EventDispatcher() = default;

void EventDispatcher::addListener(const EventKey& name, Object* owner, HandlerKey key, Function function,
                                  ListenOptions options) {
    // A listener registered again takes the place of the one before. Those already on their way to an event keep the
    // old one alive to the end of that dispatch, and the new one hears from the next.
    for (auto& listener : _listeners)
        if (listener->is(name, owner, key, options) && listener->options.priority == options.priority) {
            listener = std::make_shared<Listener>(Listener{name, owner, key, std::move(function), options});
            return;
        }
    removeListener(name, owner, key, options);
    insert(std::make_shared<Listener>(Listener{name, owner, key, std::move(function), options}));
    listenerAdded(name);
}

void EventDispatcher::addEveryListener(Object* owner, Function function) {
    std::erase_if(_listeners,
                  [owner](const auto& listener) { return listener->every && listener->owner.refersTo(owner); });
    insert(std::make_shared<Listener>(Listener{{}, owner, HandlerKey(), std::move(function), {}, true}));
}

void EventDispatcher::insert(std::shared_ptr<Listener> listener) {
    // The listeners of owners that have gone are dropped when the list would grow, so that owners that come and go
    // leave it no longer than those alive at once.
    if (_listeners.size() == _listeners.capacity()) {
        std::erase_if(_listeners, [](const auto& listener) { return listener->owner.destroyed(); });
        _listeners.reserve(2 * _listeners.size());
    }
    auto place = _listeners.end();
    while (place != _listeners.begin() && place[-1]->options.priority < listener->options.priority)
        --place;
    _listeners.insert(place, std::move(listener));
}

void EventDispatcher::removeListener(const EventKey& name, const Object* owner, HandlerKey key, ListenOptions options) {
    std::erase_if(_listeners, [&](const auto& listener) { return listener->is(name, owner, key, options); });
}

void EventDispatcher::removeListeners(const EventKey& name, const Object* owner) {
    std::erase_if(_listeners, [&](const auto& listener) {
        return listener->owner.refersTo(owner) && !listener->every && listener->name == name;
    });
}

void EventDispatcher::off(const Object* owner) {
    std::erase_if(_listeners, [&](const auto& listener) { return listener->owner.refersTo(owner); });
}

bool EventDispatcher::hasListener(const EventKey& name) const {
    return std::any_of(_listeners.begin(), _listeners.end(), [&](const auto& listener) {
        return !listener->every && listener->name == name && listener->hears();
    });
}

std::size_t EventDispatcher::listenerCount() const {
    return std::count_if(_listeners.begin(), _listeners.end(), [](const auto& listener) { return listener->hears(); });
}

bool EventDispatcher::dispatchEvent(EventName<> name) {
    Event event;
    return send(name.key(), name.bubbles, event);
}

bool EventDispatcher::send(const EventKey& name, Bubbles bubbles, Event& event) {
    event = Event();
    event._key = name;
    event._bubbles = bubbles;
    event._target = this;

    // The road is fixed before any listener can change the tree; those on it last until the turn ends. Adding a
    // widget to the stage sends an event to every object inside it, so a road of usual depth stays off the heap.
    alignas(EventDispatcher*) std::array<std::byte, SHALLOW_ROAD * sizeof(EventDispatcher*)> shallow;
    std::pmr::monotonic_buffer_resource arena(shallow.data(), shallow.size());
    std::pmr::vector<EventDispatcher*> ancestors(&arena);
    ancestors.reserve(SHALLOW_ROAD);
    for (EventDispatcher* ancestor = eventParent(); ancestor; ancestor = ancestor->eventParent())
        ancestors.push_back(ancestor);

    for (auto ancestor = ancestors.rbegin(); ancestor != ancestors.rend(); ++ancestor)
        (*ancestor)->deliver(event, EventPhase::CAPTURING);
    deliver(event, EventPhase::AT_TARGET);
    if (bubbles == Bubbles::YES)
        for (EventDispatcher* ancestor : ancestors)
            ancestor->deliver(event, EventPhase::BUBBLING);
    return !event._defaultPrevented;
}

void EventDispatcher::deliver(Event& event, EventPhase phase) {
    if (event._stopped || _listeners.empty())
        return;
    std::vector<std::shared_ptr<Listener>> audience;
    for (const auto& listener : _listeners)
        if (listener->every
                ? phase != EventPhase::CAPTURING
                : listener->options.capture == (phase == EventPhase::CAPTURING) && listener->name == event._key)
            audience.push_back(listener);

    event._phase = phase;
    event._currentTarget = this;
    for (const auto& listener : audience)
        if (!event._stoppedAtOnce && listener->hears())
            listener->function(event);
}

} // namespace qb
