#pragma once

#include "base/ref.h"

#include <array>
#include <cstring>

namespace qb {

namespace detail {
template <class T> inline constexpr char typeTag = 0;
} // namespace detail

/// Tells one method or function from another. A lambda has no key of its own, and so never equals anything, unless it
/// is given one with `of`.
class HandlerKey {
public:
    HandlerKey() = default;
    /// A lambda's key: its type, which is the place where it is written, and a number that tells apart the handlers
    /// that one place makes.
    template <class Handler> static HandlerKey of(std::size_t index) {
        HandlerKey key;
        key._words = {reinterpret_cast<std::size_t>(&detail::typeTag<Handler>), index};
        return key;
    }
    template <class Handler> explicit HandlerKey(const Handler& handler) {
        if constexpr (std::is_member_function_pointer_v<Handler> || std::is_pointer_v<Handler>) {
            static_assert(sizeof handler <= sizeof _words);
            std::memcpy(_words.data(), &handler, sizeof handler);
        }
    }

    bool matches(const HandlerKey& other) const { return _words[0] != 0 && _words == other._words; }

private:
    std::array<std::size_t, 2> _words{};
};

namespace detail {

template <class F, class... Args>
concept Takes = std::is_invocable_v<F&, Args...>;

/// Calls `function` with all of the arguments, the first two, the first or none: the most that it takes.
template <class F> void callWithPrefix(F& function) {
    function();
}
template <class F, class A> void callWithPrefix(F& function, A& a) {
    if constexpr (Takes<F, A&>)
        function(a);
    else
        function();
}
template <class F, class A, class B, class... Rest> void callWithPrefix(F& function, A& a, B& b, Rest&... rest) {
    if constexpr (Takes<F, A&, B&, Rest&...>)
        function(a, b, rest...);
    else if constexpr (Takes<F, A&, B&>)
        function(a, b);
    else
        callWithPrefix(function, a);
}

template <class Owner, class Method> struct BoundMethod {
    Owner* owner;
    Method method;

    template <class... Args> auto operator()(Args&... args) const -> decltype((owner->*method)(args...)) {
        return (owner->*method)(args...);
    }
};

/// A method bound to its owner; any other handler as it is.
template <class Owner, class Handler> auto bound([[maybe_unused]] Owner* owner, Handler handler) {
    if constexpr (std::is_member_function_pointer_v<Handler>)
        return BoundMethod<Owner, Handler>{owner, handler};
    else
        return handler;
}

} // namespace detail

/// A function that belongs to an owner: `{this, &Form::onAnswer}` or `{this, [this] { ... }}`. A static function, or a
/// lambda that captures no object, needs none. The function may leave out trailing arguments.
///
/// Calling an empty callback, or one whose owner is gone, does nothing. It does not keep its owner alive, so a child
/// may hold its parent's; whatever ends by itself (a call, a transfer, a tween) stores `retained()` instead.
template <class... Args> class Callback {
public:
    Callback() = default;
    Callback(std::nullptr_t) {}

    template <class Owner, class Handler>
    Callback(Owner* owner, Handler handler)
        : _owner(owner), _key(handler), _function(adapt(detail::bound(owner, handler))) {}

    template <class Owner, class Handler>
    Callback(const Ref<Owner>& owner, Handler handler) : Callback(owner.get(), std::move(handler)) {}

    template <class Handler>
    requires(!std::is_same_v<Handler, Callback> && (std::is_class_v<Handler> || std::is_pointer_v<Handler>))
        Callback(Handler handler)
        : _key(handler), _function(adapt(std::move(handler))) {}

    explicit operator bool() const { return _function && (!_owner.assigned() || _owner); }

    void operator()(Args... args) const {
        if (!*this)
            return;
        // The function may overwrite the variable that holds this callback.
        const auto function = _function;
        (*function)(args...);
    }

    /// A copy that keeps the owner alive.
    Callback retained() const {
        Callback copy = *this;
        copy._retained = _owner.revive();
        return copy;
    }

private:
    using Function = std::function<void(Args&...)>;

    template <class F> static std::shared_ptr<Function> adapt(F function) {
        return std::make_shared<Function>(
            [function = std::move(function)](Args&... args) mutable { detail::callWithPrefix(function, args...); });
    }

    Weak<Object> _owner;
    Ref<Object> _retained;
    HandlerKey _key;
    std::shared_ptr<Function> _function;
};

/// What to call when something that was started succeeds or fails.
struct HandlersObject {
    Callback<> completeHandler;
    Callback<> errorHandler;
};

} // namespace qb
