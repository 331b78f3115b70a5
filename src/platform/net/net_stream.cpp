/*
 * Drives one published or played stream, either through the connection's server or over a link
 * dialled to a peer. `publish` and `play` end the former use, queue their command and ask for a
 * stream. Until `attach` supplies a link and a stream id, `transmit` keeps messages in the
 * backlog, which is then sent in order. Closing raises `_use`, and an answer that captured an
 * older number no longer touches the stream. Outcomes found here are posted for a later turn,
 * while statuses from the link are dispatched as they arrive.
 */
#include "platform/net/net_stream.h"

#include "base/event_loop.h"
#include "base/trace.h"
#include "platform/net/peer_node.h"
#include "platform/net/rtmp_link.h"

namespace qb {

namespace {

/// The start of "play" that asks for the live stream of that name, or else the recorded one.
constexpr int LIVE_OR_RECORDED = -2000;
/// While a stream is being opened; frames beyond this many messages are dropped.
constexpr std::size_t MAX_BACKLOG = 256;

// A tag that cannot be decoded counts as one without values: `onTag` then invokes no operation,
// but still dispatches the tag.
std::vector<Value> scriptValues(const FlvTag& tag) {
    try {
        return tag.type == FlvTagType::SCRIPT ? decodeAmf0(tag.data) : std::vector<Value>();
    } catch (const WireError& error) {
        trace("script tag ignored: ", error.what());
        return {};
    }
}

} // namespace

NetStream::NetStream(Ref<NetConnection> connection, std::string_view peerID)
    : _connection(std::move(connection)), _peerID(peerID) {}

NetStream::~NetStream() {
    close();
}

void NetStream::publish(const std::string& name) {
    begin(State::PUBLISHING);
    if (_peerID == CONNECT_TO_SERVER) {
        // Queued before the stream is asked for, so that it stands first in the backlog, ahead of
        // tags sent right after `publish`.
        command(RtmpCommand::PUBLISH, Value::list({name, "live"}));
        return openOnServer();
    }
    if (!_connection->_peers || !_connection->_peers->publish(this, name))
        return fail();
    // No server answers for a stream published to peers, so its success is announced from here.
    announceLater(RtmpStatus::PUBLISH_START);
}

void NetStream::play(const std::string& name) {
    begin(State::WAITING);
    // `_wanted` outlives a close, but the other end of a new play knows nothing of it. A refusal
    // is therefore repeated, and ahead of "play", so that it is known before the first tag.
    if (!_wanted.audio)
        receiveAudio(false);
    if (!_wanted.video)
        receiveVideo(false);
    command(RtmpCommand::PLAY, Value::list({name, LIVE_OR_RECORDED}));
    _peerID == CONNECT_TO_SERVER ? openOnServer() : openOnPeer();
}

void NetStream::close() {
    // Raised even on an idle stream: the announcement posted by `fail` belongs to that idle use,
    // and a further `close` or `play` cancels it.
    ++_use;
    if (std::exchange(_state, State::IDLE) == State::IDLE)
        return;
    if (_connection->_peers)
        _connection->_peers->unpublish(this);
    // The server's link is shared with the connection, so just this stream is deleted on it. A
    // peer link serves this stream alone and is closed whole. The id is still needed here and is
    // reset afterwards.
    if (const Ref<RtmpLink> link = std::exchange(_link, nullptr); link && _peerID == CONNECT_TO_SERVER)
        link->send(RtmpCommand{RtmpCommand::DELETE_STREAM, Value::list({_streamId})}.toMessage());
    else if (link)
        link->close();
    _streamId = 0;
    _backlog.clear();
    _outgoing = {};
    // The same pass sweeps out entries whose stream is gone.
    std::erase_if(_connection->_streams,
                  [this](const Weak<NetStream>& other) { return !other || other.get() == this; });
}

void NetStream::sendTag(FlvTag tag) {
    if (_state != State::PUBLISHING)
        return;
    if (_peerID != CONNECT_TO_SERVER)
        return _connection->_peers->relay(this, tag);
    // Before `attach` there is no link to be congested, so the backlog's length decides. With
    // "publish" and 256 tags queued it holds 257 messages, and the gate is told that the stream is
    // behind.
    if (_outgoing.admits(tag, _link ? _link->congested() : _backlog.size() > MAX_BACKLOG))
        transmit(RtmpMessage::fromPublishedTag(std::move(tag), _streamId));
}

void NetStream::send(const std::string& operation, const std::vector<Value>& arguments) {
    sendTag(FlvTag::script(operation, arguments));
}

void NetStream::receiveAudio(bool wanted) {
    _wanted.audio = wanted;
    command(RtmpCommand::RECEIVE_AUDIO, Value::list({wanted}));
}

void NetStream::receiveVideo(bool wanted) {
    _wanted.video = wanted;
    command(RtmpCommand::RECEIVE_VIDEO, Value::list({wanted}));
}

void NetStream::setPaused(bool paused, double position) {
    command(RtmpCommand::PAUSE, Value::list({paused, position}));
}

void NetStream::seek(double position) {
    command(RtmpCommand::SEEK, Value::list({position}));
}

void NetStream::begin(State state) {
    close();
    _state = state;
    _connection->_streams.emplace_back(this);
}

void NetStream::openOnServer() {
    if (!_connection->connected())
        return fail();
    // Owned by the connection: a stream that has closed or gone meanwhile still has to be given back to the server.
    const auto opened = [connection = _connection.get(), self = Weak<NetStream>(this), use = _use](const Value& id) {
        // Publishing twice on a new stream shows the need for the number: the uses are 1 and 2, so
        // the answer to the first request finds 1 != 2 and its id is given back.
        if (self && self->_use == use)
            self->attach(connection->_link, id.toUint());
        else
            connection->send({RtmpCommand::DELETE_STREAM, Value::list({id})}, {});
    };
    // A refusal leaves no id to give back, so unlike the result it may be ignored once the stream
    // has moved on.
    _connection->send({RtmpCommand::CREATE_STREAM}, {{_connection, opened}, whileInUse(&NetStream::fail)});
}

void NetStream::openOnPeer() {
    if (!_connection->connected() || !_connection->_peers)
        return fail();
    const auto dialled = [this, use = _use](const Ref<RtmpLink>& link) {
        if (_use == use)
            link ? followPeer(link) : fail();
    };
    _connection->_peers->dial(_peerID, {this, dialled});
}

void NetStream::followPeer(const Ref<RtmpLink>& link) {
    // Kept before the link is open, so that `close` can reach it. The id stays 0 until `onOpen`,
    // and commands go on waiting in the backlog.
    _link = link;
    link->onOpen = {this, [this] { attach(_link, PeerNode::STREAM_ID); }};
    link->onCommand = {this, &NetStream::onCommand};
    link->onTag = {this, [this](std::uint32_t, FlvTag& tag) { onTag(tag); }};
    link->onLost = {this, &NetStream::onLost};
}

void NetStream::attach(Ref<RtmpLink> link, std::uint32_t streamId) {
    // Link and id must be set before the flush, since `transmit` would queue the messages again
    // under id 0.
    _link = std::move(link);
    _streamId = streamId;
    for (RtmpMessage& message : std::exchange(_backlog, {}))
        transmit(std::move(message));
}

void NetStream::transmit(RtmpMessage message) {
    // Queued messages were built before the id was known, so it is stamped at sending. With
    // neither an id nor a use in progress, the message is dropped.
    message.streamId = _streamId;
    if (_streamId != 0)
        _link->send(message);
    else if (_state != State::IDLE)
        _backlog.push_back(std::move(message));
}

void NetStream::command(const char* name, Value arguments) {
    transmit(RtmpCommand{name, std::move(arguments)}.toMessage());
}

// The use is captured when the callback is made, not when it runs. `step` may be a member function
// such as `fail` or a lambda that takes the stream; the value passed to the callback is ignored.
template <class Step> Callback<const Value&> NetStream::whileInUse(Step step) {
    return {this, [this, use = _use, step] {
                if (_use == use)
                    std::invoke(step, this);
            }};
}

// `code` is captured as a view and read in a later turn, so its characters must live that long, as
// those of the `RtmpStatus` constants do.
void NetStream::announceLater(std::string_view code) {
    const auto announce = [code](NetStream* stream) { stream->dispatchEvent(NET_STATUS, RtmpStatus(code)); };
    EventLoop::post([step = whileInUse(announce)] { step({}); });
}

// The order matters: `close` resets the state that selects the code, and it raises `_use`, which
// would cancel an announcement made before it.
void NetStream::fail() {
    const bool published = _state == State::PUBLISHING;
    close();
    announceLater(published ? RtmpStatus::PUBLISH_BAD_NAME : RtmpStatus::PLAY_FAILED);
}

bool NetStream::admits(const std::string& peerID) const {
    // Without a handler the peer is admitted. With one the answer starts as false, so a handler
    // that sets nothing refuses.
    bool admitted = !_admission;
    if (_admission)
        EventLoop::turn([&] { (*_admission)(peerID, admitted); });
    return admitted;
}

void NetStream::onCommand(const RtmpCommand& command) {
    if (command.name != RtmpCommand::ON_STATUS) {
        _client.invoke(command.name, command.arguments);
        return;
    }
    const RtmpStatus status = RtmpStatus::fromRecord(command.arguments[0]);
    if (status.code == RtmpStatus::PLAY_FAILED || status.code == RtmpStatus::PUBLISH_BAD_NAME)
        close();
    else if (_state != State::PUBLISHING && status.code == RtmpStatus::PLAY_START)
        _state = State::PLAYING;
    else if (_state == State::PLAYING && status.code == RtmpStatus::PLAY_UNPUBLISH_NOTIFY)
        _state = State::ENDED;
    // Comes last, so that a `play` started by a listener is not undone by the `close` above.
    dispatchEvent(NET_STATUS, status);
}

void NetStream::onTag(FlvTag& tag) {
    // Not every server obeys "receiveAudio" and "receiveVideo", and some frames are always under way.
    if (!_wanted.admits(tag, false))
        return;
    // The first value names the operation and the rest are its arguments: "onMetaData" followed by
    // one record invokes `onMetaData` with that record.
    if (const std::vector<Value> values = scriptValues(tag); !values.empty())
        _client.invoke(values.front().text(), std::vector(values.begin() + 1, values.end()));
    dispatchEvent(TAG, std::move(tag));
}

void NetStream::onLost() {
    // Read before `close` resets it. An ended play has already heard that its publisher went, so
    // it gets no second notice.
    const State state = _state;
    close();
    if (state == State::PLAYING || state == State::WAITING)
        announceLater(state == State::PLAYING ? RtmpStatus::PLAY_UNPUBLISH_NOTIFY : RtmpStatus::PLAY_FAILED);
}

} // namespace qb
