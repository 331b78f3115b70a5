#include "features/blackboard/blackboard.h"

#include "base/lists.h"
#include "base/text.h"
#include "base/timer.h"
#include "connections/amf_result.h"
#include "connections/amf_service.h"
#include "connections/amf_service_method.h"
#include "connections/amf_service_status.h"
#include "connections/channel.h"
#include "features/blackboard/blackboard_partners.h"
#include "features/conference/abstract_conference.h"
#include "features/viewers/drawing_board.h"
#include "model/events/contact_list_event.h"
#include "model/media/drawing_object.h"
#include "model/media/drawing_utils.h"
#include "model/users/user.h"
#include "model/users/user_info.h"
#include "ui/controls/button.h"
#include "ui/core/app_colors.h"
#include "ui/core/app_font_names.h"
#include "ui/core/h_box.h"
#include "ui/core/text_field.h"
#include "wire/board_lines.h"

#include <algorithm>
#include <set>

namespace qb {
namespace {

using Status = ServiceStatusEvent;

constexpr double TICK_MS = 500;
constexpr double CAPTION_PLACE = 20;
constexpr double CAPTION_SIZE = 14;
constexpr double BUTTON_SIDE = 50;
constexpr double BUTTON_GAP = 5;
constexpr double SHAPE = 4.0 / 3.0;

/// A conference's board is that of the conversation that the service keeps for its members, once it has named it.
Id boardOf(const AbstractConference& conference) {
    return conference.conversationId() ? conference.conversationId() : conference.id();
}

bool takeOne(std::multiset<std::string>& texts, const std::string& text) {
    const auto found = texts.find(text);
    if (found == texts.end())
        return false;
    texts.erase(found);
    return true;
}

void eraseOne(std::vector<std::string>& texts, const std::string& text) {
    if (const auto found = std::ranges::find(texts, text); found != texts.end())
        texts.erase(found);
}

std::string names(const Users& members) {
    std::vector<std::string> all;
    for (const Ref<User>& member : members)
        all.push_back(member->name());
    return join(all, ", ");
}

} // namespace

Blackboard::Blackboard(Ref<BlackboardPartners> partners) : _partners(std::move(partners)) {}

void Blackboard::build() {
    _board = add<DrawingBoard>();
    _board->setName("board");
    _board->setEnabled(false);
    _caption = add<TextField>(AppFontNames::FREESET, CAPTION_SIZE, AppColors::TEXT, true);
    _caption->setPosition(CAPTION_PLACE, CAPTION_PLACE);
    _clear = make<Button>("Clear");
    _undo = make<Button>("Undo");
    for (const auto& button : {_clear, _undo})
        button->setFixedSize(BUTTON_SIDE, BUTTON_SIDE);
    // The buttons stand in the top right corner of the board, which moves with the window's shape.
    _buttons = add<HBox>();
    _buttons->setGap(BUTTON_GAP);
    _buttons->setElements({_clear, _undo});
    const Size row = _buttons->preferredSize();
    _buttons->setSize(row.width, row.height);
    _clear->on(MouseEvent::CLICK, this, &Blackboard::clearOwn);
    _undo->on(MouseEvent::CLICK, this, &Blackboard::undoOwn);
    if (_partners) {
        _partners->on(ContactListEvent::CHANGE_SELECTED_USER, this, [this] { onPartnerChange(_partners->user(), {}); });
        _partners->on(ContactListEvent::CHANGE_SELECTED_CONFERENCE, this,
                      [this] { onPartnerChange({}, _partners->conference()); });
    }
    _timer = make<Timer>(TICK_MS);
    _timer->on(TimerEvent::TIMER, this, &Blackboard::sendTick);
    Channel::on(RTMPService::LINK_RESTORED, this, &Blackboard::flush);
}

void Blackboard::draw() {
    const bool wide = _width / std::max(_height, 1.0) > SHAPE;
    const double boardWidth = wide ? std::trunc(_height * SHAPE) : _width;
    const double boardHeight = wide ? _height : std::trunc(_width / SHAPE);
    _board->setSize(boardWidth, boardHeight);
    _board->setPosition(std::trunc((_width - boardWidth) / 2), std::trunc((_height - boardHeight) / 2));
    _buttons->setPosition(_board->x() + boardWidth - BUTTON_GAP - _buttons->width(), _board->y() + BUTTON_GAP);
}

bool Blackboard::hasPartner() const {
    return _user || _conf;
}

Id Blackboard::conferenceId() const {
    return _conf ? _confBoard : 0;
}

// A member who has not heard yet where the board is kept still draws under the conference's first id, or under the
// conversation that the call was before it grew; the service keeps that on the board that has taken it over, and
// names that board.
bool Blackboard::isOfConference(const Value& push) const {
    const Id conference = push["conf"].toId();
    return _conf && (conference == _confBoard || conference == _conf->id() || isOfBoardShown(push));
}

std::size_t Blackboard::ownStrokes() const {
    return _board->getDrawingByCreator(UserInfo::userId()).size();
}

void Blackboard::activate() {
    if (_active)
        return;
    TabContent::activate();
    prepareBoard();
    _timer->start();
    listenToPushes(true);
    flush();
}

void Blackboard::deactivate() {
    if (!_active)
        return;
    _timer->stop();
    leaveBoard();
    TabContent::deactivate();
    _board->setEnabled(false);
    _gettingHistory = false;
    _held.clear();
    listenToPushes(false);
}

void Blackboard::close() {
    deactivate();
    if (_partners)
        _partners->off(this);
    if (_conf)
        _conf->off(this);
    Channel::off(RTMPService::LINK_RESTORED, this);
}

void Blackboard::listenToPushes(bool listen) {
    if (!listen) {
        for (const auto& push :
             {Status::INCOMING_BLACKBOARD_DRAWING, Status::INCOMING_BLACKBOARD_DRAWING_CONF,
              Status::INCOMING_BLACKBOARD_DRAWING_UNDO, Status::INCOMING_BLACKBOARD_DRAWING_CONF_UNDO})
            Channel::off(push, this);
        return;
    }
    Channel::on(Status::INCOMING_BLACKBOARD_DRAWING, this, &Blackboard::onDrawing);
    Channel::on(Status::INCOMING_BLACKBOARD_DRAWING_CONF, this, &Blackboard::onConferenceDrawing);
    Channel::on(Status::INCOMING_BLACKBOARD_DRAWING_UNDO, this, &Blackboard::onUndo);
    Channel::on(Status::INCOMING_BLACKBOARD_DRAWING_CONF_UNDO, this, &Blackboard::onConferenceUndo);
}

void Blackboard::prepareBoard() {
    _board->setEnabled(hasPartner());
    _historyChange = 0;
    _historyBoard.clear();
    if (_conf && _conf->activeMembers().empty()) {
        if (!_heldFrom)
            _heldFrom = _outbox.size();
        _gettingHistory = false;
        return;
    }
    _gettingHistory = true;
    _held.clear();
    const Value asked = _boardTurn;
    if (_user)
        amfService().addRequestWithCompleteParams(AMFServiceMethod::GET_BLACKBOARD_USER_HISTORY,
                                                  {this, &Blackboard::onHistory}, {this, &Blackboard::onHistoryFailed},
                                                  asked, _user->id);
    else if (_conf)
        amfService().addRequestWithCompleteParams(AMFServiceMethod::GET_BLACKBOARD_CONFERENCE_HISTORY,
                                                  {this, &Blackboard::onHistory}, {this, &Blackboard::onHistoryFailed},
                                                  asked, conferenceId());
    else
        _gettingHistory = false;
}

void Blackboard::onMemberJoined() {
    writeCaption();
    if (_heldFrom && _active && !_gettingHistory)
        prepareBoard();
}

// The answer for an earlier board ends no wait: the history of the board shown is still to come, and the pushes
// held for it wait on.
void Blackboard::onHistory(const AMFResult& answer, const Value& asked) {
    if (!answer.ok())
        AMFServiceStatus::showStatus(answer.statusCode, answer.statusMessage);
    if (asked.toNumber() != _boardTurn)
        return;
    if (answer.ok() && answer.data.isList()) {
        drawHistory(answer.data);
        _historyChange = answer.whole["change"].toId();
        _historyBoard = answer.whole["board"].text();
    }
    endWait();
}

void Blackboard::onHistoryFailed(const Value&, const Value& asked) {
    if (asked.toNumber() == _boardTurn)
        endWait();
}

// What the history does not show of the strokes sent to the board before is still on its way on the channel, and the
// service keeps it on this board when it comes: it stays on the screen, as sent, unless it has been taken back since.
// What the history still shows of the strokes taken back by an undo on its way goes. A clear on its way shows by the
// strokes that it took back that the history still holds: when it comes, it takes every own stroke of the board, but
// not those sent after it. One that has come took only those of the board before.
// The own strokes drawn while the history loaded go on top of it. Those handed over while the call had nobody in it
// wait to leave, and count as sent; the others leave after the strokes carried from the board before, drawn earlier.
void Blackboard::drawHistory(const Value& texts) {
    carryUnsent();
    const Strokes handedOver = _board->getDrawingByCreator(UserInfo::userId());
    _board->clearDrawingByCreator(UserInfo::userId());
    std::multiset<std::string> undone = _changes.undone;
    const bool clearOnItsWay =
        std::ranges::any_of(texts.items(), [&](const Value& item) { return _changes.cleared.contains(item.text()); });
    std::multiset<std::string> held;
    Strokes history;
    for (const Value& item : texts.items()) {
        const std::string text = item.text();
        if (isAnnotationLine(text))
            continue;
        Ref<DrawingObject> stroke = DrawingUtils::decode(text);
        if (!stroke)
            continue;
        const bool takenBack = stroke->creatorId == UserInfo::userId() &&
                               ((clearOnItsWay && !qb::contains(_changes.sent, text)) || takeOne(undone, text));
        if (takenBack)
            continue;
        history.push_back(std::move(stroke));
        held.insert(text);
    }
    for (const std::string& sent : std::exchange(_sentBefore, {}))
        if (!takeOne(held, sent) && qb::contains(_changes.sent, sent))
            if (Ref<DrawingObject> stroke = DrawingUtils::decode(sent))
                history.push_back(std::move(stroke));
    _board->drawCurves(history);
    _board->drawCurves(handedOver);
    _lastIndex = ownStrokes();
}

// The history is drawn first, and the pushes that waited for it follow in the order in which they came. The own
// strokes that wait to leave come last, as the service will keep them.
void Blackboard::endWait() {
    _gettingHistory = false;
    _sentBefore.clear();
    carryUnsent();
    for (const HeldPush& held : std::exchange(_held, {}))
        (this->*held.handler)(held.push);
    _board->drawCurves(std::exchange(_carried, {}));
    if (std::exchange(_heldFrom, std::nullopt))
        flush();
}

// The strokes carried from the board before were drawn before those that wait to leave from this one.
void Blackboard::carryUnsent() {
    _board->save();
    const Strokes own = _board->getDrawingByCreator(UserInfo::userId());
    if (own.size() <= _lastIndex)
        return;
    const auto sent = own.begin() + static_cast<std::ptrdiff_t>(_lastIndex);
    _board->clearDrawingByCreator(UserInfo::userId());
    _board->drawCurves(Strokes(own.begin(), sent));
    append(_carried, Strokes(sent, own.end()));
}

// What is drawn while the history loads waits for it, since the history may be read after the stroke is kept: the
// stroke would show twice.
void Blackboard::sendTick() {
    _board->save();
    if (!_gettingHistory)
        queueNextStroke();
    flush();
}

void Blackboard::sendAllWaiting() {
    carryUnsent();
    _board->drawCurves(std::exchange(_carried, {}));
    while (queueNextStroke()) {
    }
    flush();
}

bool Blackboard::queueNextStroke() {
    const Strokes own = _board->getDrawingByCreator(UserInfo::userId());
    if (own.size() <= _lastIndex || !hasPartner())
        return false;
    const std::string text = DrawingUtils::encode(own[_lastIndex++]);
    if (_conf)
        _changes.sent.push_back(text);
    queueStroke(text, false);
    return true;
}

void Blackboard::queueStroke(const std::string& text, bool clear) {
    std::vector<Value> arguments;
    if (_user)
        arguments = {std::to_string(_user->id), text};
    else
        arguments = {std::to_string(conferenceId()), _conf->memberIds(), text};
    if (clear)
        arguments.emplace_back(true);
    _outbox.queue(_user ? RTMPServiceMethod::SEND_BLACKBOARD_DRAWING : RTMPServiceMethod::SEND_BLACKBOARD_DRAWING_CONF,
                  std::move(arguments));
}

void Blackboard::flush() {
    if (_outbox.flush(_heldFrom.value_or(_outbox.size())) && _heldFrom)
        _heldFrom = 0;
}

// Nobody had come into the call to share them with.
void Blackboard::dropHeld() {
    if (_heldFrom)
        _outbox.keepFirst(*std::exchange(_heldFrom, std::nullopt));
}

void Blackboard::leaveBoard() {
    // Somebody has come into the call since: what waited for him goes with the rest, the history still on its way
    // or not.
    if (_heldFrom && _conf && !_conf->activeMembers().empty())
        _heldFrom.reset();
    if (_active) {
        _board->stop();
        sendAllWaiting();
        _board->clear();
        _lastIndex = 0;
    }
    dropHeld();
    ++_boardTurn;
    _changes = {};
    _sentBefore.clear();
}

void Blackboard::onPartnerChange(Ref<User> user, Ref<AbstractConference> conference) {
    leaveBoard();
    // Nobody shares a board with himself: his own row in the contact list leaves the page without a partner.
    _user = user && user->id != UserInfo::userId() ? std::move(user) : nullptr;
    if (_conf)
        _conf->off(this);
    _conf = std::move(conference);
    if (_conf) {
        _confBoard = boardOf(*_conf);
        _conf->on(ConferenceEvent::CONVERSATION_FOUND, this, &Blackboard::onConversationFound);
        _conf->on(ConferenceEvent::USER_JOIN, this, [this] { onMemberJoined(); });
        _conf->on(ConferenceEvent::USER_LEAVE, this, [this] { writeCaption(); });
    }
    writeCaption();
    if (_active)
        prepareBoard();
}

// The conference's chat has found its stored conversation, and its board goes there too: the page shows that board.
// What the user has drawn and not sent yet goes along, to be sent there once its history is drawn: the history comes on
// the gateway, and would be read before what he sent on the channel just now reached the service.
void Blackboard::onConversationFound() {
    if (boardOf(*_conf) == _confBoard)
        return;
    ++_boardTurn;
    if (_active) {
        _board->stop();
        _sentBefore = _changes.sent;
        carryUnsent();
        _board->clear();
        _lastIndex = 0;
    }
    _confBoard = boardOf(*_conf);
    if (_active)
        prepareBoard();
}

void Blackboard::writeCaption() {
    if (_user)
        _caption->setText("Shared with " + _user->name());
    else if (_conf)
        _caption->setText("Shared with " + names(_conf->members()));
    else
        _caption->setText(NO_PARTNER);
}

void Blackboard::clearOwn() {
    const Strokes own = _board->getDrawingByCreator(UserInfo::userId());
    _board->clearDrawingByCreator(UserInfo::userId());
    if (_lastIndex == 0 || !hasPartner())
        return;
    if (_conf) {
        for (std::size_t index = 0; index < std::min(_lastIndex, own.size()); ++index)
            _changes.cleared.insert(DrawingUtils::encode(own[index]));
        _changes.cleared.insert(_changes.sent.begin(), _changes.sent.end());
        _changes.sent.clear();
    }
    _lastIndex = 0;
    queueStroke("", true);
    flush();
}

void Blackboard::undoOwn() {
    const Strokes own = _board->getDrawingByCreator(UserInfo::userId());
    _board->undoDrawingByCreator(UserInfo::userId());
    if (_lastIndex <= ownStrokes() || !hasPartner())
        return;
    --_lastIndex;
    if (_conf && !own.empty()) {
        std::string text = DrawingUtils::encode(own.back());
        eraseOne(_changes.sent, text);
        _changes.undone.insert(std::move(text));
    }
    if (_user)
        _outbox.queue(RTMPServiceMethod::UNDO_BLACKBOARD_DRAWING, {std::to_string(_user->id)});
    else
        _outbox.queue(RTMPServiceMethod::UNDO_BLACKBOARD_DRAWING_CONF,
                      {std::to_string(conferenceId()), _conf->memberIds()});
    flush();
}

// The history was read from the board shown; what a member still sends under the conference's first id may go to
// another board, which the history does not show. So does what a member of a call that goes by 0 sends while he counts
// another in it, or one fewer, than the history's board does.
bool Blackboard::isOfBoardShown(const Value& push) const {
    return _user || (!_historyBoard.empty() && push["board"].text() == _historyBoard);
}

// The service numbers the changes of its boards in one sequence and names the last that a history shows. The push of
// a change travels on the channel and the history on the gateway, so it may come after a history that holds it.
bool Blackboard::shownByHistory(const Value& push) const {
    const Id change = push["change"].toId();
    return change != 0 && change <= _historyChange && isOfBoardShown(push);
}

void Blackboard::applyStroke(Id from, const Value& push) {
    if (push["clear"].truthy())
        return _board->clearDrawingByCreator(from);
    const std::string text = push["data"].text();
    if (isAnnotationLine(text))
        return;
    if (Ref<DrawingObject> stroke = DrawingUtils::decode(text))
        _board->drawCurves({stroke});
}

bool Blackboard::setAside(const Value& push, void (Blackboard::*handler)(const Value&)) {
    if (_gettingHistory)
        _held.push_back({handler, push});
    return _gettingHistory || shownByHistory(push);
}

void Blackboard::onDrawing(const Value& push) {
    if (setAside(push, &Blackboard::onDrawing))
        return;
    if (_user && push["from"].toId() == _user->id)
        applyStroke(_user->id, push);
}

void Blackboard::onConferenceDrawing(const Value& push) {
    if (setAside(push, &Blackboard::onConferenceDrawing))
        return;
    if (isOfConference(push))
        applyStroke(push["from"].toId(), push);
}

// An undo waits for the history like a stroke, since it takes the last stroke that its member has on the board.
void Blackboard::onUndo(const Value& push) {
    if (setAside(push, &Blackboard::onUndo))
        return;
    if (_user && push["from"].toId() == _user->id)
        _board->undoDrawingByCreator(_user->id);
}

void Blackboard::onConferenceUndo(const Value& push) {
    if (setAside(push, &Blackboard::onConferenceUndo))
        return;
    if (isOfConference(push))
        _board->undoDrawingByCreator(push["from"].toId());
}

} // namespace qb
