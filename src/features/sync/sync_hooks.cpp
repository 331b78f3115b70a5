/*
 * Holds the one set of hooks that the program shares, created on first use and returned by
 * reference so that it can be filled in.
 */
#include "features/sync/sync_hooks.h"

namespace qb {

SyncHooks& SyncHooks::installed() {
    static SyncHooks hooks;
    return hooks;
}

} // namespace qb
