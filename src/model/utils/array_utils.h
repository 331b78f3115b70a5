#pragma once

#include "base/lists.h"
#include "base/text.h"
#include "base/value.h"

#include <functional>

namespace qb {

/// Finds, removes and lists the elements of a list by one of their fields.
///
///     ArrayUtils::getElementWith(project->users, &User::id, id);
///     ArrayUtils::getElementsWith(records.items(), "type", "group");
///
/// A field is a member or reader of the element or, in a list of records, a key, whose values compare loosely. Empty
/// elements are passed over.
class ArrayUtils {
    template <class T> static bool isPresent(const T& element) {
        if constexpr (std::is_same_v<T, Value>)
            return !element.isNothing();
        else if constexpr (std::is_constructible_v<bool, T>)
            return static_cast<bool>(element);
        else
            return true;
    }
    template <class T, class Field> static auto fieldOf(const T& element, Field field) {
        if constexpr (std::is_same_v<T, Value>)
            return element[std::string_view(field)];
        else
            return std::invoke(field, element);
    }
    template <class Field, class V> static auto having(Field field, const V& value) {
        return [field, &value](const auto& element) { return itemHasField(element, field, value); };
    }

public:
    ArrayUtils() = delete;

    template <class T, class Field, class V> static bool itemHasField(const T& element, Field field, const V& value) {
        if constexpr (std::is_same_v<T, Value>)
            return element.has(field) && element[std::string_view(field)].looselyEquals(value);
        else
            return isPresent(element) &&
                   fieldOf(element, field) == static_cast<decltype(fieldOf(element, field))>(value);
    }

    /// The first such element, or an empty one.
    template <class T, class Field, class V>
    static T getElementWith(const std::vector<T>& list, Field field, const V& value) {
        return findFirst(list, having(field, value));
    }
    template <class T, class Field, class V>
    static std::vector<T> getElementsWith(const std::vector<T>& list, Field field, const V& value) {
        return filtered(list, having(field, value));
    }
    template <class T, class Field, class V>
    static bool hasItemWith(const std::vector<T>& list, Field field, const V& value) {
        return std::any_of(list.begin(), list.end(), having(field, value));
    }
    /// Whether some element agrees with `model` in all of the fields.
    template <class T, class... Fields>
    static bool hasItemsWith(const std::vector<T>& list, [[maybe_unused]] const T& model, Fields... fields) {
        return std::any_of(list.begin(), list.end(), [&](const T& element) {
            return isPresent(element) && (itemHasField(element, fields, fieldOf(model, fields)) && ...);
        });
    }

    /// Removes the first such element and gives it, or an empty one.
    template <class T, class Field, class V>
    static T removeElementWith(std::vector<T>& list, Field field, const V& value) {
        const auto found = std::find_if(list.begin(), list.end(), having(field, value));
        if (found == list.end())
            return T();
        T removed = std::move(*found);
        list.erase(found);
        return removed;
    }
    /// Removes the first occurrence of each. `elements` may be the list itself.
    template <class T> static void removeElements(std::vector<T>& list, std::vector<T> elements) {
        for (const T& element : elements)
            removeFirst(list, element);
    }
    /// Appends each element that differs from all in the list in at least one of the fields.
    template <class T, class... Fields>
    static void addElementsWithUnequalFields(std::vector<T>& list, const std::vector<T>& elements, Fields... fields) {
        for (const T& element : elements)
            if (isPresent(element) && !hasItemsWith(list, element, fields...))
                list.push_back(element);
    }

    /// The field's values, without those that are 0 or empty.
    template <class T, class Field> static auto toFieldsArray(const std::vector<T>& list, Field field) {
        std::vector<decltype(fieldOf(list.front(), field))> values;
        for (const T& element : list)
            if (isPresent(element) && Value(fieldOf(element, field)).truthy())
                values.push_back(fieldOf(element, field));
        return values;
    }
    /// The field's values joined by ", ".
    template <class T, class Field> static std::string toString(const std::vector<T>& list, Field field) {
        std::string text;
        for (const T& element : list)
            if (isPresent(element))
                text += (text.empty() ? "" : ", ") + Value(fieldOf(element, field)).text();
        return text;
    }
};

} // namespace qb
