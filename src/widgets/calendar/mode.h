#pragma once

namespace qb {

/// What a press on a bar of the calendar does: click, drag and resize it, or tick it for deletion.
enum class Mode { NORMAL, DELETE };

} // namespace qb
