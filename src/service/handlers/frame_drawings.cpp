// The strokes drawn on the frames of a media or on the periods of a calendar record, which arrive by the channel alone
// and go to everybody else who may see the board; and the frame that a conference's leader shows.
#include "service/api/backend.h"
#include "service/api/live_calls.h"
#include "service/handlers/handlers.h"
#include "service/handlers/stroke_owner.h"
#include "service/store/board_changes.h"
#include "service/store/marks.h"

#include <algorithm>

namespace qb::service {
namespace {

// The arguments are the sender (never believed), the file item, its project, the media and the frame. A calendar
// board sends "0" for the file and the project, its record for the media, and names its kind last.
enum Argument : std::size_t { TASK = 1, PROJECT, MEDIA, FRAME, TEXT, CLEAR, DRAWING_KIND };
constexpr std::size_t UNDO_KIND = FRAME + 1;
constexpr std::string_view CALENDAR = "calendar";
struct Board {
    Item item;
    bool calendar = false;
};

Board boardOf(const Call& call, std::size_t kindArgument) {
    const bool calendar = call[kindArgument].isText() && call[kindArgument].text() == CALENDAR;
    return {call.require(Right::Annotate, calendar ? Kind::CalendarRecord : Kind::Media, call.id(MEDIA)), calendar};
}

// A media's file item is named from the store, so that those who do not show the media can mark the file as changed.
Value pushFields(const Call& call, const Board& board, const std::string& frame) {
    Value fields = Value::record({{"mediaId", board.item.id}, {"frameId", frame}, {"from", call.user()}});
    if (board.calendar)
        fields.set("media_type", CALENDAR);
    else
        fields.set("taskId", board.item.task);
    return fields;
}

// A new stroke marks the file as changed for those who sign in later, as a comment does; a clear or an undo does not.
void markDrawnOn(Call& call, const Board& board) {
    if (!board.calendar)
        markUnseen(call.db, call.user(), board.item.task, Unseen::Changed);
}

// Each stroke, clear and undo takes the next number of the boards' one sequence, which its push carries: a record of
// the media names the last that it shows, so that a viewer opened on it passes over the pushes that it already shows.
void sendFrameDrawing(Call& call) {
    const Board board = boardOf(call, DRAWING_KIND);
    const Item& media = board.item;
    const std::string frame = call.text(FRAME);
    const bool clear = call[CLEAR].truthy();
    Value fields = pushFields(call, board, frame);
    if (clear) {
        call.db.run("DELETE FROM strokes WHERE board_id = ? AND frame = ? AND creator_id = ?", media.id, frame,
                    call.user());
        fields.set("clear", true);
        fields.set("data", "");
    } else {
        const std::string text = stampedWithSender(call.text(TEXT), call.user());
        call.db.insert("INSERT INTO strokes (board_id, frame, creator_id, text) VALUES (?, ?, ?, ?)", media.id, frame,
                       call.user(), text);
        fields.set("data", text);
        markDrawnOn(call, board);
    }
    fields.set("change", nextBoardChange(call.db));
    call.push(call.others(media), "incomingFrameDrawing", fields);
}

void undoFrameDrawing(Call& call) {
    const Board board = boardOf(call, UNDO_KIND);
    const Item& media = board.item;
    const std::string frame = call.text(FRAME);
    call.db.run("DELETE FROM strokes WHERE id = (SELECT MAX(id) FROM strokes WHERE board_id = ? AND frame = ? AND "
                "creator_id = ?)",
                media.id, frame, call.user());
    Value fields = pushFields(call, board, frame);
    fields.set("change", nextBoardChange(call.db));
    call.push(call.others(media), "incomingFrameDrawingUndo", fields);
}

// Which frame a conference's leader shows goes only to those in his call, stamped with his id, which the members'
// viewers check against their leader.
void playbackStatusChange(Call& call) {
    std::vector<Id> members;
    for (const Value& id : call[1].items())
        if (id.toId() != call.user() && call.calls.together(call.user(), id.toId()))
            members.push_back(id.toId());
    std::ranges::sort(members);
    members.erase(std::ranges::unique(members).begin(), members.end());
    call.push(members, "playbackStatusChangeNotifier", Value::record({{"data", call[2]}, {"from", call.user()}}));
}

} // namespace

void addFrameDrawingHandlers(Api& api) {
    api.operation("sendFrameDrawing", sendFrameDrawing);
    api.operation("undoFrameDrawing", undoFrameDrawing);
    api.operation("playbackStatusChange", playbackStatusChange);
}

} // namespace qb::service
