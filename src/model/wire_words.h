#pragma once

#include <cstddef>
#include <string_view>

/// Tables that pair the values of an enumeration with the words that stand for them on the wire.
namespace qb {

template <class Enum> struct WireWord {
    Enum value;
    std::string_view word;
};

/// Empty for a value that the table lacks.
template <class Row, std::size_t N, class Enum> std::string_view wordIn(const Row (&table)[N], Enum value) {
    for (const Row& row : table)
        if (row.value == value)
            return row.word;
    return {};
}

/// The enumeration's zero value for a word that the table lacks.
template <class Row, std::size_t N> auto valueIn(const Row (&table)[N], std::string_view word) {
    for (const Row& row : table)
        if (row.word == word)
            return row.value;
    return decltype(Row::value){};
}

} // namespace qb
