/*
 * Turns single fields of a change record into ids, flags and lists.
 */
#include "features/sync/change_record.h"

#include "base/text.h"

namespace qb {

Id ChangeRecord::id(const Value& record, std::string_view field) {
    return record[field].toId();
}

bool ChangeRecord::flag(const Value& record, std::string_view field) {
    return record[field].isSet();
}

// Pieces are trimmed, and those that give no id are dropped; order and duplicates stay, so "4,
// 7,,4" gives 4, 7, 4.
std::vector<Id> ChangeRecord::ids(const Value& record, std::string_view field) {
    std::vector<Id> ids;
    for (const std::string& piece : split(record[field].text(), ","))
        if (const Id id = Value(trimmed(piece)).toId())
            ids.push_back(id);
    return ids;
}

bool ChangeRecord::has(const Value& record, std::string_view field) {
    return !record[field].isUndefined();
}

} // namespace qb
