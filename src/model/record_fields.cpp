/*
 * Reads names and lists out of server records, and builds the error that names the offending key
 * when a value has the wrong kind.
 */
#include "model/record_fields.h"

#include "base/text.h"

namespace qb {

MalformedRecord::MalformedRecord(std::string_view key)
    : std::runtime_error(concat("The record's \"", key, "\" holds the wrong kind of value")) {}

std::string nameField(const Value& record, std::string_view key) {
    return withoutDirectionControls(record[key].text());
}

const std::vector<Value>& itemsField(const Value& record, std::string_view key) {
    const Value& list = record[key];
    // Nothing passes as an empty list; a text does not.
    if (!list.isList() && !list.isNothing())
        throw MalformedRecord(key);
    return list.items();
}

} // namespace qb
