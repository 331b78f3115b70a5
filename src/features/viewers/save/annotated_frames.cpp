/*
 * Gathers the frame numbers that carry annotations from the media's per-frame lists into one
 * sorted list without duplicates.
 */
#include "features/viewers/save/annotated_frames.h"

#include "base/lists.h"
#include "model/media/file.h"

#include <algorithm>

namespace qb {
namespace {

template <class T> void addFramesOf(const PerFrame<T>& entries, std::vector<int>& frames) {
    for (const auto& [frame, items] : entries)
        addOnce(frames, frame);
}

} // namespace

std::vector<int> annotatedFramesToShoot(const File& media, bool withNotes, int frameCount) {
    std::vector<int> frames;
    addFramesOf(media.drawing, frames);
    addFramesOf(media.arrows, frames);
    if (withNotes)
        addFramesOf(media.notes, frames);
    // With a frameCount of 10, gathered frames 3, 12 and 0 become 0 and 3; a count of 0 leaves
    // none.
    std::erase_if(frames, [frameCount](int frame) { return frame < 0 || frame >= frameCount; });
    std::ranges::sort(frames);
    return frames;
}

} // namespace qb
