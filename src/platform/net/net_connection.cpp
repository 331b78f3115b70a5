/*
 * Runs the client's side of an RTMP connection. `connect` sets up a link, whose opening sends the
 * connect command; the outcome, and a later loss, are told as `NET_STATUS` events. Calls and their
 * answers meet in `_responders` by transaction number, while other commands and media tags go to
 * the stream they name, or to `_client` for stream 0. `close` resets all of this state, and both
 * `connect` and `onLost` pass through it.
 */
#include "platform/net/net_connection.h"

#include "base/event_loop.h"
#include "platform/net/net_stream.h"
#include "platform/net/peer_node.h"
#include "platform/net/rtmp_link.h"

#include <QHostAddress>
#include <QNetworkProxy>
#include <QTcpSocket>
#include <QUrl>

namespace qb {

namespace {

constexpr QStringView SERVER_SCHEME = u"rtmp";
// Such an address is also reached over TCP, but the connection gets a peer node besides.
constexpr QStringView INTRODUCTION_SCHEME = u"rtmfp";
/// Servers send only the codecs whose bits are set here, and our decoders know them all.
constexpr int ALL_AUDIO_CODECS = 0x0FFF;
constexpr int ALL_VIDEO_CODECS = 0x00FF;

Value callFailure(const char* description) {
    return RtmpStatus(RtmpStatus::CALL_FAILED, description).toRecord();
}

std::string applicationOf(const QUrl& url) {
    const QString path = url.path().mid(1);
    return (url.hasQuery() ? path + '?' + url.query(QUrl::FullyEncoded) : path).toStdString();
}

} // namespace

NetConnection::NetConnection() = default;

NetConnection::~NetConnection() = default;

void NetConnection::connect(const std::string& address, std::vector<Value> arguments) {
    close();
    const QUrl url(QString::fromStdString(address));
    if (url.scheme() == INTRODUCTION_SCHEME)
        _peers = make<PeerNode>(this);
    auto socket = std::make_unique<QTcpSocket>();
    socket->setProxy(QNetworkProxy::NoProxy);
    if (_peers || url.scheme() == SERVER_SCHEME)
        socket->connectToHost(url.host(), static_cast<quint16>(url.port(DEFAULT_RTMP_PORT)));

    _link = make<RtmpLink>(std::move(socket), RtmpSession::Role::CLIENT);
    // Address and arguments are copied, since the link opens long after this call has returned.
    _link->onOpen = {this, [this, address, arguments] { sendConnect(address, arguments); }};
    _link->onCommand = {this, &NetConnection::onCommand};
    _link->onTag = {this, &NetConnection::onTag};
    _link->onLost = {this, &NetConnection::onLost};
}

void NetConnection::close() {
    // The list is emptied before the streams close, so one that reaches back into this connection
    // cannot disturb the loop.
    for (const Weak<NetStream>& stream : std::exchange(_streams, {}))
        if (stream)
            stream->close();
    if (_link)
        _link->close();
    _link = nullptr;
    _peers = nullptr;
    _connected = false;
    _encoding = ObjectEncoding::AMF0;
    _lastTransaction = 0;
    // Calls still waiting are dropped without a word; `onLost` takes them out first in order to
    // fail them.
    _responders.clear();
}

void NetConnection::call(const std::string& method, const Responder& responder, const std::vector<Value>& arguments) {
    // A link alone is not enough: until the server has accepted the connect command, calls fail,
    // and in a later turn, as an answer would.
    if (_connected)
        send({method, Value(arguments)}, {responder.result.retained(), responder.error.retained()});
    else if (responder.error)
        EventLoop::post([error = responder.error.retained()] { error(callFailure("Not connected")); });
}

std::string NetConnection::nearID() const {
    return _peers ? _peers->id() : "";
}

void NetConnection::sendConnect(const std::string& address, const std::vector<Value>& arguments) {
    Value properties = Value::record({{"app", applicationOf(QUrl(QString::fromStdString(address)))},
                                      {"tcUrl", address},
                                      {"audioCodecs", ALL_AUDIO_CODECS},
                                      {"videoCodecs", ALL_VIDEO_CODECS},
                                      {"objectEncoding", static_cast<int>(ObjectEncoding::AMF3)}});
    if (_peers)
        properties.set("peerId", _peers->id()).set("peerPort", _peers->listen(_link->localAddress()));
    // A refusal takes the same way as a lost link: `_connected` is still false, so `onLost`
    // reports `CONNECT_FAILED`.
    send({.name = RtmpCommand::CONNECT, .arguments = Value(arguments), .properties = properties},
         {{this, &NetConnection::onConnected}, {this, &NetConnection::onLost}});
}

void NetConnection::send(RtmpCommand command, const Responder& responder) {
    // Only a command with a responder gets a number. Numbers start at 1 after `close`, so the
    // connect command takes 1; 0 stands for no answer wanted.
    if (responder.result || responder.error)
        command.transaction = ++_lastTransaction;
    _link->send(command.toMessage(_encoding));
    if (command.transaction != 0)
        _responders[command.transaction] = responder;
}

void NetConnection::onConnected(const Value& status) {
    _connected = true;
    // Set before the event, so that a call made by its handler already goes out in the agreed
    // encoding.
    if (status["objectEncoding"].toInt() == static_cast<int>(ObjectEncoding::AMF3))
        _encoding = ObjectEncoding::AMF3;
    dispatchEvent(NET_STATUS, RtmpStatus(RtmpStatus::CONNECT_SUCCESS));
}

void NetConnection::onLost() {
    // Both must be read before `close` clears them. The streams are taken out too, so that they
    // hear `onLost` and are not closed by `close` as well.
    const bool wasUp = _connected;
    const auto unanswered = std::exchange(_responders, {});
    for (const Weak<NetStream>& stream : std::exchange(_streams, {}))
        if (stream)
            stream->onLost();
    close();
    if (!wasUp) {
        dispatchEvent(NET_STATUS, RtmpStatus(RtmpStatus::CONNECT_FAILED));
        return;
    }
    for (const auto& [transaction, responder] : unanswered)
        EventLoop::post([error = responder.error] { error(callFailure("The connection was lost")); });
    dispatchEvent(NET_STATUS, RtmpStatus(RtmpStatus::CONNECT_CLOSED));
}

// Answers are sorted out first. A command for a stream that is not found is dropped unless its
// stream is 0, the connection itself.
void NetConnection::onCommand(const RtmpCommand& command) {
    if (command.isAnswer())
        onAnswer(command);
    else if (const Ref<NetStream> target = stream(command.streamId))
        target->onCommand(command);
    else if (command.streamId == 0)
        runOperation(command);
}

void NetConnection::onAnswer(const RtmpCommand& answer) {
    // Taken out before it runs, so a second answer with the same number does nothing, and the
    // responder may close the connection or make new calls.
    if (const auto call = _responders.extract(answer.transaction))
        (answer.name == RtmpCommand::RESULT ? call.mapped().result : call.mapped().error)(answer.arguments[0]);
}

void NetConnection::runOperation(const RtmpCommand& command) {
    // The operation may close this connection, or throw, and the server may be waiting for its answer.
    const Ref<RtmpLink> link = _link;
    // Starts as a failure and is replaced only by a result, so an operation that gives none is
    // answered too.
    RtmpMessage answer = command.fault(RtmpStatus(RtmpStatus::CALL_FAILED)).toMessage();
    EventLoop::turn([&] {
        const std::optional<Value> result = _client.invoke(command.name, command.arguments);
        if (result && command.transaction != 0)
            answer = command.result(*result).toMessage(_encoding);
    });
    if (command.transaction != 0)
        link->send(answer);
}

void NetConnection::onTag(std::uint32_t streamId, FlvTag& tag) {
    if (const Ref<NetStream> target = stream(streamId))
        target->onTag(tag);
}

Ref<NetStream> NetConnection::stream(std::uint32_t streamId) const {
    // The link is compared as well as the number, because a stream of an earlier link may carry
    // the same one.
    for (const Weak<NetStream>& stream : _streams)
        if (stream && stream->_link == _link && stream->_streamId == streamId)
            return stream.lock();
    return nullptr;
}

} // namespace qb
