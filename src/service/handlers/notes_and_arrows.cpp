// The notes and arrows on the frames of a media or on the periods of a calendar record: stored by remote calls, changed
// and removed by the channel, and told to everybody else who may see the board.
#include <cmath>

#include "base/text.h"
#include "service/api/backend.h"
#include "service/handlers/handlers.h"
#include "service/store/board_changes.h"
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
    markUnseen(call.db, call.user(), media.task, Unseen::Changed);
    call.pushChange(call.others(media), type, addition(stored, media, frame));
}

// A field of a channel object that is not a finite number leaves the stored one as it is, as the remote call refuses
// such a number.
double fieldOr(const Value& object, const char* key, double stored) {
    const Value& field = object[key];
    return field.isNumber() && std::isfinite(field.toNumber()) ? field.toNumber() : stored;
}

// The remote calls store a change of a media's note or arrow, on the media that they name. A calendar board has none
// to store its changes with: its channel does, and its notes and arrows are no media's.
Annotation onMediaNamed(const Call& call, const char* table, Id id, Id media) {
    const Annotation found = editable(call, table, id);
    if (found.onCalendar() || found.media.id != media)
        throw Refusal::forbidden();
    return found;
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

// A note or arrow is changed twice for each move or edit: by the channel, which the others hear at once, and by the
// remote call. Both store it, in whichever order they come, and whichever first changes the row takes the next number
// of the boards' sequence and tells the others what is now stored; the other then finds nothing to change. So a record
// read between the two already shows the change, and one read before it is corrected by a push that it does not show.
struct NotePlace {
    std::string name;
    double color, fontSize, x, y, width, height;
};

// The note object that the viewers read, as the service keeps the note.
Value noteObject(const Row& row) {
    return Value::record({{"id", row.id()},
                          {"name", row.text("name")},
                          {"color", row.number("color")},
                          {"fontSize", row.number("font_size")},
                          {"x", row.number("x")},
                          {"y", row.number("y")},
                          {"width", row.number("width")},
                          {"height", row.number("height")},
                          {"date", row.integer("created")}});
}

void storeNote(Call& call, const Annotation& note, const NotePlace& place) {
    const Row& row = note.row;
    const std::string name = isCreator(call, row) ? place.name : row.text("name");
    if (name == row.text("name") && place.color == row.number("color") && place.fontSize == row.number("font_size") &&
        place.x == row.number("x") && place.y == row.number("y") && place.width == row.number("width") &&
        place.height == row.number("height"))
        return;
    call.db.run("UPDATE notes SET name = ?, color = ?, font_size = ?, x = ?, y = ?, width = ?, height = ? WHERE id = ?",
                name, place.color, place.fontSize, place.x, place.y, place.width, place.height, row.id());
    const Row stored = *call.db.row("SELECT * FROM notes WHERE id = ?", row.id());
    call.push(call.others(note.media), "changeNote",
              Value::record({{"mediaId", note.media.id},
                             {"frame", stored.text("frame")},
                             {"object", noteObject(stored)},
                             {"change", nextBoardChange(call.db)}}));
}

Value updateNote(Call& call) {
    const Annotation note = onMediaNamed(call, "notes", call.id(0), call.id(6));
    storeNote(
        call, note,
        {call.text(1), call.number(2), call.number(3), call.number(4), call.number(5), call.number(8), call.number(9)});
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

struct ArrowPlace {
    double x1, y1, x2, y2;
};

// An arrow is drawn in its creator's colour.
void storeArrow(Call& call, const Annotation& arrow, const ArrowPlace& place) {
    const Row& row = arrow.row;
    if (place.x1 == row.number("x1") && place.y1 == row.number("y1") && place.x2 == row.number("x2") &&
        place.y2 == row.number("y2"))
        return;
    call.db.run("UPDATE arrows SET x1 = ?, y1 = ?, x2 = ?, y2 = ? WHERE id = ?", place.x1, place.y1, place.x2, place.y2,
                row.id());
    const Value creator = call.records().user(row.id("creator_id"));
    const Value object = Value::record({{"id", row.id()},
                                        {"x1", place.x1},
                                        {"y1", place.y1},
                                        {"x2", place.x2},
                                        {"y2", place.y2},
                                        {"color", creator["color"]},
                                        {"date", row.integer("created")}});
    call.push(call.others(arrow.media), "changeArrow",
              Value::record({{"mediaId", arrow.media.id},
                             {"frame", row.text("frame")},
                             {"object", object},
                             {"change", nextBoardChange(call.db)}}));
}

Value updateArrow(Call& call) {
    storeArrow(call, onMediaNamed(call, "arrows", call.id(0), call.id(5)),
               {call.number(1), call.number(2), call.number(3), call.number(4)});
    return {};
}

// A calendar board has no remote call to store a change, so the channel's change is kept, and told as a change record.
void changeCalendarNote(Call& call, const Annotation& note) {
    const Value& object = call[OBJECT];
    const auto field = [&](const char* key, const char* column) {
        return fieldOr(object, key, note.row.number(column));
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
        change.set(key, fieldOr(object, key, arrow.row.number(key)));
    call.db.run("UPDATE arrows SET x1 = ?, y1 = ?, x2 = ?, y2 = ? WHERE id = ?", change["x1"].toNumber(),
                change["y1"].toNumber(), change["x2"].toNumber(), change["y2"].toNumber(), arrow.row.id());
    call.pushChange(call.others(arrow.media), "arrow", change);
}

// What the object leaves out stays as it is; the text is kept as the service keeps it, so that nobody learns a text
// that was not stored.
void changeNote(Call& call) {
    const Annotation note = editable(call, "notes", call.id(ITEM));
    if (note.onCalendar())
        return changeCalendarNote(call, note);
    const Value& object = call[OBJECT];
    const auto field = [&](const char* key, const char* column) {
        return fieldOr(object, key, note.row.number(column));
    };
    const bool named = object["name"].isText() && object["name"].text().size() <= LONGEST_NOTE;
    storeNote(call, note,
              {named ? object["name"].text() : note.row.text("name"), field("color", "color"),
               field("fontSize", "font_size"), field("x", "x"), field("y", "y"), field("width", "width"),
               field("height", "height")});
}

// A removal is numbered too, so that a record names it; it is applied wherever it comes, as the addition that it
// undoes is not numbered. The others hear it under the operation's own name.
void removeAnnotation(Call& call, const char* table, const char* operation, const char* idKey) {
    const Annotation removed = editable(call, table, call.id(ITEM));
    call.db.run(concat("DELETE FROM ", table, " WHERE id = ?"), removed.row.id());
    call.push(call.others(removed.media), operation,
              Value::record({{"mediaId", removed.media.id},
                             {"frame", removed.row.text("frame")},
                             {idKey, removed.row.id()},
                             {"change", nextBoardChange(call.db)}}));
}

void removeNote(Call& call) {
    removeAnnotation(call, "notes", "removeNote", "noteId");
}

void changeArrow(Call& call) {
    const Annotation arrow = editable(call, "arrows", call.id(ITEM));
    if (arrow.onCalendar())
        return changeCalendarArrow(call, arrow);
    const Value& object = call[OBJECT];
    const auto field = [&](const char* key) { return fieldOr(object, key, arrow.row.number(key)); };
    storeArrow(call, arrow, {field("x1"), field("y1"), field("x2"), field("y2")});
}

void removeArrow(Call& call) {
    removeAnnotation(call, "arrows", "removeArrow", "arrowId");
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
