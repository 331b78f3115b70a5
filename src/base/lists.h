#pragma once

#include "base/ref.h"

#include <algorithm>
#include <vector>

/// Lists: `std::vector` where one holder owns it (index it with `at`), `Ref<Array<T>>` where several share it.
namespace qb {

/// A list that is shared by identity. Indexing past its end throws.
template <class T> class Array : public Object, public std::vector<T> {
public:
    Array() = default;
    explicit Array(std::vector<T> items) : std::vector<T>(std::move(items)) {}

    T& operator[](std::size_t index) { return this->at(index); }
    const T& operator[](std::size_t index) const { return this->at(index); }
};

/// The position of the first equal item, or -1.
template <class List, class T> int indexOf(const List& list, const T& item) {
    const auto found = std::find(std::begin(list), std::end(list), item);
    return found == std::end(list) ? -1 : static_cast<int>(std::distance(std::begin(list), found));
}

template <class List, class T> bool contains(const List& list, const T& item) {
    return indexOf(list, item) >= 0;
}

/// The number of items, as the signed number that layout arithmetic wants.
template <class List> int countOf(const List& list) {
    return static_cast<int>(std::size(list));
}

/// The first item that passes, or a default one, such as an empty `Ref`.
template <class T, class Test> T findFirst(const std::vector<T>& list, Test test) {
    const auto found = std::find_if(list.begin(), list.end(), test);
    return found == list.end() ? T() : *found;
}

template <class T, class Test> std::vector<T> filtered(const std::vector<T>& list, Test test) {
    std::vector<T> kept;
    for (const T& item : list)
        if (test(item))
            kept.push_back(item);
    return kept;
}

template <class T, class Function> auto mapped(const std::vector<T>& list, Function function) {
    std::vector<std::decay_t<std::invoke_result_t<Function&, const T&>>> results;
    results.reserve(list.size());
    for (const T& item : list)
        results.push_back(std::invoke(function, item));
    return results;
}

/// Returns whether there was one to remove.
template <class T, class U> bool removeFirst(std::vector<T>& list, const U& item) {
    const int index = indexOf(list, item);
    if (index >= 0)
        list.erase(list.begin() + index);
    return index >= 0;
}

/// Returns whether it was new.
template <class T> bool addOnce(std::vector<T>& list, const std::type_identity_t<T>& item) {
    const bool isNew = !contains(list, item);
    if (isNew)
        list.push_back(item);
    return isNew;
}

/// Takes every equal item out of the list filed under the key in a map of lists, and the key out once its list is
/// empty.
template <class Map, class T> void eraseUnder(Map& lists, const typename Map::key_type& key, const T& item) {
    const auto found = lists.find(key);
    if (found == lists.end())
        return;
    std::erase(found->second, item);
    if (found->second.empty())
        lists.erase(found);
}

/// The item with that `id` in the list filed under the key in a map of lists; an empty one when there is none.
template <class Map, class IdValue>
typename Map::mapped_type::value_type findUnder(const Map& lists, const typename Map::key_type& key,
                                                const IdValue& id) {
    const auto found = lists.find(key);
    if (found == lists.end())
        return {};
    const auto item = std::ranges::find_if(found->second, [&id](const auto& each) { return each->id == id; });
    return item == found->second.end() ? typename Map::mapped_type::value_type{} : *item;
}

template <class T> void append(std::vector<T>& list, const std::vector<T>& more) {
    list.insert(list.end(), more.begin(), more.end());
}

} // namespace qb
