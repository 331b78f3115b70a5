// The notes and arrows on the frames of a media or on the periods of a calendar record: stored by remote calls, changed
// and removed by the channel, and told to everybody else who may see the board.
#include "base/text.h"
#include "service/api/backend.h"
#include "service/handlers/handlers.h"
#include "service/store/marks.h"
#include "service/system/time.h"

namespace qb::service {
namespace {

// The channel's arguments: the sender (never believed), the file item, the media, the note or arrow, the frame.
enum ChannelArgument : std::size_t { MEDIA = 2, ITEM, FRAME, OBJECT };
constexpr std::size_t LONGEST_NOTE = 65536;

std::string frameOf(const Call& call, std::size_t index) {
    return call[index].isText() ? call.text(index) : std::to_string(call[index].toInt());
}

struct Annotation {
    Item media;
    Row row;

    bool onCalendar() const { return media.kind == Kind::CalendarRecord; }
};

Kind boardKind(const Call& call, Id board) {
    return getItem(call.db, board).kind == Kind::CalendarRecord ? Kind::CalendarRecord : Kind::Media;
}

// On a media, its creator may change anything of it; a moderator may move, resize and remove it, but never change its
// text. On a calendar's period, whoever may draw there may change any of them.
Annotation editable(const Call& call, const char* table, Id id) {
    const std::optional<Row> row = call.db.row(concat("SELECT * FROM ", table, " WHERE id = ?"), id);
    if (!row)
        throw Refusal::invalid("It is no longer there");
    const Kind kind = boardKind(call, row->id("board_id"));
    const Item media = call.require(Right::Annotate, kind, row->id("board_id"));
    const bool shared = kind == Kind::CalendarRecord;
    if (!shared && row->id("creator_id") != call.user() && !call.access.may(call.user(), Right::Moderate, media.id))
        throw Refusal::forbidden();
    return {media, *row};
}

// The open viewers of the file make the new note or arrow from the record's own fields; beside them stand the file
// item and the creator, by which they look both up.
Value addition(Value stored, const Item& media, const std::string& frame) {
    stored.set("action", "add");
    stored.set("taskId", media.task);
    stored.set("mediaId", media.id);
    stored.set("frame", frame);
    stored.set("creatorId", stored["creator_id"]);
    return stored;
}

// A new note or arrow marks the file as changed for those who sign in later, as a stroke does.
void announceAddition(Call& call, const char* type, const Value& stored, const Item& media, const std::string& frame) {
    markUnseen(call.db, call.others(media), media.task, Unseen::Changed);
    call.pushChange(call.others(media), type, addition(stored, media, frame));
}

bool isCreator(const Call& call, const Row& row) {
    return row.id("creator_id") == call.user();
}

Value addNote(Call& call) {
    const Item media = call.require(Right::Annotate, Kind::Media, call.id(5));
    const std::string frame = frameOf(call, 6);
    const Id id = call.db.insert(
        "INSERT INTO notes (board_id, frame, creator_id, created, name, color, font_size, x, y, width, height) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        media.id, frame, call.user(), nowMs(), call.text(0), call.number(1), call.number(2), call.number(3),
        call.number(4), call.number(7), call.number(8));
    announceAddition(call, "note", call.records().note(id), media, frame);
    return id;
}

Value updateNote(Call& call) {
    const Annotation note = editable(call, "notes", call.id(0));
    const std::string name = isCreator(call, note.row) ? call.text(1) : note.row.text("name");
    call.db.run("UPDATE notes SET name = ?, color = ?, font_size = ?, x = ?, y = ?, width = ?, height = ? WHERE id = ?",
                name, call.number(2), call.number(3), call.number(4), call.number(5), call.number(8), call.number(9),
                call.id(0));
    return {};
}

Value addArrow(Call& call) {
    const Item media = call.require(Right::Annotate, Kind::Media, call.id(4));
    const std::string frame = frameOf(call, 5);
    const Id id = call.db.insert(
        "INSERT INTO arrows (board_id, frame, creator_id, created, x1, y1, x2, y2) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
        media.id, frame, call.user(), nowMs(), call.number(0), call.number(1), call.number(2), call.number(3));
    announceAddition(call, "arrow", call.records().arrow(id), media, frame);
    return id;
}

Value updateArrow(Call& call) {
    editable(call, "arrows", call.id(0));
    call.db.run("UPDATE arrows SET x1 = ?, y1 = ?, x2 = ?, y2 = ? WHERE id = ?", call.number(1), call.number(2),
                call.number(3), call.number(4), call.id(0));
    return {};
}

// A calendar board has no remote call to store a change, so the channel's change is kept, and told as a change record.
void changeCalendarNote(Call& call, const Annotation& note) {
    const Value& object = call[OBJECT];
    const auto field = [&](const char* key, const char* column) {
        return object[key].numberOr(note.row.number(column));
    };
    const bool named = object["name"].isText() && object["name"].text().size() <= LONGEST_NOTE;
    const std::string name = named ? object["name"].text() : note.row.text("name");
    call.db.run("UPDATE notes SET name = ?, font_size = ?, x = ?, y = ?, width = ?, height = ? WHERE id = ?", name,
                field("fontSize", "font_size"), field("x", "x"), field("y", "y"), field("width", "width"),
                field("height", "height"), note.row.id());
    const Row stored = *call.db.row("SELECT * FROM notes WHERE id = ?", note.row.id());
    call.pushChange(call.others(note.media), "note",
                    Value::record({{"action", "change"},
                                   {"mediaId", note.media.id},
                                   {"frame_str", stored.text("frame")},
                                   {"creatorId", stored.id("creator_id")},
                                   {"id", stored.id()},
                                   {"x", stored.number("x")},
                                   {"y", stored.number("y")},
                                   {"noteWidth", stored.number("width")},
                                   {"noteHeight", stored.number("height")},
                                   {"fontSize", stored.number("font_size")},
                                   {"name", stored.text("name")}}));
}

void changeCalendarArrow(Call& call, const Annotation& arrow) {
    const Value& object = call[OBJECT];
    Value change = Value::record({{"action", "change"},
                                  {"mediaId", arrow.media.id},
                                  {"frame_str", arrow.row.text("frame")},
                                  {"creatorId", arrow.row.id("creator_id")},
                                  {"id", arrow.row.id()}});
    for (const char* key : {"x1", "y1", "x2", "y2"})
        change.set(key, object[key].numberOr(arrow.row.number(key)));
    call.db.run("UPDATE arrows SET x1 = ?, y1 = ?, x2 = ?, y2 = ? WHERE id = ?", change["x1"].toNumber(),
                change["y1"].toNumber(), change["x2"].toNumber(), change["y2"].toNumber(), arrow.row.id());
    call.pushChange(call.others(arrow.media), "arrow", change);
}

// The record goes on as the service keeps it, so that nobody learns a text that was not stored.
void changeNote(Call& call) {
    const Annotation note = editable(call, "notes", call.id(ITEM));
    if (note.onCalendar())
        return changeCalendarNote(call, note);
    Value object = call[OBJECT].clone();
    if (!isCreator(call, note.row))
        object.set("name", note.row.text("name"));
    object.set("id", note.row.id());
    call.push(call.others(note.media), "changeNote",
              Value::record({{"mediaId", note.media.id}, {"frame", note.row.text("frame")}, {"object", object}}));
}

void removeNote(Call& call) {
    const Annotation note = editable(call, "notes", call.id(ITEM));
    call.db.run("DELETE FROM notes WHERE id = ?", note.row.id());
    call.push(
        call.others(note.media), "removeNote",
        Value::record({{"mediaId", note.media.id}, {"frame", note.row.text("frame")}, {"noteId", note.row.id()}}));
}

void changeArrow(Call& call) {
    const Annotation arrow = editable(call, "arrows", call.id(ITEM));
    if (arrow.onCalendar())
        return changeCalendarArrow(call, arrow);
    Value object = call[OBJECT].clone();
    object.set("id", arrow.row.id());
    call.push(call.others(arrow.media), "changeArrow",
              Value::record({{"mediaId", arrow.media.id}, {"frame", arrow.row.text("frame")}, {"object", object}}));
}

void removeArrow(Call& call) {
    const Annotation arrow = editable(call, "arrows", call.id(ITEM));
    call.db.run("DELETE FROM arrows WHERE id = ?", arrow.row.id());
    call.push(
        call.others(arrow.media), "removeArrow",
        Value::record({{"mediaId", arrow.media.id}, {"frame", arrow.row.text("frame")}, {"arrowId", arrow.row.id()}}));
}

// The first annotation of a viewing tells nothing that the stored annotations do not.
Value addNewDrawingNotification(Call& call) {
    call.require(Right::Annotate, Kind::Media, call.id(0));
    return {};
}

} // namespace

void addNoteAndArrowHandlers(Api& api) {
    api.method("Service_Blog.addNote", addNote);
    api.method("Service_Blog.updateNote", updateNote);
    api.method("Service_Blog.addArrow", addArrow);
    api.method("Service_Blog.updateArrow", updateArrow);
    api.method("Service_Drawing.addNewDrawingNotification", addNewDrawingNotification);
    api.operation("changeNote", changeNote);
    api.operation("removeNote", removeNote);
    api.operation("changeArrow", changeArrow);
    api.operation("removeArrow", removeArrow);
}

} // namespace qb::service
