/*
 * Turns the drawings, arrows and notes of a service record into objects grouped by frame key, and
 * then strips those maps from the record. Arrows are built one by one because their creator has to
 * be looked up, while drawings and notes are converted a whole frame at a time.
 */
#include "features/calendar/calendar_annotations.h"

#include "model/data_base.h"
#include "model/media/arrow_item_vo.h"
#include "model/media/drawing_utils.h"
#include "model/media/note.h"
#include "model/users/user.h"

namespace qb {
namespace {

std::vector<Ref<ArrowItemVO>> toArrows(const Value& records) {
    std::vector<Ref<ArrowItemVO>> arrows;
    for (const Value& record : records.items()) {
        // An arrow record without a creator is left out, so the result can be shorter than the
        // input, or empty.
        if (!record.has("creator_id"))
            continue;
        arrows.push_back(make<ArrowItemVO>(record));
        arrows.back()->creator = DataBase::getUser(record["creator_id"].toId());
    }
    return arrows;
}

} // namespace

CalendarAnnotations CalendarAnnotations::takeFrom(Value record) {
    CalendarAnnotations taken;
    for (const auto& [frame, texts] : record["drawings"].entries())
        taken.drawings[frame] = DrawingUtils::decodeAndConvert(texts);
    for (const auto& [frame, records] : record["arrows"].entries())
        taken.arrows[frame] = toArrows(records);
    for (const auto& [frame, objects] : record["notes"].entries())
        taken.notes[frame] = objects.listOf<Note>();
    // Removed only after the loops above have read them; earlier, there would be nothing left to
    // decode.
    for (const char* key : {"drawings", "arrows", "notes"})
        record.remove(key);
    return taken;
}

} // namespace qb
