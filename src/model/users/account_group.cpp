/*
 * Reads an account group from a service record and writes it back under the same three keys.
 */
#include "model/users/account_group.h"
#include "model/record_fields.h"

namespace qb {

AccountGroup AccountGroup::fromRecord(const Value& record) {
    return {record["id"].toId(), nameField(record, "name"), record["is_main"].truthy()};
}

Value AccountGroup::toRecord() const {
    return Value::record({{"id", id}, {"name", name}, {"is_main", is_main}});
}

} // namespace qb
