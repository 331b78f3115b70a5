// The notes and arrows that users place over the periods of a calendar record. They are stored under the record, as
// those of a media are under the media, and told as change records with the period's key.
#include "service/api/api.h"
#include "service/api/call.h"
#include "service/handlers/handlers.h"
#include "service/system/time.h"

namespace qb::service {
namespace {

Item board(const Call& call, std::size_t index) {
    return call.require(Right::Annotate, Kind::CalendarRecord, call.id(index));
}

Value added(const Item& record, const std::string& key, Value fields) {
    fields.set("action", "add");
    fields.set("mediaId", record.id);
    fields.set("frame_str", key);
    fields.set("creatorId", fields["creator_id"]);
    return fields;
}

// The record, the text, its colour and size, where it stands, the period, its width and height.
Value addNote(Call& call) {
    const Item record = board(call, 0);
    const std::string key = call.text(6);
    const Id id = call.db.insert(
        "INSERT INTO notes (board_id, frame, creator_id, created, name, color, font_size, x, y, width, height) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        record.id, key, call.user(), nowMs(), call.text(1), call.number(2), call.number(3), call.number(4),
        call.number(5), call.number(7), call.number(8));
    call.pushChange(call.others(record), "note", added(record, key, call.records().note(id)));
    return id;
}

// The two ends, the record and the period.
Value addArrow(Call& call) {
    const Item record = board(call, 4);
    const std::string key = call.text(5);
    const Id id = call.db.insert(
        "INSERT INTO arrows (board_id, frame, creator_id, created, x1, y1, x2, y2) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
        record.id, key, call.user(), nowMs(), call.number(0), call.number(1), call.number(2), call.number(3));
    call.pushChange(call.others(record), "arrow", added(record, key, call.records().arrow(id)));
    return id;
}

} // namespace

void addCalendarDrawingHandlers(Api& api) {
    api.method("Service_Calendar.addNote", addNote);
    api.method("Service_Calendar.addArrow", addArrow);
}

} // namespace qb::service
