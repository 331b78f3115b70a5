#pragma once

#include "base/callback.h"
#include "base/event.h"

#include <vector>

namespace qb {

struct ListenOptions {
    /// Hear the event on its way down to a descendant, rather than at the target or bubbling.
    bool capture = false;
    int priority = 0;
};

inline constexpr ListenOptions CAPTURE{.capture = true};

/// Tells apart the lambdas that one place in the code registers for one owner and one event, say one for each item.
struct ListenKey {
    explicit constexpr ListenKey(std::size_t value) : value(value) {}
    explicit ListenKey(const void* item) : value(reinterpret_cast<std::size_t>(item)) {}
    std::size_t value;
};

/// An object that announces events.
///
///     button->on(MouseEvent::CLICK, this, &Form::submit);
///     list->on(Event::SELECT, this, [this] { refresh(); });
///     row->on(MouseEvent::CLICK, this, ListenKey(item.get()), [this, item] { open(item); });
///
/// A handler takes the payload, the event, or nothing. It goes with its owner. A listener is known by its event, its
/// owner and its handler: a method, or a lambda by the place where it is written and its `ListenKey` (none is 0).
/// Registering a known listener again replaces it, so it counts once. Dispatch is synchronous, by priority and then by
/// order of registration, to the listeners that were registered when it reached their object.
class EventDispatcher : public Object {
public:
    ~EventDispatcher() override;

    template <class Payload, class Owner, class Handler>
    void on(EventName<Payload> name, Owner* owner, Handler handler, ListenOptions options = {}) {
        addListener(name.key(), owner, keyOf(handler, 0), adapt<Payload>(detail::bound(owner, handler)), options);
    }
    template <class Payload, class Owner, class Handler>
    requires(std::is_class_v<Handler>) void on(EventName<Payload> name, Owner* owner, ListenKey key, Handler handler,
                                               ListenOptions options = {}) {
        addListener(name.key(), owner, keyOf(handler, key.value), adapt<Payload>(std::move(handler)), options);
    }
    /// One handler for every event that reaches this object at its target or on its way up, for a part of the object
    /// that answers several kinds of event in one place and tells them apart itself (`Event::is`). It listens to no
    /// name (`hasEventListener`), and goes with its owner like any listener.
    template <class Owner> void onEvery(Owner* owner, std::function<void(Event&)> handler) {
        addEveryListener(owner, std::move(handler));
    }
    /// For a static function.
    template <class Payload, class... Args>
    void on(EventName<Payload> name, void (*function)(Args...), ListenOptions options = {}) {
        addListener(name.key(), nullptr, HandlerKey(function), adapt<Payload>(function), options);
    }

    template <class Payload, class Method>
    void off(EventName<Payload> name, const Object* owner, Method method, ListenOptions options = {}) {
        removeListener(name.key(), owner, HandlerKey(method), options);
    }
    template <class Payload, class... Args>
    void off(EventName<Payload> name, void (*function)(Args...), ListenOptions options = {}) {
        removeListener(name.key(), nullptr, HandlerKey(function), options);
    }
    /// Removes all of an owner's listeners for one name, lambdas included.
    template <class Payload> void off(EventName<Payload> name, const Object* owner) {
        removeListeners(name.key(), owner);
    }
    /// Removes all of an owner's listeners.
    void off(const Object* owner);

    /// Returns false when a listener prevented the default.
    bool dispatchEvent(EventName<> name);
    template <class Payload> bool dispatchEvent(EventName<Payload> name, std::type_identity_t<Payload> payload) {
        EventFor<Payload> event(std::move(payload));
        return send(name.key(), name.bubbles, event);
    }

    template <class Payload> bool hasEventListener(EventName<Payload> name) const { return hasListener(name.key()); }

    /// The listeners here whose owners are alive: for leak checks.
    std::size_t listenerCount() const;

protected:
    EventDispatcher();

    /// The next object on the road of capturing and bubbling events.
    virtual EventDispatcher* eventParent() const { return nullptr; }
    /// Told of each new listener, for events that are only produced while somebody listens.
    virtual void listenerAdded(const EventKey&) {}

private:
    using Function = std::function<void(Event&)>;
    struct Listener;

    template <class Handler> static HandlerKey keyOf(const Handler& handler, std::size_t index) {
        if constexpr (std::is_class_v<Handler>)
            return HandlerKey::of<Handler>(index);
        else
            return HandlerKey(handler);
    }

    template <class Payload, class F> static Function adapt(F function) {
        return [function = std::move(function)](Event& plain) mutable {
            [[maybe_unused]] auto& event = static_cast<EventFor<Payload>&>(plain);
            if constexpr (detail::Takes<F>)
                function();
            else if constexpr (std::is_void_v<Payload> || std::is_base_of_v<Event, Payload>)
                function(event);
            else if constexpr (detail::Takes<F, const Payload&>)
                function(event.data);
            else
                function(event);
        };
    }

    void addListener(const EventKey& name, Object* owner, HandlerKey key, Function function, ListenOptions options);
    void addEveryListener(Object* owner, Function function);
    void insert(std::shared_ptr<Listener> listener);
    void removeListener(const EventKey& name, const Object* owner, HandlerKey key, ListenOptions options);
    void removeListeners(const EventKey& name, const Object* owner);
    bool hasListener(const EventKey& name) const;
    bool send(const EventKey& name, Bubbles bubbles, Event& event);
    void deliver(Event& event, EventPhase phase);

    std::vector<std::shared_ptr<Listener>> _listeners;
};

} // namespace qb
