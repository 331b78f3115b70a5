/*
 * Keeps the link to the notification server and turns what comes in into events. init() stores the
 * address and identity so that a timer can repeat connect() after a drop; onStatus() drives that
 * cycle, while pushes and relayed messages arrive as operations invoked on the connection's client
 * object. _connected means that the link has been up once and stays true during a reconnect, which
 * is how a first success is told from a restored link.
 */
#include "connections/rtmp_service.h"

#include "base/trace.h"
#include "connections/hosts.h"
#include "connections/trace_mask.h"
#include "connections/user_stream.h"

namespace qb {

namespace {

using Status = ServiceStatusEvent;

constexpr double RECONNECT_DELAY = 5000;

// Only pushes named here are passed on with their record; a name found neither here nor in
// onNotification() is dropped.
constexpr EventName<Value> PUSHES[] = {
    Status::USERS_ONLINE,
    Status::USER_STATUS_CHANGED,
    Status::INCOMING_MESSAGE,
    Status::INCOMING_BLACKBOARD_DRAWING,
    Status::INCOMING_BLACKBOARD_DRAWING_UNDO,
    Status::INCOMING_BLACKBOARD_DRAWING_CONF,
    Status::INCOMING_BLACKBOARD_DRAWING_CONF_UNDO,
    Status::INCOMING_MEDIA_DRAWING,
    Status::INCOMING_MEDIA_DRAWING_UNDO,
    Status::INCOMING_DESKTOP_DRAWING,
    Status::INCOMING_DESKTOP_DRAWING_UNDO,
    Status::INCOMING_FRAME_DRAWING,
    Status::INCOMING_FRAME_DRAWING_UNDO,
    Status::MEDIA_STATUS_CHANGED,
    Status::PLAYBACK_STATUS_CHANGED,
    Status::DATA_CHANGED,
    Status::START_UPLOAD,
    Status::END_UPLOAD,
    Status::QUEUE_UPLOAD,
    Status::ADD_NOTE,
    Status::CHANGE_NOTE,
    Status::REMOVE_NOTE,
    Status::REMOVE_ARROW,
    Status::CHANGE_ARROW,
};

void traceRecord(std::string_view step, const Value& record) {
    if (TraceOutput::enabled())
        trace(step, " ", TraceMask::record(record));
}

} // namespace

void RTMPService::init(const std::string& host, Id userId, const std::string& stratusId) {
    if (std::exchange(_initialized, true))
        return;
    _url = host;
    _userId = userId;
    _stratusId = stratusId;
    _connection = make<NetConnection>();
    _connection->on(NetConnection::NET_STATUS, this, &RTMPService::onStatus);
    // Added before connect(), since pushes can arrive ahead of the success status.
    _connection->client().add("serverNotifier", this, &RTMPService::onNotification);
    _connection->client().add("notificationFromOthers", this, &RTMPService::onRelay);
    ignoreTransmitNotices(_connection->client(), this);
    connect();
}

void RTMPService::connect() {
    // The proof is asked for anew at each attempt; the other values are those given to init().
    _connection->connect(_url, {std::to_string(_userId), _stratusId, Hosts::sessionProof()});
}

void RTMPService::close() {
    const Ref<NetConnection> connection = std::exchange(_connection, nullptr);
    if (!connection)
        return;
    connection->client().clear();
    connection->off(this);
    connection->close();
    _connected = false;
    usersOnlineFirstRun = {};
    // A timer left running would call connect() with _connection empty.
    _reconnect.cancel();
}

bool RTMPService::linkUp() const {
    return _connected && _connection->connected();
}

void RTMPService::call(const std::string& method, Handler onComplete, Handler onError,
                       const std::vector<Value>& arguments) {
    // Traced before the check, so a dropped call shows up too.
    traceRecord("call(" + method + ")", arguments);
    if (_connected)
        _connection->call(method, {std::move(onComplete), std::move(onError)}, arguments);
}

void RTMPService::onStatus(const RtmpStatus& status) {
    if (status.code == RtmpStatus::CONNECT_SUCCESS) {
        // exchange() yields the old value: false on the first success, true on later ones.
        dispatchEvent(std::exchange(_connected, true) ? LINK_RESTORED : Status::CONNECT_SUCCESS);
    } else if (status.code == RtmpStatus::CONNECT_FAILED) {
        // A failure is final, even during a reconnect: the connection is given up and no timer
        // starts.
        close();
        dispatchEvent(Status::CONNECT_FAILED);
    } else if (status.code == RtmpStatus::CONNECT_CLOSED && !_reconnect.pending()) {
        // A further closed status during the wait neither starts a second timer nor announces the
        // loss again.
        _reconnect = delay(RECONNECT_DELAY, {this, &RTMPService::connect});
        if (_connected)
            dispatchEvent(LINK_LOST);
    }
}

void RTMPService::onNotification(const Value& push) {
    if (!push.isRecord())
        return;
    traceRecord("serverNotifierHandler()", push);
    const std::string name = push["notification"].text();
    if (name == Status::START_UPLOAD.text)
        trace("Starting the upload of a document");

    // Before the first success a "usersOnline" push is stored, not dispatched. The test for it
    // must precede the table, which lists that name too.
    if (name == Status::ANOTHER_CLIENT.text)
        dispatchEvent(Status::ANOTHER_CLIENT);
    else if (name == Status::USERS_ONLINE.text && !_connected)
        usersOnlineFirstRun = push["users"];
    else if (const auto event = std::ranges::find(PUSHES, name, &EventName<Value>::text); event != std::end(PUSHES))
        dispatchEvent(*event, push);
}

void RTMPService::onRelay(const Value& message) {
    traceRecord("notificationFromOthersHandler()", message);
    dispatchEvent(Status::NOTIFICATION_FROM, message);
}

} // namespace qb
