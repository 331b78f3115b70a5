#pragma once

#include "model/fwd.h"

#include <vector>

namespace qb {

/// The frames of a media that a save of its drawings shoots: those with strokes, then those with arrows, and with
/// the notes those with notes, each once, in ascending order and below `frameCount`.
std::vector<int> annotatedFramesToShoot(const File& media, bool withNotes, int frameCount);

} // namespace qb
