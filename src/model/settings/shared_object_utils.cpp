/*
 * Gives access to one local store of texts; `init` swaps in the named store, so what was set
 * earlier is no longer seen.
 */
#include "model/settings/shared_object_utils.h"

#include "platform/system/local_store.h"

namespace qb {

static LocalStore store;

void SharedObjectUtils::init() {
    store = LocalStore("quillbrook-application");
}

bool SharedObjectUtils::hasValue(const std::string& key) {
    return store.data().has(key);
}

std::optional<std::string> SharedObjectUtils::getValue(const std::string& key) {
    // Asking for the key first keeps a stored empty text apart from a missing one.
    return hasValue(key) ? std::optional(store.data()[key].text()) : std::nullopt;
}

void SharedObjectUtils::setValue(const std::string& key, const std::string& text) {
    store.data().set(key, text);
    store.flush();
}

void SharedObjectUtils::removeValue(const std::string& key) {
    if (!hasValue(key))
        return;
    store.data().remove(key);
    store.flush();
}

} // namespace qb
