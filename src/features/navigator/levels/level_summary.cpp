/*
 * Combines the marks of many places into one LevelMarks value. Four sets hold the places that
 * currently have each mark, and a mark is on while its set has members, so a change in one place
 * needs no pass over the others.
 */
#include "features/navigator/levels/level_summary.h"

#include "model/places/company_entity.h"

namespace qb {
namespace {

LevelMarks marksOf(const Place& place) {
    const auto* entity = dynamic_cast<const CompanyEntity*>(&place);
    return {place.isChanged(), place.isNew(), place.hasUpload(), entity && entity->hasActiveUpload()};
}

} // namespace

void LevelSummary::watch(Place& place) {
    // The handler keeps a bare reference to the place, so forget() has to run before the place is
    // destroyed.
    const auto update = [this, &place] { note(place, marksOf(place)); };
    for (const char* field : {"isChanged", "isNew", "hasUpload", "hasActiveUpload"})
        place.addHandler(this, update, field);
    update();
}

void LevelSummary::forget(Place& place) {
    place.removeHandlers(this);
    note(place, {});
}

// With two changed places, clearing one leaves the mark on; clearing the second turns it off and
// calls _onChange.
void LevelSummary::note(const Place& place, const LevelMarks& own) {
    const auto anyAfter = [&](std::unordered_set<const Place*>& marked, bool isMarked) {
        if (isMarked)
            marked.insert(&place);
        else
            marked.erase(&place);
        return !marked.empty();
    };
    const LevelMarks marks{anyAfter(_changed, own.hasChanges), anyAfter(_new, own.hasNew),
                           anyAfter(_withUpload, own.hasUpload), anyAfter(_uploading, own.hasActiveUpload)};
    if (std::exchange(_marks, marks) != marks)
        _onChange(marks);
}

} // namespace qb
