#include "base/object.h"

#include "base/event_loop.h"

#include <cstdlib>
#include <cxxabi.h>
#include <stdexcept>

namespace qb {

namespace {

Object* newest = nullptr;

/// Never destroyed, because static `Ref`s are still released while the process ends.
std::vector<Object*>& retiredObjects() {
    static auto& objects = *new std::vector<Object*>;
    return objects;
}

/// The retired objects that are being destroyed now. Both lists keep their room from one collection to the next: a
/// list that grows anew while a large tree is freed asks the allocator for ever larger blocks, and each such request
/// makes it sort all the small blocks that were just freed.
std::vector<Object*>& collectedObjects() {
    static auto& objects = *new std::vector<Object*>;
    return objects;
}

/// The room that the lists keep after a collection: what a whole screen retires. A larger tree, freed once, gives back
/// what it took.
constexpr std::size_t KEPT_ROOM = 1 << 15;

void giveBackExcessRoom(std::vector<Object*>& objects) {
    if (objects.capacity() > KEPT_ROOM)
        std::vector<Object*>().swap(objects);
}

bool collecting = false;

} // namespace

Object::Object() : _older(newest) {
    if (_older)
        _older->_newer = this;
    newest = this;
}

Object::~Object() {
    if (_anchor)
        *_anchor = nullptr;
    if (_older)
        _older->_newer = _newer;
    (_newer ? _newer->_older : newest) = _older;
}

std::string Object::className() const {
    const std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, nullptr), std::free);
    const std::string name = demangled ? demangled.get() : typeid(*this).name();
    const auto scope = name.rfind("::", name.find('<'));
    return scope == std::string::npos ? name : name.substr(scope + 2);
}

std::vector<Object*> Object::all() {
    std::vector<Object*> objects;
    for (Object* object = newest; object; object = object->_older)
        objects.push_back(object);
    return {objects.rbegin(), objects.rend()};
}

void Object::retire() {
    if (std::exchange(_retired, true))
        return;
    retiredObjects().push_back(this);
    EventLoop::requestCollection();
}

void Object::collect() {
    // Whatever is retired while a collection runs is destroyed by that collection, which goes on until nothing is left.
    if (std::exchange(collecting, true))
        return;
    std::vector<Object*>& batch = collectedObjects();
    while (!retiredObjects().empty()) {
        batch.swap(retiredObjects());
        for (Object* object : batch) {
            if (object->alive()) {
                object->_retired = false;
                continue;
            }
            if (object->_anchor)
                *object->_anchor = nullptr;
            delete object;
        }
        batch.clear();
    }
    collecting = false;
    giveBackExcessRoom(batch);
    giveBackExcessRoom(retiredObjects());
}

std::shared_ptr<Object*> ObjectAccess::anchor(Object* object) {
    if (!object)
        return nullptr;
    if (!object->_anchor)
        object->_anchor = std::make_shared<Object*>(object);
    return object->_anchor;
}

void ObjectAccess::throwEmpty() {
    throw std::logic_error("Followed an empty reference");
}

} // namespace qb
