// Clients that meet through the service and then talk directly.
#include "journeys/channel_stage.h"
#include "platform/net/peer_certificate.h"
#include "platform/net/rtmp_link.h"
#include "support/sample_tags.h"

#include <QSslConfiguration>
#include <QSslSocket>

namespace qb::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Gives the port that the user's client announced at login. The user has to be connected to the
// stage's server when this is called.
int peerPortOf(ChannelStage& stage, Id user) {
    return findFirst(stage.server.clients(), [user](const auto& client) { return client->userId() == user; })
        ->login()
        .peerPort;
}

TEST(WireJourney, PeersConnectDirectlyAndThePublisherChoosesItsSubscribers) {
    ChannelStage stage;
    const auto ann = stage.connectPeer(1);
    const auto bob = stage.connectPeer(2);
    const auto eve = stage.connectPeer(3);
    EXPECT_THAT(ann->nearID(), testing::MatchesRegex("[0-9a-f]{64}"));

    // A caller plays the callee's stream before that is published.
    const auto waiting = playing(bob, "outgoing", ann->nearID());
    // The publisher hears PLAY_START when a subscriber begins, and answers with the info. The
    // handler is set before Bob plays the stream, so that his start isn't missed.
    const auto info = publishing(ann, "info", NetStream::DIRECT_CONNECTIONS);
    info->on(NetStream::NET_STATUS, info.get(), [&](const RtmpStatus& status) {
        if (status.code == RtmpStatus::PLAY_START)
            info->send("onInfo", {Value::list({1, 2}), 305});
    });
    const auto reader = playing(bob, "info", ann->nearID());
    Value told;
    reader->client().add("onInfo", reader.get(), [&](const Value& members, const Value& id, const Value& sync) {
        told = Value::list({members, id, sync});
    });
    // The info has come by now, yet the earlier play has heard nothing: a stream that a connected
    // peer hasn't published yet leaves the caller waiting, without a failure.
    ASSERT_TRUE(EventLoop::runUntil([&] { return told.isList(); }));
    // Two values were sent to a handler that takes three, so the last one arrives empty.
    EXPECT_EQ(told, Value::list({Value::list({1, 2}), 305, Value()}));
    EXPECT_THAT(waiting->codes, IsEmpty());

    const auto outgoing = publishing(ann, "outgoing", NetStream::DIRECT_CONNECTIONS);
    std::vector<std::string> asked;
    // The returned value decides who may subscribe: Bob's identity gives true, Eve's false. The
    // list keeps the order of the questions, and shows that each of them is asked about once.
    outgoing->onPeerConnect(outgoing.get(), [&](const std::string& peerID) {
        asked.push_back(peerID);
        return peerID == bob->nearID();
    });
    outgoing->sendTag(keyFrame(0));
    EXPECT_TRUE(outgoing->hears(RtmpStatus::PUBLISH_START));
    // Bob's play from before the publishing is now served, without a second call.
    EXPECT_TRUE(waiting->receives(keyFrame(0)));
    const auto refused = playing(eve, "outgoing", ann->nearID());
    EXPECT_TRUE(refused->hears(RtmpStatus::PLAY_FAILED));
    EXPECT_THAT(refused->tags, IsEmpty());
    EXPECT_THAT(asked, ElementsAre(bob->nearID(), eve->nearID()));

    // Sent just before the close, the message still has to arrive, as the last tag ahead of the
    // notice that the stream has ended.
    outgoing->send("onMessage", {"bye"});
    outgoing->close();
    EXPECT_TRUE(waiting->hears(RtmpStatus::PLAY_UNPUBLISH_NOTIFY));
    EXPECT_EQ(waiting->tags.back(), FlvTag::script("onMessage", {"bye"}));

    // The identity is kept for a play after Ann has left. Unlike the early play above, which
    // waited, one from a peer who is gone fails.
    const std::string gone = ann->nearID();
    ann->close();
    EXPECT_TRUE(reader->hears(RtmpStatus::PLAY_UNPUBLISH_NOTIFY));
    EXPECT_TRUE(playing(bob, "info", gone)->hears(RtmpStatus::PLAY_FAILED));
}

