#pragma once

#include "base/event_dispatcher.h"

namespace qb {

/// The application-wide event bus. Its operations take the arguments of `EventDispatcher`'s.
class Messenger {
public:
    Messenger() = delete;

    /// Announced for every error that reaches the edge of the event loop.
    static constexpr EventName<> EXCEPTION_APPEAR{"exceptionAppear"};

    template <class... Args> static void addEventListener(Args&&... args) { bus().on(std::forward<Args>(args)...); }
    template <class... Args> static void removeEventListener(Args&&... args) { bus().off(std::forward<Args>(args)...); }
    static void removeEventListeners(const Object* owner) { bus().off(owner); }

    static bool dispatchEvent(EventName<> name) { return bus().dispatchEvent(name); }
    template <class Payload> static bool dispatchEvent(EventName<Payload> name, std::type_identity_t<Payload> payload) {
        return bus().dispatchEvent(name, std::move(payload));
    }

    template <class Payload> static bool hasEventListener(EventName<Payload> name) {
        return bus().hasEventListener(name);
    }

    static EventDispatcher& bus();
};

} // namespace qb
