#pragma once

#include "base/value.h"

namespace qb {

/// A file or folder in a linked Dropbox account.
class DropboxObject : public Object {
public:
    explicit DropboxObject(const Value& record);

    const std::string path;
    /// Empty for the root.
    const std::string name;
    const bool is_dir;
    /// The records of a folder's entries.
    const std::vector<Value> contents;
    /// The size as readable text, and in bytes.
    const std::string size;
    const double bytes;
    const std::string icon;
    const std::string modified;
    const std::string rev;
    const double revision;
    const std::string root;

    /// The folder that this was opened from. A folder holds records, not entries, so this closes no cycle.
    Ref<DropboxObject> parent;
    /// Whether this is the row that leads back to the parent folder.
    bool is_upLevel_item = false;

    /// The record in which an entry goes back to the service.
    static Value getDropboxObject(const Ref<DropboxObject>& entry);
};

} // namespace qb
