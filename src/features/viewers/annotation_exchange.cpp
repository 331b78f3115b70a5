/*
 * Carries strokes, notes and arrows between a viewer's board, the record of its media and the
 * other users. The user's changes go through the outbox to the channel, and notes and arrows also
 * to the gateway, which gives a new one its id. Changes from others go into the record and, if
 * their frame is shown, onto the board. `_lastIndex` counts the user's strokes on the shown frame
 * that are queued already, so `saveFrame` belongs before a change of frame and `frameShown` after
 * it.
 */
#include "features/viewers/annotation_exchange.h"

#include "base/clock.h"
#include "base/lists.h"
#include "base/messenger.h"
#include "base/numbers.h"
#include "connections/amf_result.h"
#include "connections/amf_service.h"
#include "connections/amf_service_method.h"
#include "connections/amf_service_status.h"
#include "connections/channel.h"
#include "connections/rtmp_notifier_type.h"
#include "features/conference/abstract_conference.h"
#include "features/conference/conference_leader_activity_manager.h"
#include "features/conference/conference_manager.h"
#include "features/viewers/annotated_viewer.h"
#include "features/viewers/annotation_backlog.h"
#include "features/viewers/drawing/arrow_tool.h"
#include "features/viewers/drawing/note_tool.h"
#include "features/viewers/drawing_board.h"
#include "features/viewers/drawing_board_event.h"
#include "model/events/event_type.h"
#include "model/media/arrow_item_vo.h"
#include "model/media/drawing_object.h"
#include "model/media/drawing_utils.h"
#include "model/media/file.h"
#include "model/media/note.h"
#include "model/users/user.h"
#include "model/users/user_info.h"

#include <algorithm>
#include <type_traits>
#include <variant>

