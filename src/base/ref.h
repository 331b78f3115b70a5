#pragma once

#include "base/object.h"

#include <functional>
#include <type_traits>
#include <utility>

namespace qb {

template <class T> class Weak;

/// A counted reference to an `Object`, or to an interface that one implements. Following an empty one throws.
///
/// `T` may be incomplete wherever the reference is only stored, copied or compared. A raw pointer such as `this`
/// converts to a `Ref`.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(U* pointer) : Ref(pointer, objectOf(pointer)) {}
    Ref(const Ref& other) : Ref(other._pointer, other._object) {}
    Ref(Ref&& other) noexcept { swap(other); }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other._pointer, other._object) {}
    ~Ref() { ObjectAccess::release(_object); }

    Ref& operator=(Ref other) noexcept {
        swap(other);
        return *this;
    }

    T* get() const { return _pointer; }
    Object* object() const { return _object; }
    T& operator*() const { return *operator->(); }
    T* operator->() const {
        if (!_pointer)
            ObjectAccess::throwEmpty();
        return _pointer;
    }
    explicit operator bool() const { return _pointer != nullptr; }

    /// The same object as a `U`, or empty when it is none.
    template <class U> Ref<U> as() const {
        U* other = dynamic_cast<U*>(_object);
        return other ? Ref<U>(other, _object) : Ref<U>();
    }
    template <class U> bool is() const { return dynamic_cast<U*>(_object) != nullptr; }

    template <class U> bool operator==(const Ref<U>& other) const { return _object == other.object(); }
    template <class U> bool operator==(U* other) const { return _object == objectOf(other); }
    bool operator==(std::nullptr_t) const { return !_pointer; }
    bool operator<(const Ref& other) const { return std::less<>()(_object, other._object); }

private:
    template <class> friend class Ref;
    template <class> friend class Weak;

    Ref(T* pointer, Object* object) : _pointer(pointer), _object(object) { ObjectAccess::retain(_object); }

    void swap(Ref& other) noexcept {
        std::swap(_pointer, other._pointer);
        std::swap(_object, other._object);
    }

    template <class U> static Object* objectOf(U* pointer) {
        return const_cast<Object*>(dynamic_cast<const Object*>(pointer));
    }

    T* _pointer = nullptr;
    Object* _object = nullptr;
};

/// A back reference: it keeps nothing alive, and is empty from the moment its object's last `Ref` goes.
template <class T> class Weak {
public:
    Weak() = default;
    Weak(std::nullptr_t) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Weak(const Ref<U>& target)
        : _pointer(target.get()), _anchor(ObjectAccess::anchor(target.object())) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Weak(U* target)
        : _pointer(target), _anchor(ObjectAccess::anchor(Ref<T>::objectOf(target))) {}

    T* get() const { return object() ? _pointer : nullptr; }
    Object* object() const { return _anchor && *_anchor && (*_anchor)->alive() ? *_anchor : nullptr; }
    Ref<T> lock() const { return Ref<T>(get(), object()); }
    T& operator*() const { return *operator->(); }
    T* operator->() const {
        if (!object())
            ObjectAccess::throwEmpty();
        return _pointer;
    }
    explicit operator bool() const { return object() != nullptr; }

    /// Whether this was ever pointed at an object, whatever became of it.
    bool assigned() const { return _anchor != nullptr; }
    /// Whether the object is gone for good. Until the turn ends, its own handler may still hand it to a new holder.
    bool destroyed() const { return _anchor && !*_anchor; }
    /// Like `lock()`, but also for an object that has lost its last reference during this turn.
    Ref<T> revive() const { return _anchor && *_anchor ? Ref<T>(_pointer, *_anchor) : Ref<T>(); }
    /// Identity, which holds until the object is destroyed.
    bool refersTo(const Object* target) const { return _anchor ? target && *_anchor == target : !target; }

    template <class U> bool operator==(const Ref<U>& other) const { return object() == other.object(); }
    template <class U> bool operator==(const Weak<U>& other) const { return object() == other.object(); }
    template <class U> bool operator==(U* other) const { return object() == Ref<T>::objectOf(other); }

private:
    T* _pointer = nullptr;
    std::shared_ptr<Object*> _anchor;
};

/// Constructs a `T`, then runs its `build()`.
template <class T, class... Args> Ref<T> make(Args&&... args) {
    Ref<T> made(new T(std::forward<Args>(args)...));
    // An object is born with one reference, so that its constructor may hand out `this`.
    ObjectAccess::release(made.object());
    ObjectAccess::build(made.object());
    return made;
}

} // namespace qb

template <class T> struct std::hash<qb::Ref<T>> {
    size_t operator()(const qb::Ref<T>& ref) const { return std::hash<const void*>()(ref.object()); }
};
