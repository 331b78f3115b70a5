/*
 * Reads a record once, at construction, and writes it back whole on `flush`; changes made through
 * `data` reach the disk in no other way.
 */
#include "platform/system/local_store.h"

#include "base/json.h"
#include "base/trace.h"
#include "platform/system/folders.h"

namespace qb {

LocalStore::LocalStore(const std::string& name) : _file(Folders::storage().child(name + ".json")) {
    if (!_file.exists())
        return;
    // Valid JSON that is no record, such as a list, counts as damaged too.
    if (Value stored = parseJson(_file.readText().value_or("")); stored.isRecord()) {
        _data = std::move(stored);
        return;
    }
    trace("The store ", _file.path(), " is damaged and was set aside");
    // Moved away so that the next flush cannot overwrite it; an earlier ".damaged" file is
    // replaced.
    _file.moveTo(_file.parent().child(_file.name() + ".damaged"));
}

bool LocalStore::flush() const {
    // A store in memory only has no file, so this returns false.
    return _file && _file.write(toJson(_data));
}

} // namespace qb
