/*
 * Keeps the messenger column in step with the running call or conference by listening to the
 * conference manager, the messenger and the signed-in user. The handlers fetch the conference from
 * the manager when an event comes instead of storing it, and several return at once unless its
 * type is a conference. A join also asks the service for the stored conversation; the answer sets
 * the conference's conversation id and releases chat text that waited for it. The contact list and
 * the call bar must exist before construction, listenForStatus follows it, and close ends the
 * listening to the manager.
 */
#include "features/messenger/column/conference_column.h"

#include "base/messenger.h"
#include "connections/amf_service.h"
#include "connections/amf_service_method.h"
#include "features/conference/conference_leader_activity_manager.h"
#include "features/conference/conference_manager.h"
#include "features/conference/conference_user_change_status.h"
#include "features/conference/sound_manager.h"
#include "features/messenger/chat/messages_board_list.h"
#include "features/messenger/column/call_bar.h"
#include "features/messenger/column/chat_router.h"
#include "features/messenger/column/conference_chat_store.h"
#include "features/messenger/column/unread_signals.h"
#include "features/messenger/column/video_tab.h"
#include "features/messenger/contacts/contact_list.h"
#include "features/messenger/live_messenger.h"
#include "model/events/conference_event.h"
#include "model/events/service_status_event.h"
#include "model/messenger/message.h"
#include "model/time/date_utils.h"
#include "model/users/user.h"
#include "model/users/user_info.h"
#include "ui/assets/sound_assets.h"
#include "ui/controls/toggle_icon_button.h"
#include "ui/windows/tool_tip_manager.h"

