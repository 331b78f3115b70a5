#include "model/data_type.h"

#include "model/wire_words.h"

namespace qb {
namespace {

constexpr WireWord<DataType> TYPES[] = {
    {DataType::ACCOUNT, "account"},
    {DataType::COMPANY, "company"},
    {DataType::PROJECT, "project"},
    {DataType::TASK, "task"},
    {DataType::SUB_TASK, "subtask"},
    {DataType::USER, "user"},
    {DataType::MESSAGE, "message"},
    {DataType::DRAWING_OBJECT, "drawingObject"},
    {DataType::FILE, "file"},
    {DataType::COMMENT, "comment"},
    {DataType::CONVERSATION, "conversation"},
    {DataType::NOTE, "note"},
    {DataType::ARROW, "arrow"},
    {DataType::CALENDAR_TASK, "calendarTask"},
    {DataType::GOOGLE, "google"},
};

constexpr WireWord<DataAction> ACTIONS[] = {
    {DataAction::ADD, "add"},
    {DataAction::CHANGE, "change"},
    {DataAction::REMOVE, "remove"},
    {DataAction::PROGRESS, "progress"},
};

} // namespace

std::string_view wireWord(DataType type) {
    return wordIn(TYPES, type);
}

std::string_view wireWord(DataAction action) {
    return wordIn(ACTIONS, action);
}

DataType toDataType(std::string_view word) {
    return valueIn(TYPES, word);
}

} // namespace qb
