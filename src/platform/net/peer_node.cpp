/*
 * Runs both sides of direct play: it dials peers to play their streams, and receives guests who
 * come for the streams published here. A guest is served once the introduction service has located
 * its identity and its "play" has named a stream, in whichever order these happen. `admit` is
 * tried after both, and again when a publisher of that name appears, so an early guest simply
 * waits. From then on `relay` reaches it through the publication's `LiveStream`, until `unpublish`
 * or `dismiss`.
 */
#include "platform/net/peer_node.h"

#include "base/event_loop.h"
#include "base/lists.h"
#include "platform/net/net_stream.h"
#include "platform/net/peer_certificate.h"
#include "platform/net/rtmp_link.h"

#include <QNetworkProxy>
#include <QTcpServer>

namespace qb {

namespace {

constexpr std::size_t MAX_GUESTS = 256;

// Passes on the bare descriptor, because `welcome` wraps it in a `QSslSocket` of its own. The base
// class is not called, so it queues no pending connection.
class Listener : public QTcpServer {
public:
    explicit Listener(Callback<qintptr> accept) : _accept(std::move(accept)) { setProxy(QNetworkProxy::NoProxy); }

private:
    void incomingConnection(qintptr descriptor) override {
        EventLoop::turn([&] { _accept(descriptor); });
    }

