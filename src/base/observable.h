#pragma once

#include "base/callback.h"

#include <string>
#include <string_view>
#include <vector>

namespace qb {

/// Per-field change observers, for an `Object` to mix in.
///
///     user->addHandler(this, &Row::refresh, "online");
///
/// A handler takes nothing, or a `const Ref<T>&` of the observed object. One method watches one field of an object:
/// adding it again replaces the field. A handler goes with its owner.
class IObservable {
public:
    template <class Owner, class Method> void addHandler(Owner* owner, Method method, std::string_view field) {
        add(owner, HandlerKey(method), field, adapt(owner, method));
    }
    template <class Method> void removeHandler(const Object* owner, Method method) {
        remove(owner, HandlerKey(method));
    }
    /// Removes all of an owner's handlers, lambdas included.
    void removeHandlers(const Object* owner);
    template <class Method> bool hasHandler(const Object* owner, Method method, std::string_view field) const {
        return has(owner, HandlerKey(method), field);
    }

    /// Calls the handlers of `field`. One that is removed meanwhile is no longer called.
    void dispatch(std::string_view field);

protected:
    IObservable();
    virtual ~IObservable();

private:
    using Function = std::function<void(const Ref<Object>&)>;
    struct Handler;

    template <class Owner, class Class, class Observed>
    static Function adapt(Owner* owner, void (Class::*method)(const Ref<Observed>&)) {
        return [=](const Ref<Object>& observed) { (owner->*method)(observed.template as<Observed>()); };
    }
    template <class Owner, class Method> static Function adapt(Owner* owner, Method method) {
        return [function = detail::bound(owner, method)](const Ref<Object>&) { function(); };
    }

    void add(Object* owner, HandlerKey key, std::string_view field, Function function);
    void remove(const Object* owner, HandlerKey key);
    bool has(const Object* owner, HandlerKey key, std::string_view field) const;

    std::vector<std::shared_ptr<Handler>> _handlers;
};

/// Base of the value objects whose fields can be watched.
class ObservableObject : public Object, public IObservable {};

} // namespace qb
