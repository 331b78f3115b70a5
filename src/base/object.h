#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace qb {

/// Base of everything that is shared through `Ref` and `Weak`. Made by `make<T>()`, never held by value.
///
/// When its last `Ref` goes an object stops being `alive()` at once, and is destroyed when the present turn of the
/// event loop ends, so `this` stays valid to the end of any handler. Objects belong to the main thread.
class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    bool alive() const { return _references > 0; }

    /// The name of the most derived class, without its namespace.
    std::string className() const;

    /// Every object that exists, oldest first: for leak checks and diagnostics.
    static std::vector<Object*> all();

protected:
    Object();

    /// The second step of `make<T>()`, in which virtual calls work. An override calls its base first.
    virtual void build() {}

private:
    friend class EventLoop;
    friend struct ObjectAccess;

    /// Destroys the objects that have lost their last reference.
    static void collect();
    void retire();

    int _references = 1;
    bool _retired = false;
    std::shared_ptr<Object*> _anchor;
    Object* _older = nullptr;
    Object* _newer = nullptr;
};

/// What `Ref`, `Weak` and `make` need of an object, and nobody else does.
struct ObjectAccess {
    static void retain(Object* object) {
        if (object)
            ++object->_references;
    }
    static void release(Object* object) {
        if (object && --object->_references == 0)
            object->retire();
    }
    static void build(Object* object) { object->build(); }
    /// A cell that points at the object until it is destroyed.
    static std::shared_ptr<Object*> anchor(Object* object);
    [[noreturn]] static void throwEmpty();
};

} // namespace qb
