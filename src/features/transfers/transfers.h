#pragma once

namespace qb {

/// Stops every upload and download, and forgets all that was picked, queued or cached in memory: the end of a session.
void endTransfers();

} // namespace qb
