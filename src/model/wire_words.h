#pragma once

#include <cstddef>
#include <string_view>

/// Tables that pair the values of an enumeration with the words that stand for them on the wire, and, in tables whose
/// rows have one, with the label that the screens show for them.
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

/// Whether the word stands for one of the table's values.
template <class Row, std::size_t N> bool hasWord(const Row (&table)[N], std::string_view word) {
    for (const Row& row : table)
        if (row.word == word)
            return true;
    return false;
}

/// Empty for a value that the table lacks.
template <class Row, std::size_t N, class Enum> std::string_view labelIn(const Row (&table)[N], Enum value) {
    for (const Row& row : table)
        if (row.value == value)
            return row.label;
    return {};
}

} // namespace qb
