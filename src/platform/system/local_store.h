#pragma once

#include "base/value.h"
#include "platform/system/local_file.h"

namespace qb {

/// A record that survives restarts: a JSON file in the private storage, replaced in one step at each flush.
class LocalStore {
public:
    /// A store that lives in memory only.
    LocalStore() = default;
    /// A damaged file gives an empty record, and is kept aside with ".damaged" after its name.
    explicit LocalStore(const std::string& name);

    Value& data() { return _data; }
    /// After a failure the values stay in memory, and the next flush writes them.
    bool flush() const;

private:
    LocalFile _file;
    Value _data = Value::record();
};

} // namespace qb