    Callback<qintptr> _accept;
};

} // namespace

/// A peer that has come to play one of our streams.
struct PeerNode::Guest : Object {
    Ref<RtmpLink> link;
    Subscriber subscriber;
    /// The introduction service knows its identity.
    bool verified = false;
    // Set by the first "play"; later ones are ignored.
    std::optional<std::string> name;
};

// `_id` is computed from `_tls`, so `_tls` must stay declared ahead of it.
PeerNode::PeerNode(NetConnection* introduction)
    : _introduction(introduction), _tls(makePeerConfiguration()), _id(peerIdentityOf(_tls.localCertificate())) {}

// Defined here, where `Guest` and `QTcpServer` are complete types; the header just declares them.
PeerNode::~PeerNode() = default;

int PeerNode::listen(const QHostAddress& address) {
    _listener = std::make_unique<Listener>(Callback<qintptr>(this, &PeerNode::welcome));
    // With no port given, the system picks a free one. If listening fails, the port returned is 0.
    _listener->listen(address);
    return _listener->serverPort();
}

void PeerNode::dial(const std::string& peerID, const Callback<const Ref<RtmpLink>&>& done) {
    locate(peerID, {this, [this, peerID, done](const Value& place) {
                        if (place.isNothing())
                            return done(nullptr);
                        auto socket = std::make_unique<QSslSocket>();
                        socket->setProxy(QNetworkProxy::NoProxy);
                        socket->setSslConfiguration(_tls);
                        socket->connectToHostEncrypted(QString::fromStdString(place["address"].text()),
                                                       static_cast<quint16>(place["port"].toInt()));
                        // The address tells where to connect, not who answers there, so the link
                        // is also given the identity that it must find.
                        const auto isWanted = [peerID](const std::string& shown) { return shown == peerID; };
                        done(make<RtmpLink>(std::move(socket), RtmpSession::Role::CLIENT, isWanted));
                    }});
}

void PeerNode::locate(const std::string& peerID, const Callback<const Value&>& done) {
    // A failed call is handed on as a null value, so that callers have one test for a peer that
    // was not located.
    if (_introduction)
        _introduction->call(RtmpCommand::LOCATE_PEER, {done, [done] { done(nullptr); }}, {Value(peerID)});
}

bool PeerNode::publish(NetStream* publisher, const std::string& name) {
    if (const Publication* older = find(name)) {
        // A name is held just as long as its publisher is alive. `unpublish` erases the entry, so
        // `older` must not be read after it.
        if (older->publisher->alive())
            return false;
        unpublish(older->publisher);
    }
    _publications[name].publisher = publisher;
    // The publisher is asked about those who wait in a later turn, when its owner has finished setting it up.
    for (const Ref<Guest>& guest : _guests)
        if (guest->name == name)
            EventLoop::post([step = Callback<>(this, [this, guest] { admit(guest); })] { step(); });
    return true;
}

void PeerNode::relay(const NetStream* publisher, const FlvTag& tag) {
    for (auto& [name, publication] : _publications)
        if (publication.publisher == publisher)
            publication.stream.publish(tag);
}

void PeerNode::unpublish(const NetStream* publisher) {
    // Searched by publisher, not by name: `NetStream::close` also calls this for streams that
    // play, which have no entry here.
    const auto found =
        std::ranges::find(_publications, publisher, [](const auto& entry) { return entry.second.publisher; });
    if (found == _publications.end())
        return;
    found->second.stream.end();
    _publications.erase(found);
}

void PeerNode::welcome(qintptr descriptor) {
    auto socket = std::make_unique<QSslSocket>();
    // The socket takes the descriptor before the guests are counted, so that on the early return
    // its destructor closes the connection. With 256 guests present, the next one is turned away
    // like this.
    if (!socket->setSocketDescriptor(descriptor) || _guests.size() >= MAX_GUESTS)
        return;
    socket->setSslConfiguration(_tls);
    socket->startServerEncryption();

    const Ref<Guest> guest = _guests.emplace_back(make<Guest>());
    // Any identity is accepted at this point, as no particular peer is expected; `verify` decides
    // about it once the link is open.
    guest->link = make<RtmpLink>(std::move(socket), RtmpSession::Role::SERVER, [](const std::string&) { return true; });
    guest->subscriber = {guest->link.get(), STREAM_ID};
    // Its link reports only while the guest lives.
    Guest* const self = guest.get();
    // These handlers hold a plain pointer, because a `Ref` stored in the guest's own link would
    // keep guest and link alive through each other.
    guest->link->onOpen = {this, [this, self] { verify(self); }};
    guest->link->onCommand = {this, [this, self](const RtmpCommand& command) { obey(self, command); }};
    guest->link->onLost = {this, [this, self] { dismiss(self); }};
}

void PeerNode::verify(const Ref<Guest>& guest) {
    // The captured `Ref` keeps the guest alive during the lookup, but it may be dismissed
    // meanwhile; `admit` checks for that.
    locate(guest->link->farID(), {this, [this, guest](const Value& place) {
                                      guest->verified = !place.isNothing();
                                      guest->verified ? admit(guest) : dismiss(guest);
                                  }});
}

void PeerNode::obey(const Ref<Guest>& guest, const RtmpCommand& command) {
    if (command.name == RtmpCommand::PLAY && !guest->name) {
        guest->name = command.arguments[0].text();
        admit(guest);
    } else if (command.name == RtmpCommand::RECEIVE_AUDIO || command.name == RtmpCommand::RECEIVE_VIDEO) {
        // `NetStream::play` sends these commands ahead of "play", so there may be no name or
        // publication yet.
        const Publication* publication = guest->name ? find(*guest->name) : nullptr;
        LiveStream::switchReception(guest->subscriber, command, publication ? &publication->stream : nullptr);
    }
}

// May be called at any time and repeatedly: it returns while a condition is unmet, and a guest
// already subscribed is neither asked about nor added again.
void PeerNode::admit(const Ref<Guest>& guest) {
    if (!guest->verified || !guest->name || !contains(_guests, guest))
        return;
    Publication* publication = find(*guest->name);
    if (!publication || !publication->publisher->alive() || publication->stream.has(guest->subscriber))
        return;
    // Holds the publisher while its handler runs, which may drop other references to it.
    const Ref<NetStream> publisher = publication->publisher;
    if (!publisher->admits(guest->link->farID())) {
        // Must go out before `dismiss` closes the link.
        guest->link->sendStatus(STREAM_ID, RtmpStatus::PLAY_FAILED);
        return dismiss(guest);
    }
    // Whoever was asked may have closed the stream.
    publication = find(*guest->name);
    // The name may meanwhile belong to another stream, whose own handler has not been asked about
    // this guest.
    if (!publication || publisher != publication->publisher)
        return;
    publication->stream.add(guest->subscriber);
    publisher->dispatchEvent(NetStream::NET_STATUS, RtmpStatus(RtmpStatus::PLAY_START));
}

// `guest` must not refer to an element of `_guests`, since `std::erase` moves the elements while
// comparing with it. The callers pass a `Ref` of their own.
void PeerNode::dismiss(const Ref<Guest>& guest) {
    for (auto& [name, publication] : _publications)
        publication.stream.remove(guest->subscriber);
    guest->link->close();
    std::erase(_guests, guest);
}

// The pointer stays valid while other names come and go, but not once `unpublish` erases this
// entry.
PeerNode::Publication* PeerNode::find(const std::string& name) {
    const auto found = _publications.find(name);
    return found == _publications.end() ? nullptr : &found->second;
}

} // namespace qb
