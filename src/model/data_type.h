#pragma once

#include <string_view>

/// The kinds of items that the service knows, and what can happen to them.
namespace qb {

/// The `itemType` of a record, and the kind of a pushed change.
enum class DataType {
    NONE,
    ACCOUNT,
    COMPANY,
    PROJECT,
    TASK,
    SUB_TASK,
    USER,
    MESSAGE,
    DRAWING_OBJECT,
    FILE,
    COMMENT,
    CONVERSATION,
    NOTE,
    ARROW,
    CALENDAR_TASK,
    GOOGLE
};

/// The `action` of a pushed change.
enum class DataAction { NONE, ADD, CHANGE, REMOVE, PROGRESS };

/// `NONE` has the empty word, and stands for every word that is not known.
std::string_view wireWord(DataType type);
std::string_view wireWord(DataAction action);
DataType toDataType(std::string_view word);

} // namespace qb
