#pragma once

#include <cstdint>
#include <string_view>
#include <type_traits>
#include <utility>

namespace qb {

class EventDispatcher;

enum class Bubbles { NO, YES };

/// The identity of an event: its text together with the type of its payload.
struct EventKey {
    std::string_view text;
    const void* payloadType = nullptr;

    bool operator==(const EventKey& other) const { return payloadType == other.payloadType && text == other.text; }
};

/// A typed event name: `static constexpr EventName<Ref<User>> REMOVE_FRIEND{"removeFriend"};`.
/// The payload is nothing, any value, or a class derived from `Event`.
template <class Payload = void> struct EventName {
    std::string_view text;
    Bubbles bubbles = Bubbles::NO;

    EventKey key() const { return {text, &TYPE_TAG}; }
    /// The same name, sent so that it bubbles up the display tree.
    constexpr EventName bubbling() const { return {text, Bubbles::YES}; }

private:
    static inline char TYPE_TAG = 0;
};

enum class EventPhase { CAPTURING, AT_TARGET, BUBBLING };

/// One dispatch. A listener takes it as `Event&` when it needs the target, or wants to stop or cancel the event.
class Event {
public:
    static constexpr EventName<> CHANGE{"change"};
    static constexpr EventName<> SELECT{"select"};
    static constexpr EventName<> COMPLETE{"complete"};
    static constexpr EventName<> OPEN{"open"};
    static constexpr EventName<> CLOSE{"close"};
    static constexpr EventName<> CANCEL{"cancel"};
    static constexpr EventName<> REMOVE{"remove"};
    static constexpr EventName<> RESIZE{"resize"};
    static constexpr EventName<> SCROLL{"scroll"};

    std::string_view type() const { return _key.text; }
    template <class Payload> bool is(EventName<Payload> name) const { return _key == name.key(); }
    bool bubbles() const { return _bubbles == Bubbles::YES; }
    EventPhase eventPhase() const { return _phase; }

    /// The object that sent the event, and the one whose listener is running.
    EventDispatcher* target() const { return _target; }
    EventDispatcher* currentTarget() const { return _currentTarget; }
    /// The same as a `T`, or null.
    template <class T> T* target() const { return dynamic_cast<T*>(_target); }
    template <class T> T* currentTarget() const { return dynamic_cast<T*>(_currentTarget); }

    void stopPropagation() { _stopped = true; }
    void stopImmediatePropagation() { _stopped = _stoppedAtOnce = true; }
    void preventDefault() { _defaultPrevented = true; }
    bool isDefaultPrevented() const { return _defaultPrevented; }

private:
    friend class EventDispatcher;

    EventKey _key;
    Bubbles _bubbles = Bubbles::NO;
    EventPhase _phase = EventPhase::AT_TARGET;
    EventDispatcher* _target = nullptr;
    EventDispatcher* _currentTarget = nullptr;
    bool _stopped = false;
    bool _stoppedAtOnce = false;
    bool _defaultPrevented = false;
};

/// The event that carries a plain payload. Most listeners take the payload itself.
template <class Payload> class DataEvent : public Event {
public:
    explicit DataEvent(Payload payload) : data(std::move(payload)) {}

    const Payload data;
};

/// The class of the event that travels under an `EventName<Payload>`.
template <class Payload>
using EventFor = std::conditional_t<std::is_void_v<Payload>, Event,
                                    std::conditional_t<std::is_base_of_v<Event, Payload>, Payload, DataEvent<Payload>>>;

} // namespace qb
