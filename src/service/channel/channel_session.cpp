/*
 * Turns the messages of one connection into calls on the server's rules, relay and operations.
 * `take` sends commands to `handle` and everything else to `relay`; a command is sought among the
 * built-in ones first, then among the server's operations. "connect" sets `_login`, and
 * `authenticate` sets `_client`, either right then or when a stream is started; until `_client` is
 * set, media is dropped and operations are refused. Nothing here is locked, so `take` and `finish`
 * must run one at a time, with `finish` last to undo what the client left in the server and the
 * relay.
 */
#include "service/channel/channel_session.h"

#include "base/trace.h"
#include "service/channel/channel_socket.h"
#include "service/channel/stream_relay.h"
#include "wire/rtmp/chunks.h"

namespace qb::service {

namespace {

// Bounds what "createStream" can make one connection hold; "deleteStream" makes room again.
constexpr std::size_t MAX_STREAMS = 256;
/// A client's peer identity is a digest in hex. Every acquaintance hears it at each arrival and in each greeting, so a
/// longer one would be sent thousands of times over.
constexpr std::size_t LONGEST_PEER_ID = 128;

/// A fault in the service's own handlers must end neither the process nor the clean-up after a client.
template <class Step> bool attempt(std::string_view what, Step step) {
    try {
        step();
        return true;
    } catch (const std::exception& error) {
        trace("channel: ", what, ": ", error.what());
        // Each caller decides what a failure means: `take` closes the connection, `runOperation`
        // answers with a fault, and `leave` goes on with its next step.
        return false;
    }
}

struct Path {
    std::string name;
    std::string token;
};

// Splits a name from its query: "cam1?a=1&token=x%2Fy" gives the name "cam1" and the token "x/y".
// Without a "?", `mark` is `npos` and the whole text is the name. Of several tokens the last one
// counts.
Path parsePath(const std::string& text) {
    constexpr std::string_view TOKEN_KEY = "token=";
    const std::size_t mark = text.find('?');
    Path path{text.substr(0, mark)};
    if (mark != std::string::npos)
        for (const std::string& pair : split(text.substr(mark + 1), "&"))
            if (pair.starts_with(TOKEN_KEY))
                path.token = percentDecoded(pair.substr(TOKEN_KEY.size()));
    return path;
}

// The arguments of "connect" depend on the application: for the introduction they are developer
// key, user and proof, for any other user, peer identity and proof. The proof is third in both.
ChannelLogin loginFrom(const RtmpCommand& connect) {
    const Path path = parsePath(connect.properties["app"].text());
    const Value& arguments = connect.arguments;
    ChannelLogin login{.application = path.name, .proof = arguments[2].text(), .token = path.token};
    if (login.application == INTRODUCTION_APPLICATION) {
        login.developerKey = arguments[0].text();
        login.userId = arguments[1].toId();
        login.peerId = connect.properties["peerId"].text();
        login.peerPort = connect.properties["peerPort"].toInt();
    } else {
        login.userId = arguments[0].toId();
        login.peerId = arguments[1].text();
    }
    return login;
}

// Such a client has to authenticate at "connect" and cannot bring a token later instead.
bool needsProof(const ChannelLogin& login) {
    return login.application == INTRODUCTION_APPLICATION;
}

} // namespace

ChannelSession::ChannelSession(ChannelServer& server, std::shared_ptr<ChannelSocket> socket,
                               std::function<void()> authenticated)
    : _server(server), _socket(std::move(socket)), _authenticated(std::move(authenticated)) {}

void ChannelSession::take(RtmpMessage message) {
    // Messages that were still waiting when the socket began to close are passed over.
    if (_socket->closing())
        return;
    if (!attempt("connection closed", [&] { dispatch(std::move(message)); }))
        _socket->close();
}

void ChannelSession::finish() {
    // Without `_client` the session was never enrolled, so the server has nothing to withdraw.
    if (_client)
        leave();
    _socket->close();
}

void ChannelSession::dispatch(RtmpMessage message) {
    if (message.isCommand())
        handle(RtmpCommand::fromMessage(message));
    else
        relay(std::move(message));
}

// The client leaves the server's list first, so a `disconnected` handler that asks for
// `channelsOf` no longer finds it. Every later step has an `attempt` of its own, so one that
// throws does not keep the other streams open or the calls pending.
void ChannelSession::leave() {
    _server.withdraw(_client);
    for (const auto& stream : _streams)
        attempt("closing a stream", [&] { _server._relay->close(_client, stream.first); });
    attempt("abandoning calls", [this] { _client->abandonCalls(); });
    if (_client->isChannel() && _server._rules.disconnected)
        attempt("disconnected", [this] { _server._rules.disconnected(_client); });
}

void ChannelSession::handle(const RtmpCommand& command) {
    static const std::map<std::string_view, void (ChannelSession::*)(const RtmpCommand&)> BUILT_IN{
        {RtmpCommand::CONNECT, &ChannelSession::connect},
        {RtmpCommand::CREATE_STREAM, &ChannelSession::createStream},
        {RtmpCommand::DELETE_STREAM, &ChannelSession::deleteStream},
        {RtmpCommand::PUBLISH, &ChannelSession::startStream},
        {RtmpCommand::PLAY, &ChannelSession::startStream},
        {RtmpCommand::CLOSE_STREAM, &ChannelSession::closeStream},
        {RtmpCommand::RECEIVE_AUDIO, &ChannelSession::switchReception},
        {RtmpCommand::RECEIVE_VIDEO, &ChannelSession::switchReception},
        {RtmpCommand::LOCATE_PEER, &ChannelSession::locatePeer},
    };
    // Equal sides are the fault: a "connect" when there is a login already, or any other command
    // when there is none. Past this line, every handler but `connect` may rely on `_login`.
    if ((command.name == RtmpCommand::CONNECT) == _login.has_value())
        throw WireError("\"connect\" must come first, and once");
    // Built-in names win, so an operation added under one of them is not reached. A fault while
    // settling an answer is only traced, and the connection stays.
    if (const auto handler = BUILT_IN.find(command.name); handler != BUILT_IN.end())
        (this->*handler->second)(command);
    else if (!command.isAnswer())
        runOperation(command);
    else if (_client)
        attempt("an answer", [&] { _client->settle(command); });
}

void ChannelSession::connect(const RtmpCommand& command) {
    _login = loginFrom(command);
    if (command.properties["objectEncoding"].toInt() == static_cast<int>(ObjectEncoding::AMF3))
        _encoding = ObjectEncoding::AMF3;
    // A client with neither arguments nor a token is let in without being authenticated, as its
    // token may come with a stream's name; `startStream` checks it then. One that sends any
    // argument must pass now.
    const bool tokenMayFollow = command.arguments.size() == 0 && _login->token.empty() && !needsProof(*_login);
    if (!tokenMayFollow && !authenticate()) {
        // Queued before the close, because a closing socket accepts no more bytes.
        send(command.fault(RtmpStatus(RtmpStatus::CONNECT_REJECTED)).toMessage());
        return _socket->close();
    }
    Value status = RtmpStatus(RtmpStatus::CONNECT_SUCCESS).toRecord();
    RtmpCommand result = command.result(status.set("objectEncoding", static_cast<int>(_encoding)));
    result.properties = Value::record();
    send(result.toMessage());
    // Told after the reply is queued, so that what the handler sends this client comes behind it.
    if (_client && _client->isChannel() && _server._rules.connected)
        _server._rules.connected(_client);
}

bool ChannelSession::authenticate() {
    // A token opens streams and nothing else, so it may not stand in for a wrong or missing proof.
    if (!_login->proof.empty() || needsProof(*_login))
        _login->token.clear();
    // Refuses without asking the rule when there is nothing to check, when the identity is too
    // long, or when no rule is set.
    if ((_login->proof.empty() && _login->token.empty()) || _login->peerId.size() > LONGEST_PEER_ID ||
        !_server._rules.authenticate)
        return false;
    const std::optional<Id> userId = _server._rules.authenticate(*_login);
    if (!userId)
        return false;
    // Takes the user that the rule returned, not the one the login claims. The client must be
    // complete before `enrol`, since from then on other threads can find it.
    _client = std::make_shared<ChannelConnection>(_socket, *_login, *userId, _encoding);
    _authenticated();
    _server.enrol(_client);
    return true;
}

void ChannelSession::createStream(const RtmpCommand& command) {
    if (_streams.size() >= MAX_STREAMS)
        return answer(command.fault(RtmpStatus(RtmpStatus::CALL_FAILED, "Too many streams")));
    // Numbers count up from 1 rather than filling gaps, so a late command for a stream just
    // deleted does not hit the next one created.
    _streams[++_lastStreamId] = {};
    answer(command.result(_lastStreamId));
}

void ChannelSession::deleteStream(const RtmpCommand& command) {
    const std::uint32_t streamId = command.arguments[0].toUint();
    // Once erased, the number is refused by "publish" and "play", which end the connection if they
    // name it.
    _streams.erase(streamId);
    _server._relay->close(_client, streamId);
}

void ChannelSession::startStream(const RtmpCommand& command) {
    const auto stream = _streams.find(command.streamId);
    if (stream == _streams.end())
        throw WireError("a command names a stream that was never created");
    const bool publishes = command.name == RtmpCommand::PUBLISH;
    const Path path = parsePath(command.arguments[0].text());
    // The late login: the token from the stream's name goes into the login made at "connect", and
    // the same check runs. A refusal is reported on the stream, and then the connection ends.
    if (!_client) {
        _login->token = path.token;
        if (!authenticate()) {
            const std::string_view refusal = publishes ? RtmpStatus::PUBLISH_BAD_NAME : RtmpStatus::PLAY_FAILED;
            send(RtmpCommand::status(command.streamId, refusal).toMessage());
            return _socket->close();
        }
    }
    // Whatever the stream published or played before ends first, so it does one thing at a time.
    closeStream(command);
    if (publishes)
        _server._relay->publish(_client, command.streamId, path.name);
    else
        _server._relay->play(_client, command.streamId, path.name, stream->second);
}

// The entry in `_streams` stays, so the same number can be published or played on again.
void ChannelSession::closeStream(const RtmpCommand& command) {
    _server._relay->close(_client, command.streamId);
}

void ChannelSession::switchReception(const RtmpCommand& command) {
    // Remembered here for a later "play", to which `startStream` hands this gate; the relay is
    // told as well, for what is playing now.
    if (const auto stream = _streams.find(command.streamId); stream != _streams.end())
        stream->second.obey(command);
    _server._relay->switchReception(_client, command);
}

void ChannelSession::locatePeer(const RtmpCommand& command) {
    if (_login->application != INTRODUCTION_APPLICATION)
        return answer(command.fault(RtmpStatus(RtmpStatus::CALL_FAILED)));
    // The oldest claim wins: nobody else can know an identity before its owner has connected.
    const std::string peerId = command.arguments[0].text();
    for (const ChannelClient& peer : _server.clients())
        if (const ChannelLogin& login = peer->login();
            login.application == _login->application && login.peerId == peerId) {
            // The first match decides. If the asker may not know of it, the search stops instead
            // of going on to a later client with the same identity, and the reply is null, just as
            // for an unknown peer.
            if (!_client || !_server._rules.mayLocate || !_server._rules.mayLocate(_client, peer))
                break;
            return answer(command.result(Value::record({{"address", peer->address()}, {"port", login.peerPort}})));
        }
    answer(command.result(nullptr));
}

void ChannelSession::runOperation(const RtmpCommand& command) {
    const auto operation = _server._operations.find(command.name);
    if (!_client || !_client->isChannel() || operation == _server._operations.end())
        return answer(command.fault(RtmpStatus(RtmpStatus::CALL_FAILED, "Unknown operation")));
    // Only what a reply needs is copied, so a deferred answer does not keep the arguments alive.
    const RtmpCommand call{.streamId = command.streamId, .transaction = command.transaction};
    // Holds the client and not `this`, since the answer may come from another thread after the
    // session has gone. Transaction 0 means that the caller wants no reply.
    const auto giveResult = [client = _client, call](const Value& result) {
        if (call.transaction != 0)
            client->send(call.result(result));
    };
    if (!attempt(command.name, [&] { operation->second(_client, command.arguments, giveResult); }))
        answer(command.fault(RtmpStatus(RtmpStatus::CALL_FAILED)));
}

void ChannelSession::relay(RtmpMessage message) {
    // Media from a client that has not authenticated is dropped without ending the connection.
    if (!_client)
        return;
    // Read first, because the next line moves the message away.
    const std::uint32_t streamId = message.streamId;
    const FlvTag tag = std::move(message).toTag();
    // A malformed script ends its sender's connection, and reaches no player.
    if (tag.type == FlvTagType::SCRIPT)
        decodeAmf0(tag.data);
    _server._relay->relay(_client, streamId, tag);
}

void ChannelSession::answer(const RtmpCommand& answer) {
    // Uses the encoding agreed at "connect", whereas the replies to "connect" itself and the
    // refusals in `startStream` go out in the default of `toMessage`.
    if (answer.transaction != 0)
        send(answer.toMessage(_encoding));
}

void ChannelSession::send(const RtmpMessage& message) {
    // Only queues the bytes; the loop's thread sends them, so a slow client does not hold up the
    // worker.
    _socket->write(encodeChunks(message));
}

} // namespace qb::service
