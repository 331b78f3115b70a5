#pragma once

#include "base/callback.h"
#include "base/value.h"

#include <map>

namespace qb {

/// The named operations that a server or a publisher may invoke on this client.
///
///     connection->client().add("serverNotifier", this, &Channel::onPush);
///
/// A handler takes as many `const Value&` as it wants, and may return a result. It goes with its owner.
class ClientOperations {
public:
    /// Replaces an operation of the same name.
    template <class Owner, class Handler> void add(const std::string& name, Owner* owner, Handler handler) {
        auto run = [function = detail::bound(owner, handler)](const Value& arguments, Value& result) mutable {
            result = apply(function, arguments);
        };
        _operations[name] = Operation(owner, std::move(run));
    }
    void remove(const std::string& name) { _operations.erase(name); }
    void clear() { _operations.clear(); }

    /// The operation's result for a list of arguments, or nothing when there is no such operation.
    std::optional<Value> invoke(const std::string& name, const Value& arguments) const;

private:
    using Operation = Callback<const Value&, Value&>;
    static constexpr std::size_t MAX_ARGUMENTS = 8;

    template <class F, class... Taken> static Value apply(F& function, const Value& arguments, const Taken&... taken) {
        if constexpr (!detail::Takes<F, const Taken&...>) {
            static_assert(sizeof...(taken) < MAX_ARGUMENTS, "an operation's parameters are `const Value&`");
            return apply(function, arguments, taken..., arguments[sizeof...(taken)]);
        } else if constexpr (std::is_void_v<decltype(function(taken...))>) {
            function(taken...);
            return {};
        } else {
            return function(taken...);
        }
    }

    std::map<std::string, Operation> _operations;
};

} // namespace qb