namespace qb {
namespace {

using Change = CallBar::StatusChange;

constexpr const char* DRIVE_TIP = "Drive conference";
constexpr const char* STOP_DRIVING_TIP = "Stop driving conference";

void setDriving(ToggleIconButton& button, bool leads) {
    // The button is toggled while the user does not lead. With leads true it is untoggled and
    // offers to stop; with leads false it is toggled and offers to drive.
    button.setToggled(!leads);
    ToolTipManager::registerToolTip(&button, leads ? STOP_DRIVING_TIP : DRIVE_TIP);
}

} // namespace

ConferenceColumn::ConferenceColumn(LiveMessenger& messenger)
    : _messenger(messenger), _videoTab(make<VideoTab>(*messenger.contactList())) {
    ConferenceManager::addEventListener(CMEvent::START_CONFERENCE, this, &ConferenceColumn::startConferenceHandler);
    ConferenceManager::addEventListener(CMEvent::STOP_CONFERENCE, this, &ConferenceColumn::stopConferenceHandler);
    ConferenceManager::addEventListener(CMEvent::ACCEPT_CALL, this, &ConferenceColumn::acceptCallHandler);
    ConferenceManager::addEventListener(CMEvent::REMOTE_USER_ACCEPT_CALL, this, &ConferenceColumn::acceptCallHandler);
    ConferenceManager::addEventListener(ConferenceEvent::USER_JOIN, this, &ConferenceColumn::userJoinHandler);
    ConferenceManager::addEventListener(ConferenceEvent::USER_LEAVE, this, &ConferenceColumn::userLeaveHandler);
    ConferenceManager::addEventListener(CMEvent::REMOVE_OFFLINE_USER, this,
                                        &ConferenceColumn::userRemovedFromConferenceHandler);
    ConferenceManager::addEventListener(ConferenceEvent::INCOMING_CALL, this,
                                        [this] { _messenger.signals().onIncomingCall(); });
    for (const auto& name :
         {ServiceStatusEvent::INCOMING_CONFRENCE_LEADER_CHANGED, ServiceStatusEvent::OUTGOING_CONFRENCE_LEADER_CHANGED})
        Messenger::addEventListener(name, this, [this] { _messenger.callBar()->validateUserStatus(); });
    Messenger::addEventListener(ConferenceEvent::LOCK_CONTENT, this, &ConferenceColumn::lockContentHandler);
    Messenger::addEventListener(ConferenceEvent::UPDATE_LEADER_STATUS, this, &ConferenceColumn::lockContentHandler);
    UserInfo::user()->addHandler(this, &ConferenceColumn::leaderHandler, "leader");
    _messenger.callBar()->btnConfLeader()->on(Event::CHANGE, this, &ConferenceColumn::btnConfLeaderRequestClickHandler);
}

// Registered after the handlers above, so that on each start and stop the column has done its part first.
void ConferenceColumn::listenForStatus() {
    ConferenceManager::addEventListener(CMEvent::START_CONFERENCE, &*_messenger.callBar(),
                                        [this] { _messenger.callBar()->updateSelectedUserStatus(Change::START); });
    ConferenceManager::addEventListener(CMEvent::STOP_CONFERENCE, &*_messenger.callBar(),
                                        [this] { _messenger.callBar()->updateSelectedUserStatus(Change::STOP); });
}

// False also when nothing runs, so a handler that has passed this test may use the conference
// without a null check.
bool ConferenceColumn::isConference() const {
    const Ref<AbstractConference> conference = ConferenceManager::conference();
    return conference && conference->type() == ConferenceType::CONFERENCE;
}

void ConferenceColumn::startConferenceHandler() {
    const Ref<AbstractConference> conference = ConferenceManager::conference();
    if (isConference()) {
        _messenger.contactList()->addConference(conference);
        // A new start replaces the pending check, so the ten seconds count from the latest start
        // and no earlier check fires in between.
        _offlineCheck.cancel();
        _offlineCheck = delay(OFFLINE_CHECK_MS, {this, &ConferenceColumn::onTimerHandler});
    }
    // From here on the steps hold for a call of another type too; only the list row and the
    // offline check are limited to conferences.
    showVideoTab(true);
    _messenger.callBar()->showDriveConference(true);
    _messenger.closeAllChats();
    setDriving(*_messenger.callBar()->btnConfLeader(), false);
    ToggleIconButton& createConf = *_messenger.callBar()->btnCreateConf();
    ToolTipManager::registerToolTip(&createConf, "Leave Conference");
    createConf.setToggled(false);
    _messenger.callBar()->validateStartConference();
}

void ConferenceColumn::stopConferenceHandler() {
    _videoTab->removeVideoGrid();
    _messenger.callBar()->showDriveConference(false);
    ToggleIconButton& createConf = *_messenger.callBar()->btnCreateConf();
    // The button stays visible only if two or more contacts are marked, and then offers to start a
    // conference. With one, none or no selection at all, several is false and the button is
    // hidden.
    const std::optional<Users>& marked = _messenger.contactList()->selectedUsers();
    const bool several = marked && marked->size() > 1;
    createConf.setVisible(several);
    createConf.setToggled(several);
    ToolTipManager::registerToolTip(&createConf, "Start Conference");
}

void ConferenceColumn::acceptCallHandler() {
    _messenger.closeAllChats();
    const Ref<AbstractConference> conference = ConferenceManager::conference();
    // Taking the front member below needs at least one. The chats have been closed by then, even
    // if nothing else follows.
    if (!conference || conference->members().empty())
        return;
    ContactList& list = *_messenger.contactList();
    const Ref<User> partner = conference->members().front();
    // If the partner is selected already, the selection is left alone and the chat is not
    // reloaded.
    if (list.selectedUser() != partner) {
        list.resetSelectedUsers();
        list.setSelectedUser(partner);
        list.setSelectedUsers();
        _messenger.router().reloadChat();
    }
    showVideoTab(true);
}

void ConferenceColumn::showVideoTab(bool shown) {
    const Ref<AbstractConference> conference = ConferenceManager::conference();
    // A request to show can also remove a grid: with no conference, in sync mode or in the window
    // view, the else branch runs.
    if (shown && conference && !conference->sync() && _messenger.view() != LiveMessenger::VIEW_WINDOW)
        _videoTab->createVideoGrid();
    else
        _videoTab->removeVideoGrid();
}

void ConferenceColumn::addServiceLine(const Ref<User>& member, const std::string& text, bool joined) {
    // Callers must have checked that a conference runs, since it is used here without a null
    // check. The line goes into the history in any case, but onto the board only while this
    // conference is the selected conversation.
    const Ref<AbstractConference> conference = ConferenceManager::conference();
    const auto line = make<Message>(member, member->name() + text, Date(DateUtils::utcTime()), true, joined);
    conference->history().push_back(line);
    if (_messenger.contactList()->selectedConference() == conference)
        _messenger.board()->addItem(line);
}

void ConferenceColumn::userJoinHandler(const Ref<User>& member) {
    if (!isConference())
        return;
    addServiceLine(member, " joined the conference", true);
    SoundManager::stopAllSounds();
    _messenger.callBar()->validateUserStatus();
    const Ref<AbstractConference> conference = ConferenceManager::conference();
    // With a single member the service is not asked. From the second on, each join asks again with
    // the current ids, since the conversation belongs to the set of members.
    if (conference->members().size() < 2)
        return;
    std::vector<Value> ids;
    for (const Id id : conference->participantIds())
        ids.emplace_back(id);
    // Counted before the request goes out, so that text typed from now on waits and the answer
    // finds an open question. Both handlers below must settle it, or the count stays above 0 and
    // later text is held back.
    _messenger.router().conferenceChat()->awaitConversation(conference);
    // The conference travels with the request and comes back to either handler, so an answer is
    // matched to the conference it was asked for even if another one runs by then.
    amfService().addRequestWithCompleteParams(AMFServiceMethod::FIND_CONFERENCE,
                                              {this, &ConferenceColumn::onFoundConference},
                                              {this, &ConferenceColumn::onFindFailed}, Value(conference), Value(ids));
}

void ConferenceColumn::userLeaveHandler(const Ref<User>& member) {
    if (!isConference())
        return;
    // Written before the possible stop below, because addServiceLine reads the conference from the
    // manager.
    addServiceLine(member, " left the conference", false);
    make<ConferenceUserChangeStatus>(member);
    const Ref<AbstractConference> conference = ConferenceManager::conference();
    // A conference without active members is stopped, but only if it is still running, so that the
    // stop is not asked for twice.
    if (conference->activeMembers().empty() && conference->running())
        ConferenceManager::stopConference();
    // Silencing comes first, or it would cut off the hang-up sound played next.
    SoundManager::stopAllSounds();
    SoundManager::play(SoundAssets::USER_HUGNUP);
    _messenger.callBar()->validateUserStatus();
}

// The conference engine keeps its streams and relays under its first id; its chat goes to the stored conversation.
void ConferenceColumn::onFoundConference(const AMFResult& answer, const Value& conference) {
    const Ref<AbstractConference> found = conference.as<AbstractConference>();
    const Id named = answer.ok() ? answer.data.toId() : 0;
    // A failed answer gives 0 and leaves the id as it was. An answer about a conference that has
    // ended or been replaced must not change the one that runs now.
    if (named && found && found == ConferenceManager::conference()) {
        // Kept for comparison: if the id was 7 and the service names 7 again, nothing has changed
        // and the router is not told.
        const Id before = found->conversationId();
        found->setConversationId(named);
        // The board may show the conference already, when the members joined before this answer came.
        if (found->conversationId() != before)
            _messenger.router().conversationFound(found);
    }
    // Stands outside the condition because the question has to be counted off even when it failed
    // or the conference is over. The store itself ignores a conference it no longer follows.
    _messenger.router().conferenceChat()->settle(found, named);
}

// A failed question changes nothing and shows nothing.
void ConferenceColumn::onFindFailed(const Value&, const Value& conference) {
    _messenger.router().conferenceChat()->settle(conference.as<AbstractConference>());
}

void ConferenceColumn::onTimerHandler() {
    ConferenceManager::removeOfflineMembersFromConference();
}

void ConferenceColumn::userRemovedFromConferenceHandler(const Ref<User>& member) {
    if (!isConference())
        return;
    const Ref<AbstractConference> conference = ConferenceManager::conference();
    addServiceLine(member, " is offline, was removed from conference", false);
    // Only his tile goes: should his client come back to the call, he joins again.
    conference->dropOffline(member);
}

// Runs on a change of the user's leader property and brings the button in line with it, so the
// button follows the property and not just the user's own clicks.
void ConferenceColumn::leaderHandler() {
    setDriving(*_messenger.callBar()->btnConfLeader(), UserInfo::user()->isConferenceLeader());
}

void ConferenceColumn::lockContentHandler(bool locked) {
    ToggleIconButton& drive = *_messenger.callBar()->btnConfLeader();
    // A lock shows the button as not driving, even to a leader. Unlocking brings the driving state
    // back for a leader only; for others the button stays as it is.
    if (locked)
        setDriving(drive, false);
    else if (UserInfo::user()->isConferenceLeader())
        setDriving(drive, true);
    _messenger.callBar()->validateUserStatus();
}

void ConferenceColumn::btnConfLeaderRequestClickHandler() {
    const Ref<AbstractConference> conference = ConferenceManager::conference();
    ToggleIconButton& drive = *_messenger.callBar()->btnConfLeader();
    // The click has already flipped the toggle when this runs, so toggled means that the user has
    // just chosen to stop driving. In a sync conference that ends the conference itself, and the
    // sync button is reset with it; otherwise only the lead is given up.
    if (conference && conference->sync() && drive.toggled()) {
        ConferenceManager::stopConference();
        _messenger.callBar()->btnSync()->setToggled(false);
        return;
    }
    // The election also forgets a candidacy that has won, so that answers still on their way make nobody leader.
    if (drive.toggled())
        ConferenceLeaderActivityManager::retire();
    else
        ConferenceLeaderActivityManager::askToLead();
}

// The pending check is cancelled first, so that it cannot fire on a closed column. Listeners of
// the conference manager are removed name by name, so one added in the constructor or in
// listenForStatus needs its own removal here.
void ConferenceColumn::close() {
    _offlineCheck.cancel();
    _videoTab->removeVideoGrid();
    ConferenceManager::removeEventListener(CMEvent::START_CONFERENCE, this);
    ConferenceManager::removeEventListener(CMEvent::STOP_CONFERENCE, this);
    for (const auto name : {ConferenceEvent::USER_JOIN, ConferenceEvent::USER_LEAVE, CMEvent::REMOVE_OFFLINE_USER})
        ConferenceManager::removeEventListener(name, this);
    ConferenceManager::removeEventListener(CMEvent::ACCEPT_CALL, this);
    ConferenceManager::removeEventListener(CMEvent::REMOTE_USER_ACCEPT_CALL, this);
    ConferenceManager::removeEventListener(ConferenceEvent::INCOMING_CALL, this);
    // These two were registered with the call bar as owner, so the removals made for the column do
    // not reach them.
    ConferenceManager::removeEventListener(CMEvent::START_CONFERENCE, &*_messenger.callBar());
    ConferenceManager::removeEventListener(CMEvent::STOP_CONFERENCE, &*_messenger.callBar());
    Messenger::removeEventListeners(this);
    UserInfo::user()->removeHandlers(this);
}

} // namespace qb