namespace qb {
namespace {

using Status = ServiceStatusEvent;

/// A new note or arrow is dimmed while the service has not stored it yet.
constexpr double PENDING_ALPHA = 0.7;
constexpr std::string_view MODERATORS[] = {"owner", "tier1Admin"};

int frameOf(const Value& value) {
    return static_cast<int>(value.toNumber());
}

} // namespace

AnnotationExchange::AnnotationExchange(AnnotatedViewer& viewer, Kind kind) : _viewer(viewer), _kind(kind) {}

// The board's events name no frame, so their handlers take the frame that the viewer shows at that
// moment.
void AnnotationExchange::attach(const Ref<DrawingBoard>& board) {
    board->on(DrawingBoardEvent::CHANGE_NOTE, this, &AnnotationExchange::onChangeNote);
    board->on(DrawingBoardEvent::REMOVE_NOTE, this, &AnnotationExchange::onRemoveNote);
    board->on(DrawingBoardEvent::CHANGE_ARROW, this, &AnnotationExchange::onChangeArrow);
    board->on(DrawingBoardEvent::REMOVE_ARROW, this, &AnnotationExchange::onRemoveArrow);
}

// What came while the record that the viewer was made with was asked is applied first, as it would have been heard.
void AnnotationExchange::start() {
    // A second start returns here. Otherwise the backlog would be applied twice.
    if (std::exchange(_listening, true))
        return;
    for (const AnnotationBacklog::Item& item : AnnotationBacklog::kept())
        std::visit(
            [this](const auto& kept) {
                using Kept = std::decay_t<decltype(kept)>;
                // An item is a note, an arrow or a push, so the last branch has a push, and its
                // name picks the same handler that would have heard it live.
                if constexpr (std::is_same_v<Kept, FrameNote>)
                    onNoteFromOthers(kept);
                else if constexpr (std::is_same_v<Kept, FrameArrow>)
                    onArrowFromOthers(kept);
                else
                    (this->*pushHandler(kept.name))(kept.push);
            },
            item);
    // The backlog and the live subscription share one list of names, so what is kept during a
    // request is also heard after it.
    for (const EventName<Value>& name : AnnotationBacklog::pushes())
        Channel::on(name, this, pushHandler(name));
    Channel::on(Status::NOTIFICATION_FROM, this, &AnnotationExchange::onRelay);
    Channel::on(Status::PLAYBACK_STATUS_CHANGED, this, &AnnotationExchange::onPlaybackStatus);
    // What still waits in the outbox is tried again as soon as the link is back, without waiting
    // for the next tick.
    Channel::on(RTMPService::LINK_RESTORED, this, &AnnotationExchange::flush);
    Messenger::addEventListener(EventType::ADD_NOTE, this, &AnnotationExchange::onNoteFromOthers);
    Messenger::addEventListener(EventType::ADD_ARROW, this, &AnnotationExchange::onArrowFromOthers);
}

// The name must be one of `AnnotationBacklog::pushes()`. The table has an entry for each of them,
// compared by text, and a name added to that list needs an entry here as well.
AnnotationExchange::PushHandler AnnotationExchange::pushHandler(EventName<Value> name) {
    static const std::pair<EventName<Value>, PushHandler> handlers[] = {
        {Status::INCOMING_FRAME_DRAWING, &AnnotationExchange::onIncomingDrawing},
        {Status::INCOMING_FRAME_DRAWING_UNDO, &AnnotationExchange::onIncomingUndo},
        {Status::CHANGE_NOTE, &AnnotationExchange::onPushedNoteChange},
        {Status::REMOVE_NOTE, &AnnotationExchange::onPushedNoteRemoval},
        {Status::CHANGE_ARROW, &AnnotationExchange::onPushedArrowChange},
        {Status::REMOVE_ARROW, &AnnotationExchange::onPushedArrowRemoval}};
    const auto found = std::ranges::find(handlers, name.text, [](const auto& entry) { return entry.first.text; });
    return found->second;
}

// Ends what `start` subscribed to on the channel and the messenger. The board's handlers from
// `attach` stay, and so do requests on their way. A later `start` applies the backlog again.
void AnnotationExchange::stop() {
    _listening = false;
    if (const Ref<RTMPService> service = ServiceManager::rtmpService())
        service->off(this);
    Messenger::removeEventListeners(this);
}

// A call keeps this alive until it is answered, and the answer lands on the viewer, which may have closed meanwhile.
Ref<AnnotatedViewer> AnnotationExchange::keptViewer() const {
    return &_viewer;
}

// False while there is no board, so a caller that got true may use `board()` without another test.
bool AnnotationExchange::isShown(int frame) const {
    return _viewer.board() && frame == _viewer.currentFrame();
}

bool AnnotationExchange::mayModerate() const {
    return std::ranges::find(MODERATORS, _viewer.role()) != std::end(MODERATORS);
}

std::string AnnotationExchange::frameText() const {
    return std::to_string(_viewer.currentFrame());
}

// Every channel message about the media begins so, after the sender's id.
std::vector<Value> AnnotationExchange::head(std::initializer_list<Value> rest) const {
    // The ids go as text. Removing note 5 on frame 2 of file 12 in task 7 sends "7", "12", "5",
    // "2".
    std::vector<Value> arguments{std::to_string(_viewer.taskId())};
    arguments.insert(arguments.end(), rest);
    return arguments;
}

// Callers flush afterwards, which lets `saveFrame` queue several strokes and flush once.
void AnnotationExchange::queue(const std::string& operation, std::vector<Value> arguments) {
    _outbox.queue(operation, std::move(arguments));
}

void AnnotationExchange::flush() {
    _outbox.flush();
}

void AnnotationExchange::consumeNotice() {
    // The flag is cleared as it is read, so it yields one notification, either by this call or as
    // the last value of a note or arrow request.
    if (!std::exchange(_noticeDue, false))
        return;
    amfService().addRequest(AMFServiceMethod::ADD_DRAWING_NOTIFICATION, {}, {}, std::to_string(_viewer.file()->id),
                            frameText());
}

// Replaces the record's strokes of the current frame with those of the board. The board must
// therefore exist and still hold that frame, or one frame's strokes would overwrite another's. A
// frame without strokes loses its entry instead of keeping an empty list.
void AnnotationExchange::storeStrokes() {
    const Ref<DrawingBoard> board = _viewer.board();
    PerFrame<DrawingObject>& drawing = _viewer.file()->drawing;
    if (board->drawing().empty())
        drawing.erase(_viewer.currentFrame());
    else
        drawing[_viewer.currentFrame()] = board->drawing();
}

void AnnotationExchange::frameShown() {
    // The user's strokes that the board has now count as sent. With three of them the index
    // becomes 3, and only a fourth will be queued. Strokes not queued before the frame was left
    // would be counted too, which is why `saveFrame` queues them all.
    if (const Ref<DrawingBoard> board = _viewer.board())
        _lastIndex = board->getDrawingByCreator(UserInfo::userId()).size();
    _viewer.showTransfer(false);
}

// Queues the first of the user's strokes that has not gone out, and returns false when there is
// none. With four strokes and an index of 3 it sends the one at position 3 and raises the index to
// 4, and the next call returns false. It needs a board.
bool AnnotationExchange::queueNextStroke() {
    const Strokes own = _viewer.board()->getDrawingByCreator(UserInfo::userId());
    if (own.size() <= _lastIndex)
        return false;
    const std::string text = DrawingUtils::encode(own[_lastIndex++]);
    queue(RTMPServiceMethod::SEND_FRAME_DRAWING,
          head({std::to_string(_viewer.projectId()), std::to_string(_viewer.file()->id), frameText(), text}));
    dispatchEvent(EventType::SEND_DRAWING);
    consumeNotice();
    return true;
}

// Run at intervals while the user draws: it saves the board, copies it to the record and queues at
// most one stroke, so that a burst of strokes is spread over several ticks.
void AnnotationExchange::tick() {
    const Ref<DrawingBoard> board = _viewer.board();
    if (!board)
        return;
    board->save();
    storeStrokes();
    queueNextStroke();
    // With five own strokes and an index now at 4, one still waits and the sign stays on until a
    // later tick has queued it.
    _viewer.showTransfer(board->getDrawingByCreator(UserInfo::userId()).size() > _lastIndex);
    flush();

    // The laser leaves no stroke in the record. Its position goes straight to the active members,
    // past the outbox, for as long as the pointer is in use.
    if (board->inputType() == DrawTool::LASER && board->nowDrawing()) {
        const std::vector<Id> members = activeMemberIds();
        const Ref<User> user = UserInfo::user();
        if (!members.empty() && user)
            Channel::notifyOthers(RTMPNotifierType::LASER_POSITION, members,
                                  Value::record({{"taskId", _viewer.taskId()},
                                                 {"userName", user->name()},
                                                 {"userColor", user->color()},
                                                 {"x", board->laserPosition.x},
                                                 {"y", board->laserPosition.y}}));
    }
    _viewer.annotationsChanged();
}

void AnnotationExchange::saveFrame() {
    const Ref<DrawingBoard> board = _viewer.board();
    if (!board)
        return;
    // The stroke under the pen is ended first, so that it is saved and sent with the rest.
    board->finishStroke();
    board->save();
    storeStrokes();
    // Each true raises `_lastIndex` by one, so the loop ends once it equals the number of own
    // strokes.
    while (queueNextStroke()) {
    }
    _viewer.showTransfer(false);
    flush();
}

void AnnotationExchange::clearOwn() {
    const Ref<DrawingBoard> board = _viewer.board();
    if (!board)
        return;
    board->clearDrawingByCreator(UserInfo::userId());
    storeStrokes();
    // An index of 0 means that the others have none of the user's strokes on this frame, so there
    // is nothing to tell them. Otherwise the clearing goes as a drawing message with an empty
    // stroke and a final true, and counting starts again.
    if (_lastIndex > 0) {
        _lastIndex = 0;
        queue(RTMPServiceMethod::SEND_FRAME_DRAWING,
              head({std::to_string(_viewer.projectId()), std::to_string(_viewer.file()->id), frameText(), "", true}));
        flush();
    }
    _viewer.annotationsChanged();
}

void AnnotationExchange::undoOwn() {
    const Ref<DrawingBoard> board = _viewer.board();
    if (!board)
        return;
    board->undoDrawingByCreator(UserInfo::userId());
    storeStrokes();
    // The others are told only if the stroke taken back had been queued. With three strokes and an
    // index of 3, two remain, so the undo is sent and the index becomes 2. With four strokes and
    // an index of 3, three remain and nothing is sent.
    if (_lastIndex > board->getDrawingByCreator(UserInfo::userId()).size()) {
        --_lastIndex;
        queue(RTMPServiceMethod::UNDO_FRAME_DRAWING,
              head({std::to_string(_viewer.projectId()), std::to_string(_viewer.file()->id), frameText()}));
        flush();
    }
    _viewer.annotationsChanged();
}

// The user's own note, and a tool without a note, stay as they are. A note without a creator
// counts as someone else's.
void AnnotationExchange::applyRights(NoteTool& tool) const {
    const Ref<Note>& note = tool.note();
    if (!note || (note->creator && note->creator->id == UserInfo::userId()))
        return;
    const bool moderator = mayModerate();
    // A moderator gets an enabled tool for another's note, but it is not editable for him either.
    tool.setEnabled(moderator);
    tool.setEditable(false);
}

void AnnotationExchange::applyRights(ArrowTool& tool) const {
    const Ref<ArrowItemVO>& arrow = tool.arrowItemVO();
    if (!arrow || (arrow->creator && arrow->creator->id == UserInfo::userId()))
        return;
    // Unlike a note, another's arrow is fully editable for a moderator.
    tool.setEditable(mayModerate());
}

// Empty outside a conference, which callers take as a sign that there is nobody to send to.
std::vector<Id> AnnotationExchange::activeMemberIds() {
    std::vector<Id> members;
    if (const Ref<AbstractConference> conference = ConferenceManager::conference())
        for (const Ref<User>& member : conference->activeMembers())
            members.push_back(member->id);
    return members;
}

void AnnotationExchange::sendPlaybackStatus() {
    const Ref<User> user = UserInfo::user();
    const std::vector<Id> members = activeMemberIds();
    if (!user || !user->isConferenceLeader() || members.empty())
        return;
    // The media id is put into a copy, so the viewer's own status is left unchanged. Receivers
    // compare this id in `forThisMedia`.
    Value status = _viewer.playbackStatus().clone();
    status.set("mediaId", _viewer.file()->id);
    Channel::send(RTMPServiceMethod::PLAYBACK_STATUS_CHANGE, {members, status});
}

// Sent by a member who is not the leader. The leader's `onPlaybackStatus` answers it with his
// status and view.
void AnnotationExchange::sendReadyNotice() {
    const Ref<User> user = UserInfo::user();
    const std::vector<Id> members = activeMemberIds();
    if (user && !user->isConferenceLeader() && !members.empty())
        Channel::send(RTMPServiceMethod::PLAYBACK_STATUS_CHANGE, {members, Value::record({{"ready", true}})});
}

// Members follow the leader alone; the leader answers a member who has just loaded the media, from the viewer that
// he shows: the notice names no media, and another version's zoom and place would be taken for this one's.
void AnnotationExchange::onPlaybackStatus(const Value& push) {
    const Value& status = push["data"];
    const Ref<User> user = UserInfo::user();
    // A record with `ready` is a question and not a status, so it ends here for everybody, whether
    // or not this viewer answers.
    if (status.has("ready")) {
        if (user && user->isConferenceLeader() && _viewer.isShown()) {
            sendPlaybackStatus();
            _viewer.reportLeaderView();
        }
        return;
    }
    const Ref<User> leader = ConferenceLeaderActivityManager::conferenceLeader();
    // The sender must be the present leader and the status must be for this media, or another
    // member or another file could move this viewer.
    if (leader && push["from"].toId() == leader->id && forThisMedia(status))
        _viewer.followPlaybackStatus(status);
}

// Notes and arrows of the user

bool AnnotationExchange::keepChange(const void* annotation) {
    // While the request for a new annotation is on its way there is no id to send a change with.
    // The change is only marked here, and the answer's handler sends it. Entries are compared by
    // address, which stays valid because the request's handlers hold the annotation.
    const auto found = std::ranges::find(_awaited, annotation, &Awaited::annotation);
    if (found == _awaited.end())
        return false;
    found->changed = true;
    return true;
}

// Returns whether the annotation changed during the wait. The entry is gone afterwards, so a
// second call for it returns false.
bool AnnotationExchange::stopAwaiting(const void* annotation) {
    const auto found = std::ranges::find(_awaited, annotation, &Awaited::annotation);
    if (found == _awaited.end())
        return false;
    // Read before the erase, which invalidates `found`.
    const bool changed = found->changed;
    _awaited.erase(found);
    return changed;
}

void AnnotationExchange::onChangeNote(const Ref<Note>& note) {
    const Ref<File>& file = _viewer.file();
    const int frame = _viewer.currentFrame();
    // A note with an id is stored already: the channel shows the change to the others, and the
    // gateway stores it.
    if (note->id) {
        queue(RTMPServiceMethod::CHANGE_NOTE,
              head({std::to_string(file->id), std::to_string(note->id), frameText(), note->toObject()}));
        flush();
        // The last value depends on the kind of viewer. For VIDEO it is the notice flag, which is
        // used up here. For IMAGE it is the time of creation, and the flag stays due.
        Value last = note->created;
        if (_kind == Kind::VIDEO)
            last = std::exchange(_noticeDue, false);
        amfService().addRequest(AMFServiceMethod::UPDATE_NOTE, {}, {}, note->id, note->name, note->color,
                                note->fontSize, note->x, note->y, file->id, frame, note->width, note->height, last);
        return;
    }
    // A new note without text is not stored yet. One whose request is still out is not added a
    // second time.
    if (note->name.empty() || keepChange(note.get()))
        return;
    _awaited.push_back({note.get()});
    // The tool is locked and dimmed until the answer comes, and `onNoteFailed` undoes both.
    if (const Ref<NoteTool> tool = _viewer.board()->getNoteTool(note)) {
        tool->setEnabled(false);
        tool->setAlpha(PENDING_ALPHA);
    }
    // For a new note the kinds change places: IMAGE passes the notice flag and VIDEO the time of
    // creation.
    Value last = note->created;
    if (_kind == Kind::IMAGE)
        last = std::exchange(_noticeDue, false);
    // The handlers carry the frame of the request, because the viewer may show another when the
    // answer comes.
    amfService().newRequest(
        {.method = AMFServiceMethod::ADD_NOTE,
         .params = {note->name, note->color, note->fontSize, note->x, note->y, file->id, frame, note->width,
                    note->height, last},
         .onRequestComplete = {this, [this, viewer = keptViewer(), note,
                                      frame](const AMFResult& answer) { onNoteAdded(note, frame, answer); }},
         .onRequestError = {this, [this, viewer = keptViewer(), note, frame] { onNoteFailed(note, frame); }},
         .nonBlocking = true});
}

// Gives the tool back to the user, after a failure and, called from `onNoteAdded`, after a success
// too. A note that failed has no id and is no longer awaited, so its next change asks for it to be
// added again.
void AnnotationExchange::onNoteFailed(const Ref<Note>& note, int frame) {
    stopAwaiting(note.get());
    // With another frame on the board there is no tool of this note to restore.
    if (!isShown(frame))
        return;
    if (const Ref<NoteTool> tool = _viewer.board()->getNoteTool(note)) {
        tool->setEnabled(true);
        tool->setAlpha(1);
    }
}

void AnnotationExchange::onNoteAdded(const Ref<Note>& note, int frame, const AMFResult& answer) {
    // The mark is taken before `onNoteFailed`, which calls `stopAwaiting` itself and would drop
    // it.
    const bool changed = stopAwaiting(note.get());
    onNoteFailed(note, frame);
    // A refused note keeps no id and does not enter the record, just as after a failed request.
    if (!AMFServiceStatus::accepted(answer))
        return;
    note->id = answer.data.toId();
    // The note enters the record only now, under the frame it was made on, which need not be the
    // one shown.
    addOnce(_viewer.file()->notes[frame], note);
    dispatchEvent(ADD_NOTE);
    _viewer.annotationsChanged();
    // The note has its id now, so this call takes the path of an update and sends what changed
    // during the wait. `onChangeNote` uses the current frame, hence the test that it is still the
    // note's.
    if (changed && isShown(frame))
        onChangeNote(note);
}

void AnnotationExchange::onRemoveNote(const Ref<Note>& note) {
    eraseUnder(_viewer.file()->notes, _viewer.currentFrame(), note);
    // A note without an id was never announced to the others, so its removal is a local matter.
    if (note->id) {
        queue(RTMPServiceMethod::REMOVE_NOTE,
              head({std::to_string(_viewer.file()->id), std::to_string(note->id), frameText()}));
        flush();
    }
    _viewer.annotationsChanged();
}

// Follows the path of `onChangeNote`: with an id the change goes to the channel and the gateway,
// and without one the arrow is first added and awaited.
void AnnotationExchange::onChangeArrow(const Ref<ArrowItemVO>& arrow) {
    const Ref<File>& file = _viewer.file();
    const int frame = _viewer.currentFrame();
    if (arrow->id) {
        queue(RTMPServiceMethod::CHANGE_ARROW,
              head({std::to_string(file->id), std::to_string(arrow->id), frameText(), arrow->toObject()}));
        flush();
        // IMAGE stamps the update with the present time, while VIDEO repeats the time of creation.
        const double last = _kind == Kind::IMAGE ? Clock::now() : arrow->created;
        amfService().addRequest(AMFServiceMethod::UPDATE_ARROW, {}, {}, arrow->id, arrow->x1, arrow->y1, arrow->x2,
                                arrow->y2, file->id, frame, last);
        return;
    }
    // There is no test for emptiness as with notes: a new arrow is sent at its first change.
    if (keepChange(arrow.get()))
        return;
    _awaited.push_back({arrow.get()});
    if (const Ref<ArrowTool> tool = _viewer.board()->getArrowTool(arrow)) {
        tool->setEditable(false);
        tool->setAlpha(PENDING_ALPHA);
    }
    // For a new arrow both kinds of viewer pass the notice flag and use it up.
    const bool notice = std::exchange(_noticeDue, false);
    amfService().newRequest(
        {.method = AMFServiceMethod::ADD_ARROW,
         .params = {arrow->x1, arrow->y1, arrow->x2, arrow->y2, file->id, frame, notice},
         .onRequestComplete = {this, [this, viewer = keptViewer(), arrow,
                                      frame](const AMFResult& answer) { onArrowAdded(arrow, frame, answer); }},
         .onRequestError = {this, [this, viewer = keptViewer(), arrow, frame] { onArrowFailed(arrow, frame); }},
         .nonBlocking = true});
}

// Shared by failure and success like `onNoteFailed`: it ends the wait and, if the arrow's frame is
// shown, makes the tool editable and opaque again.
void AnnotationExchange::onArrowFailed(const Ref<ArrowItemVO>& arrow, int frame) {
    stopAwaiting(arrow.get());
    if (!isShown(frame))
        return;
    if (const Ref<ArrowTool> tool = _viewer.board()->getArrowTool(arrow)) {
        tool->setEditable(true);
        tool->setAlpha(1);
    }
}

void AnnotationExchange::onArrowAdded(const Ref<ArrowItemVO>& arrow, int frame, const AMFResult& answer) {
    // Taken first, because `onArrowFailed` below removes the entry and its mark.
    const bool changed = stopAwaiting(arrow.get());
    onArrowFailed(arrow, frame);
    if (!AMFServiceStatus::accepted(answer))
        return;
    arrow->id = answer.data.toId();
    addOnce(_viewer.file()->arrows[frame], arrow);
    dispatchEvent(ADD_ARROW);
    _viewer.annotationsChanged();
    // A change made during the wait goes out as an update under the new id, if the arrow's frame
    // is still the current one.
    if (changed && isShown(frame))
        onChangeArrow(arrow);
}

void AnnotationExchange::onRemoveArrow(const Ref<ArrowItemVO>& arrow) {
    // Without an id the others have not heard of the arrow, and only the record changes.
    if (arrow->id) {
        queue(RTMPServiceMethod::REMOVE_ARROW,
              head({std::to_string(_viewer.file()->id), std::to_string(arrow->id), frameText()}));
        flush();
    }
    eraseUnder(_viewer.file()->arrows, _viewer.currentFrame(), arrow);
    _viewer.annotationsChanged();
}

// What others send

bool AnnotationExchange::forThisMedia(const Value& push) const {
    // This also covers a viewer without a file, so it must be asked before `shownByRecord` and
    // before a handler reads the record.
    return _viewer.file() && push["mediaId"].toId() == _viewer.file()->id;
}

// The media record comes on the gateway and the pushes on the channel, so the push of a change that the record already
// shows may come after it: drawn again, a stroke would show twice, an undo would take one more, and a note or arrow
// would go back to where it was before the record. Removals are applied wherever they come, as the additions that
// they undo carry no number.
bool AnnotationExchange::shownByRecord(const Value& push) const {
    const Id change = push["change"].toId();
    // With a record at change 40, a push numbered 38 or 40 is skipped and 41 is applied. A push
    // without a number gives 0 and is applied, as nothing tells its age.
    return change != 0 && change <= _viewer.file()->change;
}

void AnnotationExchange::onIncomingDrawing(const Value& push) {
    if (!forThisMedia(push) || shownByRecord(push))
        return;
    const int frame = frameOf(push["frameId"]);
    const Id from = push["from"].toId();
    PerFrame<DrawingObject>& drawing = _viewer.file()->drawing;
    if (push["clear"].truthy()) {
        // On the shown frame the board is changed and then copied to the record, so that the two
        // agree. For another frame only the record is edited, and the board will get it when that
        // frame is shown.
        if (isShown(frame)) {
            _viewer.board()->clearDrawingByCreator(from);
            storeStrokes();
        } else if (const auto found = drawing.find(frame); found != drawing.end()) {
            std::erase_if(found->second, [from](const auto& stroke) { return stroke->creatorId == from; });
            // As in `storeStrokes`, no frame keeps an empty list.
            if (found->second.empty())
                drawing.erase(found);
        }
        return _viewer.annotationsChanged();
    }
    const Ref<DrawingObject> stroke = DrawingUtils::decode(push["data"].text());
    // A stroke that cannot be decoded is dropped, and neither board nor record changes.
    if (!stroke)
        return;
    if (isShown(frame)) {
        _viewer.board()->drawCurves({stroke});
        storeStrokes();
    } else {
        // The index creates the list when this is the first stroke of that frame.
        drawing[frame].push_back(stroke);
    }
    _viewer.annotationsChanged();
}

void AnnotationExchange::onIncomingUndo(const Value& push) {
    if (!forThisMedia(push) || shownByRecord(push))
        return;
    const int frame = frameOf(push["frameId"]);
    const Id from = push["from"].toId();
    if (isShown(frame)) {
        _viewer.board()->undoDrawingByCreator(from);
        storeStrokes();
        return _viewer.annotationsChanged();
    }
    PerFrame<DrawingObject>& drawing = _viewer.file()->drawing;
    const auto found = drawing.find(frame);
    if (found == drawing.end())
        return;
    Strokes& strokes = found->second;
    // Searches from the end, so it finds the sender's latest stroke even if others drew after it.
    // With strokes by users 1, 2, 1, 2, an undo from user 1 takes the third.
    const auto last = std::ranges::find_if(strokes.rbegin(), strokes.rend(),
                                           [from](const auto& stroke) { return stroke->creatorId == from; });
    // `base()` of a reverse iterator points one element further on, so the iterator is advanced
    // once first. For the stroke at position 2, `last.base()` is position 3 and
    // `std::next(last).base()` is position 2.
    if (last != strokes.rend())
        strokes.erase(std::next(last).base());
    if (strokes.empty())
        drawing.erase(found);
    _viewer.annotationsChanged();
}

void AnnotationExchange::onPushedNoteChange(const Value& push) {
    if (!forThisMedia(push) || shownByRecord(push))
        return;
    const int frame = frameOf(push["frame"]);
    const Value& object = push["object"];
    const Ref<Note> note = findUnder(_viewer.file()->notes, frame, object["id"].toId());
    // A change of a note that the record does not have is ignored, as it does not carry a note to
    // add.
    if (!note)
        return;
    // A number that the push lacks leaves the note's value as it is. The text has no such fallback
    // and is taken as sent, so a note can be emptied.
    note->x = object["x"].numberOr(note->x);
    note->y = object["y"].numberOr(note->y);
    note->color = toUint(object["color"].numberOr(note->color));
    note->name = object["name"].text();
    note->width = object["width"].numberOr(note->width);
    note->height = object["height"].numberOr(note->height);
    // The record holds the same note object for any frame, so only the shown one needs its tool
    // redrawn.
    if (isShown(frame))
        _viewer.board()->refreshNote(note);
}

void AnnotationExchange::onPushedNoteRemoval(const Value& push) {
    if (!forThisMedia(push))
        return;
    const int frame = frameOf(push["frame"]);
    const Ref<Note> note = findUnder(_viewer.file()->notes, frame, push["noteId"].toId());
    // A removal that comes twice, or for a note the record never had, ends here.
    if (!note)
        return;
    // The local reference keeps the note alive after the erase, for the board to find its tool by.
    eraseUnder(_viewer.file()->notes, frame, note);
    if (isShown(frame))
        _viewer.board()->removeNote(note);
    _viewer.annotationsChanged();
}

void AnnotationExchange::onPushedArrowChange(const Value& push) {
    const Value& object = push["object"];
    // The fields are read from `object`, so a push without a record there is passed over.
    if (!forThisMedia(push) || !object.isRecord() || shownByRecord(push))
        return;
    const int frame = frameOf(push["frame"]);
    const Ref<ArrowItemVO> arrow = findUnder(_viewer.file()->arrows, frame, object["id"].toId());
    if (!arrow)
        return;
    // Each pair joins a coordinate of the arrow to its key in the push, and a missing key keeps
    // the present coordinate.
    for (auto [field, key] : {std::pair{&ArrowItemVO::x1, "x1"}, std::pair{&ArrowItemVO::y1, "y1"},
                              std::pair{&ArrowItemVO::x2, "x2"}, std::pair{&ArrowItemVO::y2, "y2"}})
        (*arrow).*field = object[key].numberOr((*arrow).*field);
    // The creator is replaced by a bare user with the same id and the new colour, so the `User`
    // object held until now is not altered. The id must stay, as `applyRights` compares it.
    if (arrow->creator && object.has("color"))
        arrow->creator = User::bare(arrow->creator->id, toUint(object["color"].toNumber()));
    // The arrow may have no tool even on the shown frame, and then the record alone has changed.
    if (isShown(frame))
        if (const Ref<ArrowTool> tool = _viewer.board()->getArrowTool(arrow))
            tool->update();
}

void AnnotationExchange::onPushedArrowRemoval(const Value& push) {
    if (!forThisMedia(push))
        return;
    const int frame = frameOf(push["frame"]);
    const Ref<ArrowItemVO> arrow = findUnder(_viewer.file()->arrows, frame, push["arrowId"].toId());
    // As with notes, an unknown or repeated removal does nothing.
    if (!arrow)
        return;
    // The record goes first and the board after it, with the local reference holding the arrow
    // between the two.
    eraseUnder(_viewer.file()->arrows, frame, arrow);
    if (isShown(frame))
        _viewer.board()->removeArrow(arrow);
    _viewer.annotationsChanged();
}

// Only a member of the present conference points at the file, under his own name and colour.
void AnnotationExchange::onRelay(const Value& relay) {
    const RTMPRelayMessage message(relay);
    const Ref<AbstractConference> conference = ConferenceManager::conference();
    const Ref<DrawingBoard> board = _viewer.board();
    // Relays carry other kinds of message too, so the type is tested along with the rest. The
    // pointer is matched by task and not by media id.
    if (message.type != RTMPNotifierType::LASER_POSITION || !conference || !board ||
        message.data["taskId"].toId() != _viewer.taskId())
        return;
    // The sender is looked up among the members, and one who has left the conference is ignored.
    const Ref<User> member = conference->member(message.from);
    if (!member)
        return;
    board->addLaser(message.data["x"].toNumber(), message.data["y"].toNumber(), member->name(), member->color());
}

void AnnotationExchange::onNoteFromOthers(const FrameNote& added) {
    if (!_viewer.file() || added.mediaId != _viewer.file()->id || !added.note)
        return;
    std::vector<Ref<Note>>& notes = _viewer.file()->notes[added.frame];
    // The same note can come by more than one way, from the record, the backlog or the messenger.
    // Its id lets it in once per frame.
    if (std::ranges::any_of(notes, [&](const auto& note) { return note->id == added.note->id; }))
        return;
    notes.push_back(added.note);
    if (isShown(added.frame)) {
        // The tool comes first, since the rights are set on it. It is closed, so that a note from
        // someone else does not stand open on the board.
        const Ref<NoteTool> tool = _viewer.board()->addNote(added.note);
        tool->close(false);
        applyRights(*tool);
    }
    _viewer.annotationsChanged();
}

void AnnotationExchange::onArrowFromOthers(const FrameArrow& added) {
    if (!_viewer.file() || added.mediaId != _viewer.file()->id || !added.arrow)
        return;
    std::vector<Ref<ArrowItemVO>>& arrows = _viewer.file()->arrows[added.frame];
    // An arrow that the record already has under this id is not added or drawn again.
    if (std::ranges::any_of(arrows, [&](const auto& arrow) { return arrow->id == added.arrow->id; }))
        return;
    arrows.push_back(added.arrow);
    // The rights are applied as soon as the tool exists, so another's arrow is editable only for a
    // moderator. On a frame not shown the arrow just waits in the record.
    if (isShown(added.frame))
        applyRights(*_viewer.board()->addArrow(added.arrow));
    _viewer.annotationsChanged();
}

} // namespace qb
