#pragma once

#include "base/value.h"

#include <stdexcept>

/// Reading those fields of a server record whose kind matters.
namespace qb {

/// Thrown by a value object's constructor when a key holds the wrong kind of value.
class MalformedRecord : public std::runtime_error {
public:
    explicit MalformedRecord(std::string_view key);
};

/// A name from outside, such as a file's or another user's, as it is shown: without the characters that would
/// reorder it, by which "invoice\u202Egnp.exe" reads as a picture's name.
std::string nameField(const Value& record, std::string_view key);

/// The items of a list; none when the key is absent or null.
const std::vector<Value>& itemsField(const Value& record, std::string_view key);

/// The value objects of a list. An item that could not be built is left out.
template <class T> std::vector<Ref<T>> listField(const Value& record, std::string_view key) {
    return itemsField(record, key).empty() ? std::vector<Ref<T>>() : record[key].listOf<T>();
}

/// A value object; empty when the key holds nothing that counts as true.
template <class T> Ref<T> objectField(const Value& record, std::string_view key) {
    Ref<T> object = record[key].as<T>();
    if (!object && record[key].truthy())
        throw MalformedRecord(key);
    return object;
}

} // namespace qb
