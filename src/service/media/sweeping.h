// Frees the disk of deleted media, replaced pictures and uploads that nobody attached.
#pragma once

namespace qb::service {

class Backend;

void sweepUnusedFiles(Backend& backend);

} // namespace qb::service
