/*
 * Keeps an annotation board in step between the members of a running conference. Local changes
 * leave as text lines through `send`, and incoming lines pass `onIncoming` on their way to
 * `applyLine`. A joining member is sent the board in one `DesktopHistory` line. Own strokes leave
 * one per `sendData` call, and `_lastDrawingIndex` counts those already handed over, which also
 * decides whether a clearing or an undo must be passed on.
 */
#include "features/desktop/desktop_board.h"

#include "base/lists.h"
#include "base/numbers.h"
#include "base/text.h"
#include "connections/channel.h"
#include "features/conference/conference_manager.h"
#include "features/desktop/desktop_history.h"
#include "features/viewers/drawing_board_event.h"
#include "model/events/service_status_event.h"
#include "model/media/arrow_item_vo.h"
#include "model/media/drawing_object.h"
#include "model/media/drawing_utils.h"
#include "model/media/note.h"
#include "model/users/user.h"
#include "model/users/user_info.h"

#include <algorithm>
#include <set>

namespace qb {
namespace {

using Status = ServiceStatusEvent;

constexpr std::string_view NOTE_CHANGE = "NOTE CHANGE";
constexpr std::string_view NOTE_DELETE = "NOTE DELETE";
constexpr std::string_view ARROW_CHANGE = "ARROW CHANGE";
constexpr std::string_view ARROW_DELETE = "ARROW DELETE";

// The text "NOTE DELETE: { id:42001, }" yields "NOTE DELETE". A line without a colon yields an
// empty head, matches no kind in `applyLine` and is tried as a stroke.
std::string_view headOf(std::string_view text) {
    const std::size_t colon = text.find(':');
    return colon == std::string_view::npos ? std::string_view() : text.substr(0, colon);
}

// The id after the first "id:", up to the first comma.
Id deletedId(std::string_view text) {
    const std::size_t id = text.find("id:");
    if (id == std::string_view::npos)
        return 0;
    // Without a comma `find` gives `npos`, and `npos - start` is still at least the length that
    // remains, so `substr` takes the rest of the text.
    const std::size_t start = id + 3;
    return toUint(toNumber(trimmed(text.substr(start, text.find(',', start) - start))));
}

// Gives, for example, "NOTE DELETE: { id:42001, }". The comma after the number is where
// `deletedId` stops reading.
std::string deletion(std::string_view head, Id id) {
    return concat(head, ": { id:", id, ", }");
}

Id creatorOf(const Ref<User>& creator) {
    return creator ? creator->id : 0;
}

} // namespace

// These listeners last as long as the board, so strokes, joins and departures are handled also
// while it is inactive. `activate` adds only the own note and arrow changes and the relay.
DesktopBoard::DesktopBoard() : DrawingBoard(BOARD_WIDTH, BOARD_HEIGHT, 0, 0) {
    _enabled = false;
    Channel::on(Status::INCOMING_BLACKBOARD_DRAWING_CONF, this, &DesktopBoard::onIncoming);
    Channel::on(Status::INCOMING_BLACKBOARD_DRAWING_CONF_UNDO, this, &DesktopBoard::onIncomingUndo);
    ConferenceManager::addEventListener(ConferenceEvent::USER_JOIN, this, &DesktopBoard::onUserJoin);
    ConferenceManager::addEventListener(ConferenceEvent::USER_LEAVE, this, &DesktopBoard::onUserLeave);
}

DesktopBoard::~DesktopBoard() {
    Channel::off(this);
    ConferenceManager::removeEventListener(this);
}

void DesktopBoard::activate() {
    // Keeps a second call from registering the same listeners again.
    if (_active)
        return;
    _active = true;
    on(DrawingBoardEvent::CHANGE_NOTE, this, &DesktopBoard::onChangeNote);
    on(DrawingBoardEvent::REMOVE_NOTE, this, &DesktopBoard::onRemoveNote);
    on(DrawingBoardEvent::CHANGE_ARROW, this, &DesktopBoard::onChangeArrow);
    on(DrawingBoardEvent::REMOVE_ARROW, this, &DesktopBoard::onRemoveArrow);
    Channel::on(Status::NOTIFICATION_FROM, this, &DesktopBoard::onRelay);
}

void DesktopBoard::deactivate() {
    _active = false;
    off(DrawingBoardEvent::CHANGE_NOTE, this);
    off(DrawingBoardEvent::REMOVE_NOTE, this);
    off(DrawingBoardEvent::CHANGE_ARROW, this);
    off(DrawingBoardEvent::REMOVE_ARROW, this);
    // Only the relay goes; the drawing and undo listeners from the constructor stay.
    Channel::off(Status::NOTIFICATION_FROM, this);
    // `_historyTaken` is left alone, so a history already applied is not taken again until
    // `setGotHistory(false)`.
    _gotHistory = false;
}

void DesktopBoard::setGotHistory(bool got) {
    if (!got)
        _historyTaken = false;
    // Only the step from false to true is announced. The field is set before the event, so
    // listeners read the new value.
    const bool arrived = got && !_gotHistory;
    _gotHistory = got;
    if (arrived)
        dispatchEvent(GOT_HISTORY);
}

void DesktopBoard::setBasicSize(double width, double height) {
    _basicWidth = width;
    _basicHeight = height;
}

Strokes DesktopBoard::ownStrokes() const {
    return getDrawingByCreator(UserInfo::userId());
}

// Null also for a current conference that is not running yet, so nothing is sent or accepted
// before it runs.
Ref<AbstractConference> DesktopBoard::conference() const {
    const Ref<AbstractConference> current = ConferenceManager::conference();
    return current && current->running() ? current : nullptr;
}

// Refuses the user's own id as well, so a message of his own that came back would not be applied a
// second time.
bool DesktopBoard::fromMember(Id sender) const {
    const Ref<AbstractConference> current = conference();
    return current && sender != UserInfo::userId() && current->member(sender);
}

// Under the conference's first id, which every member knows from his invitation on; each learns the stored
// conversation only when his own answer comes, and a board that lives only while the screen is shared needs none.
void DesktopBoard::send(const std::string& payload, bool clear) {
    const Ref<AbstractConference> current = conference();
    // Without a running conference the line is dropped, not queued.
    if (!current)
        return;
    std::vector<Value> arguments{concat(current->id()), current->memberIds(), payload};
    if (clear)
        arguments.emplace_back(true);
    Channel::send(RTMPServiceMethod::SEND_BLACKBOARD_DRAWING_CONF, std::move(arguments));
}

void DesktopBoard::sendData() {
    save();
    const Strokes own = ownStrokes();
    // With 5 own strokes and an index of 3, this call sends the stroke at index 3 and the next one
    // that at index 4; then nothing is left. The index moves on even if `send` drops the stroke.
    if (own.size() > _lastDrawingIndex)
        send(DrawingUtils::encode(own[_lastDrawingIndex++]));
    const Ref<AbstractConference> current = conference();
    if (inputType() != DrawTool::LASER || !nowDrawing() || !current || current->activeMembers().empty())
        return;
    // Strokes are addressed to `memberIds()`, but the laser position goes only to the active
    // members, and the check above ends the call when there are none.
    std::vector<Id> joined;
    for (const Ref<User>& member : current->activeMembers())
        joined.push_back(member->id);
    const Ref<User> self = UserInfo::user();
    Channel::notifyOthers(RTMPNotifierType::LASER_POSITION_DESKTOP, joined,
                          Value::record({{"userName", self ? self->name() : std::string()},
                                         {"userColor", self ? self->color() : 0},
                                         {"x", laserPosition.x},
                                         {"y", laserPosition.y}}));
}

void DesktopBoard::clearDrawing() {
    clearDrawingByCreator(UserInfo::userId());
    // An index of 0 means that no own stroke counts as sent, so the others are not told.
    if (_lastDrawingIndex == 0)
        return;
    _lastDrawingIndex = 0;
    send("", true);
}

void DesktopBoard::undoDrawing() {
    undoDrawingByCreator(UserInfo::userId());
    // Only the undo of a sent stroke is passed on. With 5 strokes and an index of 3, undoing one
    // leaves 4, and as 3 is not above 4 the others hear nothing. With 3 strokes, all sent, undoing
    // one leaves 2, so the index drops to 2 and the undo is sent.
    if (_lastDrawingIndex <= ownStrokes().size())
        return;
    --_lastDrawingIndex;
    if (const Ref<AbstractConference> current = conference())
        Channel::send(RTMPServiceMethod::UNDO_BLACKBOARD_DRAWING_CONF, {concat(current->id()), current->memberIds()});
}

Id DesktopBoard::newId(bool forNote) const {
    // Notes and arrows are looked up apart, so a note and an arrow may bear the same id.
    const auto taken = [&](Id id) { return forNote ? bool(getNoteById(id)) : bool(getArrowById(id)); };
    // The remainder keeps the product within the range of `Id`. User 42 starts at 42 * 1000 + 1 =
    // 42001; if 42001 and 42002 are taken on the board, he gets 42003.
    Id id = UserInfo::userId() % (std::numeric_limits<Id>::max() / IDS_PER_USER) * IDS_PER_USER + 1;
    while (taken(id))
        ++id;
    return id;
}

// Compares the objects, not just the ids: a note that was removed, or replaced by another under
// the same id, is left out.
std::vector<Ref<Note>> DesktopBoard::shownNotes() const {
    std::vector<Ref<Note>> shown;
    for (const Ref<Note>& note : _notes)
        if (getNoteById(note->id) == note)
            shown.push_back(note);
    return shown;
}

std::vector<Ref<ArrowItemVO>> DesktopBoard::shownArrows() const {
    std::vector<Ref<ArrowItemVO>> shown;
    for (const Ref<ArrowItemVO>& arrow : _arrows)
        if (getArrowById(arrow->id) == arrow)
            shown.push_back(arrow);
    return shown;
}

// Pruning first keeps `_notes` from collecting notes that have gone, and `addOnce` keeps a note
// that changes repeatedly from being listed twice.
void DesktopBoard::keep(const Ref<Note>& note) {
    _notes = shownNotes();
    addOnce(_notes, note);
}

void DesktopBoard::keep(const Ref<ArrowItemVO>& arrow) {
    _arrows = shownArrows();
    addOnce(_arrows, arrow);
}

void DesktopBoard::onChangeNote(const Ref<Note>& note) {
    // The id must be set before the note is kept and sent: `shownNotes` looks the note up by it,
    // and a later deletion names the note by it.
    if (note->id == 0)
        note->id = newId(true);
    // Receivers drop a note whose creator is not its sender, so a note without one is signed here.
    if (!note->creator)
        note->creator = UserInfo::user();
    keep(note);
    send(note->toGoodString());
}

void DesktopBoard::onRemoveNote(const Ref<Note>& note) {
    // An id of 0 means the note was never sent, since `onChangeNote` numbers a note before sending
    // it.
    if (note->id != 0)
        send(deletion(NOTE_DELETE, note->id));
}

void DesktopBoard::onChangeArrow(const Ref<ArrowItemVO>& arrow) {
    if (arrow->id == 0)
        arrow->id = newId(false);
    keep(arrow);
    send(arrow->toGoodString());
}

void DesktopBoard::onRemoveArrow(const Ref<ArrowItemVO>& arrow) {
    if (arrow->id != 0)
        send(deletion(ARROW_DELETE, arrow->id));
}

void DesktopBoard::onIncoming(const Value& push) {
    const Ref<AbstractConference> current = conference();
    const Id from = push["from"].toId();
    // The conference id must be the one that `send` writes, so a late line from an earlier
    // conference is dropped.
    if (!current || push["conf"].toId() != current->id() || !fromMember(from))
        return;
    // A clearing takes away only the sender's strokes, and its data is not read.
    if (push["clear"].truthy())
        return clearDrawingByCreator(from);
    applyLine(from, push["data"].text());
}

// Each member speaks only of his own annotations, whatever creator a line names, and an id that another's note or
// arrow holds stays that one's.
void DesktopBoard::applyLine(Id from, const std::string& text) {
    const std::string_view head = headOf(text);
    if (head == DesktopHistory::HEAD)
        return applyHistory(text);
    if (head == NOTE_CHANGE) {
        const Ref<Note> note = Note::goodStringToNote(text);
        const Ref<Note> old = note ? getNoteById(note->id) : nullptr;
        // Both the new note and the one it would replace must be the sender's. If user 42 sends a
        // note under id 7001 while user 7's note holds that id here, the line is dropped.
        if (!note || creatorOf(note->creator) != from || (old && creatorOf(old->creator) != from))
            return;
        // A change arrives as a whole note, so the old object makes way for a new one, and `keep`
        // then drops the old one from `_notes`.
        if (old)
            removeNote(old);
        addNote(note);
        keep(note);
        return;
    }
    if (head == NOTE_DELETE) {
        if (const Ref<Note> old = getNoteById(deletedId(text)); old && creatorOf(old->creator) == from)
            removeNote(old);
        return;
    }
    if (head == ARROW_CHANGE) {
        const Ref<ArrowItemVO> arrow = ArrowItemVO::goodStringToArrow(text);
        const Ref<ArrowItemVO> old = arrow ? getArrowById(arrow->id) : nullptr;
        // Arrows follow the same ownership rule as notes.
        if (!arrow || creatorOf(arrow->creator) != from || (old && creatorOf(old->creator) != from))
            return;
        if (old)
            removeArrow(old);
        addArrow(arrow);
        keep(arrow);
        return;
    }
    if (head == ARROW_DELETE) {
        if (const Ref<ArrowItemVO> old = getArrowById(deletedId(text)); old && creatorOf(old->creator) == from)
            removeArrow(old);
        return;
    }
    // A line of no known kind is taken for a stroke; it is ignored if it cannot be decoded or
    // names a creator other than the sender.
    if (const Ref<DrawingObject> stroke = DrawingUtils::decode(text); stroke && stroke->creatorId == from)
        drawCurves({stroke});
}

// Every member is handed a history when another joins, also one who was there before: what his board already shows
// is not drawn a second time.
Strokes DesktopBoard::unknownStrokes(const Strokes& strokes) const {
    // Strokes are compared by their encoded text, because a received stroke is a different object
    // from the equal one on the board.
    std::set<std::string> shown;
    for (const Ref<DrawingObject>& stroke : drawing())
        shown.insert(DrawingUtils::encode(stroke));
    Strokes unknown;
    for (const Ref<DrawingObject>& stroke : strokes)
        if (shown.insert(DrawingUtils::encode(stroke)).second)
            unknown.push_back(stroke);
    return unknown;
}

// A member who opens the page after joining does not wait for a history, but takes it when it comes.
void DesktopBoard::applyHistory(const std::string& text) {
    if (_historyTaken)
        return;
    const DesktopHistory history = DesktopHistory::read(text);
    // `send` addresses all members, so this leaves before `_historyTaken` is set when the history
    // is meant for someone else.
    if (history.addressee != UserInfo::userId())
        return;
    drawCurves(unknownStrokes(history.strokes));
    for (const Ref<Note>& note : history.notes) {
        const Ref<Note> old = getNoteById(note->id);
        // A note of another creator under the same id stays; one of the same creator is replaced
        // by the history's version.
        if (old && creatorOf(old->creator) != creatorOf(note->creator))
            continue;
        if (old)
            removeNote(old);
        addNote(note);
        keep(note);
    }
    // Set before the announcement, so that a listener that calls `setGotHistory(false)` is not
    // overruled afterwards.
    _historyTaken = true;
    setGotHistory(true);
}

void DesktopBoard::onIncomingUndo(const Value& push) {
    const Ref<AbstractConference> current = conference();
    const Id from = push["from"].toId();
    // The message names no stroke, so the sender alone decides whose drawing is undone.
    if (current && push["conf"].toId() == current->id() && fromMember(from))
        undoDrawingByCreator(from);
}

void DesktopBoard::onRelay(const Value& record) {
    const RTMPRelayMessage relay(record);
    if (relay.type != RTMPNotifierType::LASER_POSITION_DESKTOP || !fromMember(relay.from))
        return;
    // `fromMember` has just found both the running conference and this member, so neither lookup
    // is null here.
    const Ref<User> sender = conference()->member(relay.from);
    addLaser(relay.data["x"].toNumber(), relay.data["y"].toNumber(), sender->name(), sender->color());
}

void DesktopBoard::onUserJoin(const Ref<User>& member) {
    send(DesktopHistory{.addressee = member->id, .strokes = drawing(), .notes = shownNotes()}.write());
}

void DesktopBoard::onUserLeave(const Ref<User>& member) {
    clearDrawingByCreator(member->id);
    // The loop runs over a fresh list, so removing notes from the board does not disturb it.
    for (const Ref<Note>& note : shownNotes())
        if (creatorOf(note->creator) == member->id)
            removeNote(note);
    for (const Ref<ArrowItemVO>& arrow : shownArrows())
        if (creatorOf(arrow->creator) == member->id)
            removeArrow(arrow);
}

} // namespace qb
