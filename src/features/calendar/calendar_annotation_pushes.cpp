/*
 * Applies strokes, notes and arrows that other users drew to the annotations CalendarDataManager
 * holds, found by the push's mediaId. The public methods look up that object first and then change
 * its maps in place, under the period key the push names. Added and changed notes and arrows go
 * through onNote and onArrow, which share onAdded and announce the result through Messenger;
 * strokes change without an event. The key comes in a different field at each entry point:
 * frame_str for annotations, frameId for drawings and frame for removals.
 */
#include "features/calendar/calendar_annotation_pushes.h"

#include "base/lists.h"
#include "base/messenger.h"
#include "features/calendar/calendar_data_manager.h"
#include "model/data_base.h"
#include "model/events/event_type.h"
#include "model/events/service_status_event.h"
#include "model/media/arrow_item_vo.h"
#include "model/media/drawing_object.h"
#include "model/media/drawing_utils.h"
#include "model/media/note.h"
#include "model/users/user_info.h"

#include <algorithm>

namespace qb {
namespace {

template <class T> using PerPeriod = std::map<std::string, std::vector<Ref<T>>>;

Id idOf(const Value& record, const char* field) {
    return record[field].toId();
}

/// A new one made elsewhere; the user's own board shows his already.
template <class T, class Announced> void onAdded(PerPeriod<T>& lists, const Value& record, EventName<Announced> event) {
    if (idOf(record, "creatorId") == UserInfo::userId())
        return;
    const std::string key = record["frame_str"].text();
    // An id already stored under this key is not added again, so a push that arrives twice leaves
    // one item and sends one event.
    if (findUnder(lists, key, idOf(record, "id")))
        return;
    // The creator is set on a clone, so the caller's record keeps the fields it came with.
    Value fields = record.clone();
    fields.set("creator", DataBase::getUser(idOf(record, "creatorId")));
    const Ref<T> item = make<T>(fields);
    // Stored before the event goes out, so a listener that reads the annotations finds the item
    // there.
    lists[key].push_back(item);
    Messenger::dispatchEvent(event, {item, idOf(record, "mediaId"), key});
}

// Each number falls back to the note's present value, so a partial record changes just what it
// names: one with only x = 40 moves the note sideways and keeps its y, size and name.
void changeNote(Note& note, const Value& record) {
    note.x = record["x"].numberOr(note.x);
    note.y = record["y"].numberOr(note.y);
    note.width = record["noteWidth"].numberOr(note.width);
    note.height = record["noteHeight"].numberOr(note.height);
    note.fontSize = record["fontSize"].numberOr(note.fontSize);
    if (record["name"].isText())
        note.name = record["name"].text();
}

void changeArrow(ArrowItemVO& arrow, const Value& record) {
    // Pairs each coordinate member with its key in the record. A missing coordinate keeps its
    // value, so one end of an arrow can move alone.
    for (auto [field, key] : {std::pair{&ArrowItemVO::x1, "x1"}, std::pair{&ArrowItemVO::y1, "y1"},
                              std::pair{&ArrowItemVO::x2, "x2"}, std::pair{&ArrowItemVO::y2, "y2"}})
        arrow.*field = record[key].numberOr(arrow.*field);
}

void onNote(CalendarAnnotations& drawn, const Value& record) {
    const std::string action = record["action"].text();
    if (action == "add")
        return onAdded(drawn.notes, record, EventType::ADD_CALENDAR_NOTE);
    if (action != "change")
        return;
    const std::string key = record["frame_str"].text();
    const Ref<Note> note = findUnder(drawn.notes, key, idOf(record, "id"));
    if (note)
        changeNote(*note, record);
    // Sent whether or not a note with this id was found; without one, the first field is null.
    Messenger::dispatchEvent(EventType::CHANGE_CALENDAR_NOTE, {note, idOf(record, "mediaId"), key});
}

void onArrow(CalendarAnnotations& drawn, const Value& record) {
    const std::string action = record["action"].text();
    if (action == "add")
        return onAdded(drawn.arrows, record, EventType::ADD_CALENDAR_ARROW);
    if (action != "change")
        return;
    const std::string key = record["frame_str"].text();
    const Ref<ArrowItemVO> arrow = findUnder(drawn.arrows, key, idOf(record, "id"));
    if (arrow)
        changeArrow(*arrow, record);
    Messenger::dispatchEvent(EventType::CHANGE_CALENDAR_ARROW, {arrow, idOf(record, "mediaId"), key});
}

bool isUndo(const std::string& name) {
    return name == ServiceStatusEvent::INCOMING_FRAME_DRAWING_UNDO.text ||
           name == ServiceStatusEvent::INCOMING_MEDIA_DRAWING_UNDO.text;
}

// Undoes the side effect of operator[] in applyDrawing, which makes a list for a key it has not
// met, and drops a list whose last stroke was taken off.
void dropEmpty(std::map<std::string, Strokes>& drawings, const std::string& key) {
    if (const auto found = drawings.find(key); found != drawings.end() && found->second.empty())
        drawings.erase(found);
}

} // namespace

void CalendarAnnotationPushes::applyAnnotation(const std::string& type, const Value& record) {
    CalendarAnnotations* drawn = CalendarDataManager::annotations(idOf(record, "mediaId"));
    if (!drawn)
        return;
    if (type == "note")
        onNote(*drawn, record);
    else if (type == "arrow")
        onArrow(*drawn, record);
}

void CalendarAnnotationPushes::applyDrawing(const std::string& name, const Value& push) {
    CalendarAnnotations* drawn = CalendarDataManager::annotations(idOf(push, "mediaId"));
    if (!drawn)
        return;
    const std::string key = push["frameId"].text();
    const Id from = idOf(push, "from");
    // This reference dies if dropEmpty erases the entry, so that call stays last and strokes is
    // not used after it.
    Strokes& strokes = drawn->drawings[key];
    if (isUndo(name)) {
        // Searches from the newest stroke back, so an undo takes the sender's latest stroke even
        // when others have drawn since.
        const auto last = std::ranges::find_if(strokes.rbegin(), strokes.rend(),
                                               [from](const auto& stroke) { return stroke->creatorId == from; });
        // A reverse iterator's base() lies one place after its element, hence the extra step. With
        // strokes by A, B, A and an undo from B, last is at index 1, next(last) at index 0, and
        // the base() of that is index 1 again.
        if (last != strokes.rend())
            strokes.erase(std::next(last).base());
    } else if (push["clear"].truthy()) {
        // A clear takes off the sender's strokes alone; those of other users on the period stay.
        std::erase_if(strokes, [from](const auto& stroke) { return stroke->creatorId == from; });
    } else if (const Ref<DrawingObject> stroke = DrawingUtils::decode(push["data"].text())) {
        strokes.push_back(stroke);
    }
    dropEmpty(drawn->drawings, key);
}

void CalendarAnnotationPushes::applyRemoval(const std::string& name, const Value& push) {
    CalendarAnnotations* drawn = CalendarDataManager::annotations(idOf(push, "mediaId"));
    if (!drawn)
        return;
    const std::string key = push["frame"].text();
    // Any name other than REMOVE_NOTE is handled as the removal of an arrow.
    if (name == ServiceStatusEvent::REMOVE_NOTE.text) {
        if (const Ref<Note> note = findUnder(drawn->notes, key, idOf(push, "noteId"))) {
            // The local Ref still holds the note after the list lets it go, so the event can carry
            // it.
            eraseUnder(drawn->notes, key, note);
            Messenger::dispatchEvent(EventType::REMOVE_CALENDAR_NOTE, {note, idOf(push, "mediaId"), key});
        }
    } else if (const Ref<ArrowItemVO> arrow = findUnder(drawn->arrows, key, idOf(push, "arrowId"))) {
        eraseUnder(drawn->arrows, key, arrow);
        Messenger::dispatchEvent(EventType::REMOVE_CALENDAR_ARROW, {arrow, idOf(push, "mediaId"), key});
    }
}

} // namespace qb
