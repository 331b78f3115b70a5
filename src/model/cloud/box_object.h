#pragma once

#include "base/value.h"

namespace qb {

/// A file or folder in a linked Box account.
class BoxObject : public Object {
public:
    explicit BoxObject(const Value& record);

    std::optional<std::string> id;
    std::string name;
    std::optional<std::string> path;
    /// In bytes.
    std::int64_t size;
    std::uint32_t created;
    std::uint32_t updated;
    bool is_dir;
    /// The records of a folder's entries.
    std::vector<Value> contents;

    /// The folder that this was opened from. A folder holds records, not entries, so this closes no cycle.
    Ref<BoxObject> parent;
    /// Whether this is the row that leads back to the parent folder.
    bool is_upLevel_item;

    /// The record in which a file goes back to the service.
    Value toObject() const;
};

} // namespace qb