TEST(WireJourney, APeerWithAnotherCertificateThanItsIdentityNamesIsTurnedAway) {
    ChannelStage stage;
    const auto eve = stage.connectPeer(3);
    // There is a real stream behind Eve's port, so a play that gets nothing from it was turned
    // down and didn't merely find nothing.
    const auto bait = publishing(eve, "info", NetStream::DIRECT_CONNECTIONS);
    bait->sendTag(keyFrame(0));

    // Eve also claims somebody else's identity, and sends those who ask for it to her own port.
    const std::string claimed = peerIdentityOf(makePeerConfiguration().localCertificate());
    // The claim is made over a bare link, since the connect command has to carry an identity and a
    // port that don't belong together.
    auto socket = std::make_unique<QTcpSocket>();
    socket->connectToHost("127.0.0.1", static_cast<quint16>(stage.port()));
    const auto claim = make<RtmpLink>(std::move(socket), RtmpSession::Role::CLIENT);
    claim->onOpen = [&] {
        const Value properties =
            Value::record({{"app", "peers"}, {"peerId", claimed}, {"peerPort", peerPortOf(stage, 3)}});
        claim->send(RtmpCommand{RtmpCommand::CONNECT, Value::list({"key", 3, "proof3"}), 0, 1, properties}.toMessage());
    };
    // Eve's own client and the claim make two. Bob may ask only once the service knows both, or it
    // couldn't locate the claimed identity.
    ASSERT_TRUE(EventLoop::runUntil([&] { return stage.server.clients().size() == 2; }));

    const auto bob = stage.connectPeer(2);
    // The service passes the claimed port on as it was announced, so the refusal that follows
    // comes from the connection between the peers.
    EXPECT_EQ(bob->ask(RtmpCommand::LOCATE_PEER, {claimed})["port"].toInt(), peerPortOf(stage, 3));
    const auto deceived = playing(bob, "info", claimed);
    EXPECT_TRUE(deceived->hears(RtmpStatus::PLAY_FAILED));
    EXPECT_THAT(deceived->tags, IsEmpty());
    // The same port and stream work under Eve's true identity, so only the mismatch made the other
    // play fail.
    EXPECT_TRUE(playing(bob, "info", eve->nearID())->receives(keyFrame(0)));
}

TEST(WireJourney, AStrangerWhoFindsAPeersPortGetsNothing) {
    ChannelStage stage;
    const auto ann = stage.connectPeer(1);
    const auto info = publishing(ann, "info", NetStream::DIRECT_CONNECTIONS);
    ASSERT_TRUE(info->hears(RtmpStatus::PUBLISH_START));

    auto socket = std::make_unique<QSslSocket>();
    socket->setSslConfiguration(makePeerConfiguration());
    socket->connectToHostEncrypted("127.0.0.1", static_cast<quint16>(peerPortOf(stage, 1)));
    // The callback agrees to whatever it is given, so it isn't the stranger's own side that ends
    // the link.
    const auto stranger = make<RtmpLink>(std::move(socket), RtmpSession::Role::CLIENT, [](auto&&) { return true; });
    bool dropped = false;
    stranger->onOpen = [&] { stranger->send(RtmpCommand{RtmpCommand::PLAY, Value::list({"info"}), 1}.toMessage()); };
    stranger->onLost = [&] { dropped = true; };
    EXPECT_TRUE(EventLoop::runUntil([&] { return dropped; }));
    // The far identity is Ann's, which proves that the stranger did reach her port before being
    // dropped.
    EXPECT_EQ(stranger->farID(), ann->nearID());
    // PUBLISH_START was taken off the list by the wait above; were the stranger served, a
    // PLAY_START would stand here.
    EXPECT_THAT(info->codes, IsEmpty());
}

} // namespace
} // namespace qb::test
