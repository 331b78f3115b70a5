/*
 * Empties an upload's fields, except the constant `sourceName` and `blocker`.
 */
#include "features/transfers/upload.h"

namespace qb {

void Upload::remove() {
    uploader = {};
    id.clear();
    data = {};
    host.clear();
    params.clear();
}

} // namespace qb
