// The blackboards: strokes relayed between two users or among the members of a call, and kept for the next visit.
#include "base/text.h"
#include "service/api/backend.h"
#include "service/api/live_calls.h"
#include "service/handlers/call_boards.h"
#include "service/handlers/handlers.h"
#include "service/handlers/stroke_owner.h"
#include "service/store/board_changes.h"
#include "service/store/conference_boards.h"
#include "service/store/conversations.h"
#include "wire/board_lines.h"

#include <algorithm>
#include <set>

namespace qb::service {
namespace {

// What the sender drew goes on as his: a stroke, and desktop sharing's note or arrow, names him as its creator.
std::string drawnBy(const Call& call, std::size_t index) {
    const std::string text = call.text(index);
    return isAnnotationLine(text) ? annotationStampedWithSender(text, call.user())
                                  : stampedWithSender(text, call.user());
}

std::string pairBoard(Id one, Id other) {
    return concat("users:", std::min(one, other), ":", std::max(one, other));
}

// Every call that grew from two users goes by 0 and has no conversation of its own, so its board is that of the
// users who are in it together.
SharedBoard callBoard(const Call& call) {
    std::set<Id> users = call.calls.inCallWith(call.user());
    users.insert(call.user());
    if (users.size() < 2)
        throw Refusal::forbidden();
    std::string board = "call";
    for (const Id user : users)
        board += concat(":", user);
    return {board, users};
}

// Any other conference is a stored conversation, and its board is open to its members alone.
SharedBoard conferenceBoard(const Call& call, Id conference) {
    if (conference == 0)
        return callBoard(call);
    if (!call.access.takesPartIn(call.user(), conference))
        throw Refusal::forbidden();
    return {conversationBoard(conference), conversationMembers(call.db, conference), true};
}

// The stored board changes as the channel's messages say: a clear takes away all of the sender's strokes, and
// never those of anybody else.
Id keep(Call& call, const std::string& board, const std::string& text, bool clear) {
    if (clear)
        call.db.run("DELETE FROM blackboard_strokes WHERE board = ? AND creator_id = ?", board, call.user());
    else if (!isAnnotationLine(text))
        call.db.insert("INSERT INTO blackboard_strokes (board, creator_id, text) VALUES (?, ?, ?)", board, call.user(),
                       text);
    return nextBoardChange(call.db);
}

Id undoLast(Call& call, const std::string& board) {
    call.db.run("DELETE FROM blackboard_strokes WHERE id = (SELECT MAX(id) FROM blackboard_strokes "
                "WHERE board = ? AND creator_id = ?)",
                board, call.user());
    return nextBoardChange(call.db);
}

// The texts of the board, and beside them the number of the last change that they show.
Value history(Call& call, const std::string& board) {
    Value texts = Value::list();
    for (const Row& row : call.db.rows("SELECT text FROM blackboard_strokes WHERE board = ? ORDER BY id", board))
        texts.push(row.text("text"));
    call.besideData.set("change", lastBoardChange(call.db));
    return texts;
}

// Those in a call that goes by 0 may briefly disagree on who is in it, and so on its board: a conference's history
// and pushes name the board, so that a member knows a push of another board for none that his history shows. A push
// names the conference as its sender did, which may be the board before the one that it is kept on: desktop sharing
// goes by the conference's first id throughout, and a member who has not heard of the conversation yet by the board
// before. Those who show the conversation's board know it by the board's name.
Value namingBoard(const std::string& board, Value fields) {
    fields.set("board", board);
    return fields;
}

Id contactOf(const Call& call, std::size_t index) {
    const Id contact = call.id(index);
    if (contact == call.user() || !call.access.knows(call.user(), contact))
        throw Refusal::forbidden();
    return contact;
}

// Two in a call of their own share the board of the two: what they draw there in the call goes on with the
// conference that it grows into. What two members of a conference draw for themselves stays theirs.
std::string boardWith(Call& call, Id contact) {
    const std::string board = pairBoard(call.user(), contact);
    if (call.calls.inCallWith(call.user()) == std::set<Id>{contact})
        comeTo(call, {board, {call.user(), contact}});
    return board;
}

// Only those of the listed members who are in the sender's call hear him.
std::vector<Id> membersInCall(const Call& call, std::size_t index) {
    std::vector<Id> members;
    for (const Value& id : call[index].items())
        if (id.toId() != call.user() && call.calls.together(call.user(), id.toId()))
            members.push_back(id.toId());
    std::ranges::sort(members);
    members.erase(std::ranges::unique(members).begin(), members.end());
    if (members.empty())
        throw Refusal::forbidden();
    return members;
}

// The first argument of every operation names the sender, and is never believed.
void sendToContact(Call& call) {
    const Id contact = contactOf(call, 1);
    const bool clear = call[3].truthy();
    const std::string text = clear ? std::string() : drawnBy(call, 2);
    const Id change = keep(call, boardWith(call, contact), text, clear);
    call.push({contact}, "incomingBlackboardDrawing",
              Value::record({{"from", call.user()}, {"data", text}, {"clear", clear}, {"change", change}}));
}

void sendToConference(Call& call) {
    const Id conference = call.id(1);
    const SharedBoard named = conferenceBoard(call, conference);
    const std::vector<Id> members = membersInCall(call, 2);
    const bool clear = call[4].truthy();
    const std::string text = clear ? std::string() : drawnBy(call, 3);
    const Id takenOver = boardTakenOver(call, named);
    const std::string board = takenOver ? conversationBoard(takenOver) : named.name;
    const Id change = keep(call, board, text, clear);
    call.push(
        members, "incomingBlackboardDrawingConf",
        namingBoard(
            board,
            Value::record(
                {{"from", call.user()}, {"conf", conference}, {"data", text}, {"clear", clear}, {"change", change}})));
}

void undoForContact(Call& call) {
    const Id contact = contactOf(call, 1);
    const Id change = undoLast(call, boardWith(call, contact));
    call.push({contact}, "incomingBlackboardDrawingUndo", Value::record({{"from", call.user()}, {"change", change}}));
}

void undoForConference(Call& call) {
    const Id conference = call.id(1);
    const SharedBoard named = conferenceBoard(call, conference);
    const std::vector<Id> members = membersInCall(call, 2);
    const Id takenOver = boardTakenOver(call, named);
    const std::string board = takenOver ? conversationBoard(takenOver) : named.name;
    const Id change = undoLast(call, board);
    call.push(members, "incomingBlackboardDrawingConfUndo",
              namingBoard(board, Value::record({{"from", call.user()}, {"conf", conference}, {"change", change}})));
}

Value contactHistory(Call& call) {
    return history(call, boardWith(call, contactOf(call, 0)));
}

// A member who asks for a board that has been taken over shows it until he hears of the conversation, and then asks
// for that.
Value conferenceHistory(Call& call) {
    const SharedBoard board = conferenceBoard(call, call.id(0));
    comeTo(call, board);
    call.besideData.set("board", board.name);
    return history(call, board.name);
}

} // namespace

void addBlackboardHandlers(Api& api) {
    api.operation("sendBlackboardDrawing", sendToContact);
    api.operation("sendBlackboardDrawingConf", sendToConference);
    api.operation("undoBlackboardDrawing", undoForContact);
    api.operation("undoBlackboardDrawingConf", undoForConference);
    api.method("Service_Drawing.getBlackboardUserHistory", contactHistory);
    api.method("Service_Drawing.getBlackboardConferenceHistory", conferenceHistory);
}

} // namespace qb::service
