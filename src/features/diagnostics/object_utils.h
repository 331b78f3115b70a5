#pragma once

#include "base/value.h"

#include <functional>
#include <typeindex>
#include <vector>

namespace qb {

/// What the profiler knows of objects: their fields in a stable order, which of them can be written, and which
/// methods can be called by name. Each kind of object lists its members once, and a derived kind adds to those of its
/// bases. Passwords, session ids and tokens are never among the values.
class ObjectUtils {
public:
    ObjectUtils() = delete;

    /// A field, an accessor or a method of an object.
    struct Member {
        std::string name;
        std::function<Value()> get;
        /// None for a field that cannot be written.
        std::function<void(const Value&)> set;
        /// Set for a method only: it takes its arguments as texts.
        std::function<void(const std::vector<std::string>&)> call;

        bool isMethod() const { return bool(call); }
    };
    using Members = std::vector<Member>;

    /// One entry of a field list: the value's text, and the value itself where it is neither number, text nor
    /// boolean.
    struct Entry {
        std::string field;
        std::string value;
        Value data;
    };

    /// Registers the members that objects of type `T` show, after those of the types registered before it that
    /// they also are.
    template <class T> static void registerType(std::function<void(T&, Members&)> describe) {
        addDescriber(typeid(T), [describe = std::move(describe)](Object& object, Members& members) {
            if (T* typed = dynamic_cast<T*>(&object))
                describe(*typed, members);
        });
    }

    /// Stands for a class with static fields only, such as the data store: it shows `className` and `members`.
    static Value classObject(std::string className, std::function<Members()> members);

    /// The fields of an object, a record or a list, then its accessors, in order. A field whose reading fails is
    /// left out.
    static std::vector<Entry> getObjectTrace(const Value& object);
    /// The members of a value; a record's fields and a list's items count as its fields.
    static Members membersOf(const Value& value);
    /// Namespace, "::" and class, such as "qb::Button"; "null" for nothing.
    static std::string qualifiedClassName(const Value& value);
    /// Whether the value is a number, a text or a boolean, which a row shows as it is.
    static bool isPlain(const Value& value);
    /// The text that a row shows for a plain value.
    static std::string plainText(const Value& value);
    /// Whether a record's field of this name holds a secret, whose value is never shown.
    static bool isSecretKey(std::string_view key);

private:
    static void addDescriber(std::type_index type, std::function<void(Object&, Members&)> describe);
};

} // namespace qb
