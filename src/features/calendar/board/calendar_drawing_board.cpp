#include "features/calendar/board/calendar_drawing_board.h"

#include "base/lists.h"
#include "base/messenger.h"
#include "base/timer.h"
#include "connections/amf_result.h"
#include "connections/amf_service.h"
#include "connections/amf_service_method.h"
#include "connections/amf_service_status.h"
#include "connections/channel.h"
#include "features/calendar/board/calendar_period_key.h"
#include "features/calendar/calendar_data_manager.h"
#include "features/conference/abstract_conference.h"
#include "features/conference/conference_manager.h"
#include "features/viewers/drawing_board_event.h"
#include "model/data_base.h"
#include "model/events/event_type.h"
#include "model/events/service_status_event.h"
#include "model/media/arrow_item_vo.h"
#include "model/media/drawing_object.h"
#include "model/media/drawing_utils.h"
#include "model/media/note.h"
#include "model/users/user.h"
#include "model/users/user_info.h"
#include "platform/input/mouse_event.h"

#include <algorithm>

namespace qb {
namespace {

using Status = ServiceStatusEvent;

constexpr const char* MEDIA_TYPE = "calendar";
/// A new note or arrow is dimmed while the service has not stored it yet.
constexpr double PENDING_ALPHA = 0.7;

template <class T> bool holds(const std::vector<Ref<T>>& list, const Ref<T>& item) {
    return std::ranges::find(list, item) != list.end();
}

std::string idText(Id id) {
    return std::to_string(id);
}

} // namespace

CalendarDrawingBoard::CalendarDrawingBoard() : DrawingBoard(WIDTH, HEIGHT, 0, 0) {}

void CalendarDrawingBoard::build() {
    DrawingBoard::build();
    _tick = Timer::every(TICK_MS, {this, &CalendarDrawingBoard::tick});
    listen();
}

void CalendarDrawingBoard::listen() {
    on(DrawingBoardEvent::CHANGE_NOTE, this, &CalendarDrawingBoard::onChangeNote);
    on(DrawingBoardEvent::REMOVE_NOTE, this, &CalendarDrawingBoard::onRemoveNote);
    on(DrawingBoardEvent::CHANGE_ARROW, this, &CalendarDrawingBoard::onChangeArrow);
    on(DrawingBoardEvent::REMOVE_ARROW, this, &CalendarDrawingBoard::onRemoveArrow);
    Messenger::addEventListener(EventType::ADD_CALENDAR_NOTE, this, &CalendarDrawingBoard::onNoteAdded);
    Messenger::addEventListener(EventType::CHANGE_CALENDAR_NOTE, this, &CalendarDrawingBoard::onNoteChanged);
    Messenger::addEventListener(EventType::REMOVE_CALENDAR_NOTE, this, &CalendarDrawingBoard::onNoteRemoved);
    Messenger::addEventListener(EventType::ADD_CALENDAR_ARROW, this, &CalendarDrawingBoard::onArrowAdded);
    Messenger::addEventListener(EventType::CHANGE_CALENDAR_ARROW, this, &CalendarDrawingBoard::onArrowChanged);
    Messenger::addEventListener(EventType::REMOVE_CALENDAR_ARROW, this, &CalendarDrawingBoard::onArrowRemoved);
    Channel::on(Status::INCOMING_FRAME_DRAWING, this, &CalendarDrawingBoard::onIncomingDrawing);
    Channel::on(Status::INCOMING_FRAME_DRAWING_UNDO, this, &CalendarDrawingBoard::onIncomingUndo);
    Channel::on(Status::NOTIFICATION_FROM, this, &CalendarDrawingBoard::onRelay);
    Channel::on(RTMPService::LINK_RESTORED, this, &CalendarDrawingBoard::flush);
}

void CalendarDrawingBoard::remove() {
    _tick->stop();
    Messenger::removeEventListeners(this);
    if (const Ref<RTMPService> service = ServiceManager::rtmpService())
        service->off(this);
    DrawingBoard::remove();
}

// Changing periods

template <class Change> void CalendarDrawingBoard::turn(Change change) {
    saveDrawings();
    clear();
    change();
    load();
}

void CalendarDrawingBoard::setCurrentTask(Id record) {
    turn([&] { _record = record; });
}

void CalendarDrawingBoard::setCalendarType(CalendarType type) {
    turn([&] { _type = type; });
}

void CalendarDrawingBoard::setCalendarDate(double date) {
    turn([&] { _date = date; });
}

std::string CalendarDrawingBoard::periodKey() const {
    return CalendarPeriodKey::of(_type, _date);
}

CalendarAnnotations* CalendarDrawingBoard::stored() const {
    return _record ? CalendarDataManager::annotations(_record) : nullptr;
}

bool CalendarDrawingBoard::shows(Id record, const std::string& key) const {
    return _record && record == _record && key == periodKey();
}

void CalendarDrawingBoard::load() {
    _lastDrawingIndex = 0;
    CalendarAnnotations* drawn = stored();
    if (!drawn)
        return;
    const std::string key = periodKey();
    if (const auto strokes = drawn->drawings.find(key); strokes != drawn->drawings.end()) {
        drawCurves(strokes->second);
        _lastDrawingIndex = getDrawingByCreator(UserInfo::userId()).size();
    }
    if (const auto arrows = drawn->arrows.find(key); arrows != drawn->arrows.end())
        for (const Ref<ArrowItemVO>& arrow : arrows->second)
            showArrow(arrow);
    if (const auto notes = drawn->notes.find(key); notes != drawn->notes.end())
        for (const Ref<Note>& note : notes->second)
            showNote(note);
}

void CalendarDrawingBoard::showNote(const Ref<Note>& note) {
    addNote(note);
    closeNote(note);
    setNoteAccess(note, _mayAnnotate);
}

void CalendarDrawingBoard::showArrow(const Ref<ArrowItemVO>& arrow) {
    addArrow(arrow);
    setArrowAccess(arrow, _mayAnnotate);
}

void CalendarDrawingBoard::setMayAnnotate(bool may) {
    _mayAnnotate = may;
    CalendarAnnotations* drawn = stored();
    if (!drawn)
        return;
    for (const Ref<Note>& note : std::vector(drawn->notes[periodKey()]))
        setNoteAccess(note, may);
    for (const Ref<ArrowItemVO>& arrow : std::vector(drawn->arrows[periodKey()]))
        setArrowAccess(arrow, may);
}

void CalendarDrawingBoard::storeStrokes() {
    CalendarAnnotations* drawn = stored();
    if (!drawn)
        return;
    if (drawing().empty())
        drawn->drawings.erase(periodKey());
    else
        drawn->drawings[periodKey()] = drawing();
}

void CalendarDrawingBoard::saveDrawings() {
    stop();
    save();
    if (!stored())
        return;
    while (sendNextStroke()) {
    }
    storeStrokes();
}

void CalendarDrawingBoard::setEnabled(bool enabled) {
    if (enabled == _enabled)
        return;
    stop();
    _enabled = enabled;
    if (enabled)
        scalableCont->on(MouseEvent::MOUSE_DOWN, this, &CalendarDrawingBoard::downHandler);
    else
        scalableCont->off(MouseEvent::MOUSE_DOWN, this, &CalendarDrawingBoard::downHandler);
    scalableCont->setMouseEnabled(enabled);
    setMouseEnabled(enabled);
}

// Own strokes

std::vector<Value> CalendarDrawingBoard::head(std::initializer_list<Value> rest) const {
    std::vector<Value> arguments{"0", "0", idText(_record), periodKey()};
    arguments.insert(arguments.end(), rest);
    return arguments;
}

void CalendarDrawingBoard::send(const std::string& operation, std::vector<Value> arguments) {
    _outbox.queue(operation, std::move(arguments));
    flush();
}

void CalendarDrawingBoard::flush() {
    _outbox.flush();
}

bool CalendarDrawingBoard::sendNextStroke() {
    const Strokes own = getDrawingByCreator(UserInfo::userId());
    if (own.size() <= _lastDrawingIndex)
        return false;
    const std::string text = DrawingUtils::encode(own[_lastDrawingIndex++]);
    send(RTMPServiceMethod::SEND_FRAME_DRAWING, head({text, 0, MEDIA_TYPE}));
    return true;
}

void CalendarDrawingBoard::tick() {
    save();
    if (!stored())
        return;
    storeStrokes();
    sendNextStroke();
    sendLaser();
}

void CalendarDrawingBoard::sendLaser() {
    const Ref<AbstractConference> conference = ConferenceManager::conference();
    const Ref<User> user = UserInfo::user();
    if (inputType() != DrawTool::LASER || !nowDrawing() || !conference || !user)
        return;
    std::vector<Id> members;
    for (const Ref<User>& member : conference->activeMembers())
        if (member && member->id)
            members.push_back(member->id);
    if (members.empty())
        return;
    Channel::notifyOthers(RTMPNotifierType::LASER_POSITION, members,
                          Value::record({{"taskId", _record},
                                         {"userName", user->name()},
                                         {"userColor", user->color()},
                                         {"x", laserPosition.x},
                                         {"y", laserPosition.y},
                                         {"type", MEDIA_TYPE}}));
}

void CalendarDrawingBoard::clearClickHandler() {
    clearDrawingByCreator(UserInfo::userId());
    if (!stored() || _lastDrawingIndex == 0)
        return;
    _lastDrawingIndex = 0;
    send(RTMPServiceMethod::SEND_FRAME_DRAWING, head({"", true, MEDIA_TYPE}));
}

void CalendarDrawingBoard::clearDrawingByCreator(Id creator) {
    DrawingBoard::clearDrawingByCreator(creator);
    storeStrokes();
}

void CalendarDrawingBoard::undoDrawingByCreator(Id creator) {
    DrawingBoard::undoDrawingByCreator(creator);
    storeStrokes();
    if (creator != UserInfo::userId() || !stored())
        return;
    if (_lastDrawingIndex > getDrawingByCreator(creator).size()) {
        --_lastDrawingIndex;
        send(RTMPServiceMethod::UNDO_FRAME_DRAWING, head({MEDIA_TYPE}));
    }
}

// Own notes and arrows

void CalendarDrawingBoard::onChangeNote(const Ref<Note>& note) {
    if (!stored())
        return;
    if (note->id)
        return send(RTMPServiceMethod::CHANGE_NOTE,
                    {"0", idText(_record), idText(note->id), periodKey(), note->toObject(), MEDIA_TYPE});
    if (note->name.empty() || holds(_pendingNotes, note))
        return;
    _pendingNotes.push_back(note);
    setNoteAccess(note, false, PENDING_ALPHA);
    const Period asked = period();
    amfService().newRequest(
        {.method = AMFServiceMethod::CALENDAR_ADD_NOTE,
         .params = {_record, note->name, note->color, note->fontSize, note->x, note->y, asked.key, note->width,
                    note->height, note->created},
         .onRequestComplete = {this,
                               [this, note, asked](const AMFResult& answer) { onNoteAnswer(note, asked, answer); }},
         .onRequestError = {this, [this, note, asked] { onNoteFailed(note, asked); }},
         .nonBlocking = true});
}

void CalendarDrawingBoard::onNoteFailed(const Ref<Note>& note, const Period& asked) {
    std::erase(_pendingNotes, note);
    if (shows(asked.record, asked.key))
        setNoteAccess(note, true);
}

void CalendarDrawingBoard::onNoteAnswer(const Ref<Note>& note, const Period& asked, const AMFResult& answer) {
    onNoteFailed(note, asked);
    if (!answer.ok())
        return void(AMFServiceStatus::showStatus(answer.statusCode, answer.statusMessage));
    note->id = answer.data.toId();
    if (CalendarAnnotations* drawn = CalendarDataManager::annotations(asked.record))
        addOnce(drawn->notes[asked.key], note);
}

void CalendarDrawingBoard::onRemoveNote(const Ref<Note>& note) {
    CalendarAnnotations* drawn = stored();
    if (!drawn)
        return;
    eraseUnder(drawn->notes, periodKey(), note);
    if (note->id)
        send(RTMPServiceMethod::REMOVE_NOTE, {"0", idText(_record), idText(note->id), periodKey(), MEDIA_TYPE});
}

void CalendarDrawingBoard::onChangeArrow(const Ref<ArrowItemVO>& arrow) {
    if (!stored())
        return;
    if (arrow->id)
        return send(RTMPServiceMethod::CHANGE_ARROW,
                    {"0", idText(_record), idText(arrow->id), periodKey(), arrow->toObject(), MEDIA_TYPE});
    if (holds(_pendingArrows, arrow))
        return;
    _pendingArrows.push_back(arrow);
    setArrowAccess(arrow, false, PENDING_ALPHA);
    const Period asked = period();
    amfService().newRequest(
        {.method = AMFServiceMethod::CALENDAR_ADD_ARROW,
         .params = {arrow->x1, arrow->y1, arrow->x2, arrow->y2, _record, asked.key, arrow->created},
         .onRequestComplete = {this,
                               [this, arrow, asked](const AMFResult& answer) { onArrowAnswer(arrow, asked, answer); }},
         .onRequestError = {this, [this, arrow, asked] { onArrowFailed(arrow, asked); }},
         .nonBlocking = true});
}

void CalendarDrawingBoard::onArrowFailed(const Ref<ArrowItemVO>& arrow, const Period& asked) {
    std::erase(_pendingArrows, arrow);
    if (shows(asked.record, asked.key))
        setArrowAccess(arrow, true);
}

void CalendarDrawingBoard::onArrowAnswer(const Ref<ArrowItemVO>& arrow, const Period& asked, const AMFResult& answer) {
    onArrowFailed(arrow, asked);
    if (!answer.ok())
        return void(AMFServiceStatus::showStatus(answer.statusCode, answer.statusMessage));
    arrow->id = answer.data.toId();
    if (CalendarAnnotations* drawn = CalendarDataManager::annotations(asked.record))
        addOnce(drawn->arrows[asked.key], arrow);
}

void CalendarDrawingBoard::onRemoveArrow(const Ref<ArrowItemVO>& arrow) {
    CalendarAnnotations* drawn = stored();
    if (!drawn)
        return;
    if (arrow->id)
        send(RTMPServiceMethod::REMOVE_ARROW, {"0", idText(_record), idText(arrow->id), periodKey(), MEDIA_TYPE});
    eraseUnder(drawn->arrows, periodKey(), arrow);
}

// What others send

bool CalendarDrawingBoard::forThisPeriod(const Value& push) const {
    return stored() && push["media_type"].text() == MEDIA_TYPE && push["from"].toId() != UserInfo::userId() &&
           shows(push["mediaId"].toId(), push["frameId"].text());
}

void CalendarDrawingBoard::onIncomingDrawing(const Value& push) {
    if (!forThisPeriod(push))
        return;
    if (push["clear"].truthy())
        return DrawingBoard::clearDrawingByCreator(push["from"].toId());
    if (const Ref<DrawingObject> stroke = DrawingUtils::decode(push["data"].text()))
        drawCurves({stroke});
}

void CalendarDrawingBoard::onIncomingUndo(const Value& push) {
    if (forThisPeriod(push))
        DrawingBoard::undoDrawingByCreator(push["from"].toId());
}

// Only the stamped sender points, under the name and colour that this client knows him by.
void CalendarDrawingBoard::onRelay(const Value& relay) {
    const RTMPRelayMessage message(relay);
    if (message.type != RTMPNotifierType::LASER_POSITION || !stored() || message.data["type"].text() != MEDIA_TYPE ||
        message.data["taskId"].toId() != _record)
        return;
    if (const Ref<User> sender = DataBase::getUser(message.from))
        addLaser(message.data["x"].toNumber(), message.data["y"].toNumber(), sender->name(), sender->color());
}

void CalendarDrawingBoard::onNoteAdded(const CalendarNote& added) {
    if (added.note && shows(added.mediaId, added.frame_str) && !getNoteTool(added.note))
        showNote(added.note);
}

void CalendarDrawingBoard::onNoteChanged(const CalendarNote& changed) {
    if (changed.note && shows(changed.mediaId, changed.frame_str))
        refreshNote(changed.note);
}

void CalendarDrawingBoard::onNoteRemoved(const CalendarNote& removed) {
    if (removed.note && shows(removed.mediaId, removed.frame_str))
        removeNote(removed.note);
}

void CalendarDrawingBoard::onArrowAdded(const CalendarArrow& added) {
    if (added.arrow && shows(added.mediaId, added.frame_str) && !getArrowTool(added.arrow))
        showArrow(added.arrow);
}

void CalendarDrawingBoard::onArrowChanged(const CalendarArrow& changed) {
    if (changed.arrow && shows(changed.mediaId, changed.frame_str))
        refreshArrow(changed.arrow);
}

void CalendarDrawingBoard::onArrowRemoved(const CalendarArrow& removed) {
    if (removed.arrow && shows(removed.mediaId, removed.frame_str))
        removeArrow(removed.arrow);
}

} // namespace qb
