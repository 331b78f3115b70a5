/*
 * Turns values into lists of named members and into rows of text. Records and lists are expanded
 * directly, while an object is passed through the registered describers, each of which appends
 * members if the object is of its type. The describers sit in one shared list, so a type has to be
 * registered before its objects are listed. getObjectTrace builds on membersOf: it skips methods,
 * reads the remaining members and turns the results into text.
 */
#include "features/diagnostics/object_utils.h"

#include "base/numbers.h"
#include "base/object.h"
#include "base/ref.h"

#include <cxxabi.h>

#include <algorithm>
#include <array>
#include <memory>

namespace qb {
namespace {

constexpr std::string_view HIDDEN = "(hidden)";
constexpr std::array<std::string_view, 5> SECRET_KEYS{"sessionId", "refreshToken", "accessToken", "password",
                                                      "access_token"};

struct Describer {
    std::type_index type;
    std::function<void(Object&, ObjectUtils::Members&)> describe;
};

std::vector<Describer>& describers() {
    static std::vector<Describer> registered;
    return registered;
}

class ClassObject : public Object {
public:
    ClassObject(std::string name, std::function<ObjectUtils::Members()> members)
        : name(std::move(name)), members(std::move(members)) {}

    const std::string name;
    const std::function<ObjectUtils::Members()> members;
};

std::string demangled(const std::type_info& type) {
    // __cxa_demangle allocates its result with malloc, hence std::free as the deleter. On failure
    // it gives null, and the raw type name is used instead.
    const std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                      std::free);
    return name ? name.get() : type.name();
}

// The getter returns the value captured at listing time. With neither set nor call filled in, the
// member counts as a field that cannot be written.
ObjectUtils::Member readOnly(std::string name, Value value) {
    return {.name = std::move(name), .get = [value = std::move(value)] { return value; }};
}

ObjectUtils::Members recordMembers(const Value& record) {
    ObjectUtils::Members members;
    // A secret key keeps its row, but the placeholder replaces the value before the getter is
    // made, so the getter never holds the secret.
    for (const auto& [key, field] : record.entries())
        members.push_back(readOnly(key, ObjectUtils::isSecretKey(key) ? Value(std::string(HIDDEN)) : field));
    return members;
}

ObjectUtils::Members listMembers(const Value& list) {
    ObjectUtils::Members members;
    // Items are named by position, so the first item of a list can be reached as "0", the second
    // as "1".
    int index = 0;
    for (const Value& item : list.items())
        members.push_back(readOnly(std::to_string(index++), item));
    return members;
}

ObjectUtils::Members objectMembers(Object& object) {
    if (const auto* classObject = dynamic_cast<const ClassObject*>(&object))
        return classObject->members();
    ObjectUtils::Members members;
    // Describers run in registration order, so registering a base type before a derived one puts
    // the base's members first.
    for (const Describer& describer : describers())
        describer.describe(object, members);
    return members;
}

} // namespace

void ObjectUtils::addDescriber(std::type_index type, std::function<void(Object&, Members&)> describe) {
    auto& registered = describers();
    // Registering a type again replaces its describer and moves it to the end, which also moves
    // its members behind those of other matching types.
    std::erase_if(registered, [&](const Describer& describer) { return describer.type == type; });
    registered.push_back({type, std::move(describe)});
}

Value ObjectUtils::classObject(std::string className, std::function<Members()> members) {
    return Value(make<ClassObject>(std::move(className), std::move(members)));
}

ObjectUtils::Members ObjectUtils::membersOf(const Value& value) {
    if (value.isRecord())
        return recordMembers(value);
    if (value.isList())
        return listMembers(value);
    if (value.isObject() && value.object())
        return objectMembers(*value.object());
    return {};
}

std::vector<ObjectUtils::Entry> ObjectUtils::getObjectTrace(const Value& object) {
    std::vector<Entry> entries;
    for (const Member& member : membersOf(object)) {
        if (member.isMethod())
            continue;
        try {
            const Value value = member.get();
            if (isPlain(value))
                entries.push_back({member.name, plainText(value), {}});
            else
                entries.push_back({member.name, qualifiedClassName(value), value.isNothing() ? Value() : value});
        } catch (const std::exception&) {
            // A field that cannot be read is left out.
        }
    }
    return entries;
}

std::string ObjectUtils::qualifiedClassName(const Value& value) {
    // Nothing and null objects must be caught first, because the object is dereferenced further
    // down.
    if (value.isNothing() || (value.isObject() && !value.object()))
        return "null";
    if (value.isRecord())
        return "Object";
    if (value.isList())
        return "Array";
    if (!value.isObject())
        return plainText(value);
    Object& object = *value.object();
    if (const auto* classObject = dynamic_cast<const ClassObject*>(&object))
        return classObject->name;
    // typeid on the reference gives the dynamic type, so a derived object is named by its own
    // class.
    return demangled(typeid(object));
}

bool ObjectUtils::isPlain(const Value& value) {
    return value.isNumber() || value.isText() || value.isFlag();
}

std::string ObjectUtils::plainText(const Value& value) {
    return value.isNumber() ? numberText(value.toNumber()) : value.toString();
}

bool ObjectUtils::isSecretKey(std::string_view key) {
    return std::ranges::find(SECRET_KEYS, key) != SECRET_KEYS.end();
}

} // namespace qb
