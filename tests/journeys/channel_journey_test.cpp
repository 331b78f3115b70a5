// Our RTMP client, and clients that misbehave, against the service's RTMP server.
#include "journeys/channel_stage.h"
#include "support/environment.h"
#include "support/sample_tags.h"
#include "wire/rtmp/session.h"

#include <QTcpSocket>

namespace qb::test {
namespace {

using service::ChannelClient;
using testing::ElementsAre;
using testing::IsEmpty;

/// A client that writes what it likes, and takes nothing from the network beyond its small buffer.
class RawClient {
public:
    explicit RawClient(int port) {
        // Nothing here ever reads the socket, so Qt stops taking bytes from the kernel once 16 KiB
        // wait, and from then on the server's writes back up. The tests with a stalled client rest
        // on this.
        _socket.setReadBufferSize(16 << 10);
        _socket.connectToHost("127.0.0.1", static_cast<quint16>(port));
        _socket.waitForConnected();
    }

    RawClient& shakeHands() {
        // One version byte and two 1536-byte blocks, 3073 bytes in all. The second block goes out
        // without waiting for the server's own, as this client reads no answers.
        write(Bytes(1 + 2 * 1536, 3));
        // The receiver cuts chunks at the last size it was told, 128 bytes by default, so the size
        // is announced before any longer message follows.
        return send(RtmpMessage::control(RtmpType::SET_CHUNK_SIZE, OUTGOING_CHUNK_SIZE));
    }
    RawClient& signIn(Id user) {
        return shakeHands().send({.name = RtmpCommand::CONNECT,
                                  .arguments = Value::list({user, "", ChannelStage::proofOf(user)}),
                                  .properties = Value::record({{"app", "qb"}})});
    }
    RawClient& send(const RtmpCommand& command) { return send(command.toMessage()); }
    RawClient& send(const RtmpMessage& message) { return write(encodeChunks(message)); }
    RawClient& write(ByteView bytes) {
        _socket.write(asText(bytes).data(), static_cast<qint64>(bytes.size()));
        return *this;
    }

    /// Well before the server would give up on a silent stranger.
    bool isDropped() {
        // The socket learns of the close only while the event loop runs and its read buffer has
        // room, so this suits clients to whom the server has sent little.
        return EventLoop::runUntil([this] { return _socket.state() == QTcpSocket::UnconnectedState; }, 10'000);
    }

private:
    QTcpSocket _socket;
};

TEST(WireJourney, CallsTravelInBothDirections) {
    ChannelStage stage;
    stage.server.addOperation("broken", [](auto&&...) -> Value { throw std::runtime_error("broken"); });
    // The reply comes from another client, so `answer` is copied into the callback and called once
    // that client has replied: for {2, "add"} user 2 gets add(2, 3) and the asker gets 5. No
    // result, as after an exception or a lost connection, becomes "failed". at(0) needs the user
    // to be online.
    stage.server.addDeferredOperation("askUser", [&](const ChannelClient&, const Value& arguments, auto answer) {
        stage.server.channelsOf(arguments[0].toId())
            .at(0)
            ->invoke(arguments[1].text(), {2, 3},
                     [answer](const std::optional<Value>& result) { answer(result.value_or("failed")); });
    });
    const auto ann = stage.connect(1);
    const auto bob = stage.connect(2);
    bob->client().add("add", bob.get(), [](const Value& a, const Value& b) { return a.toInt() + b.toInt(); });
    bob->client().add("throw", bob.get(), [] { throw std::runtime_error("thrown"); });
    bob->client().add("leave", bob.get(), [&] { bob->close(); });

    // A list set only at index 40, and a string too long for a 16-bit length: both must come back
    // unchanged, behind the caller's id.
    const Value stroke = Value::record({{"frames", Value::list().setAt(40, std::string(200'000, 'x'))}});
    EXPECT_EQ(ann->ask("echo", {stroke}), Value::list({1, stroke}));
    EXPECT_EQ(ann->ask("broken").text(), RtmpStatus::CALL_FAILED);
    EXPECT_EQ(ann->ask("unknown").text(), RtmpStatus::CALL_FAILED);
    EXPECT_EQ(ann->ask("askUser", {2, "add"}), Value(5));

    const ExpectedErrors errors;
    // "leave" has to come last: it closes bob's connection in the midst of the call, after which
    // askUser would find no channel of user 2.
    for (const char* operation : {"unknown", "throw", "leave"})
        EXPECT_EQ(ann->ask("askUser", {2, operation}), Value("failed")) << operation;
    EXPECT_THAT(errors.messages, ElementsAre("thrown"));
    EXPECT_TRUE(EventLoop::runUntil([&] { return stage.online == 1; }));

    bool told = false;
    ann->client().add("lastWord", ann.get(), [&] { told = true; });
    const ChannelClient annOnServer = stage.server.channels().at(0);
    annOnServer->invoke("lastWord", {});
    // Closing right after the call must still deliver it. Ann is to hear of the close after the
    // call queued before it, so `told` is checked without another wait.
    annOnServer->close();
    EXPECT_TRUE(ann->hears(RtmpStatus::CONNECT_CLOSED));
    EXPECT_TRUE(told);
}

TEST(WireJourney, OnlyAProofOpensTheChannelAndATokenOnlyStreams) {
    ChannelStage stage;
    // "proof2" is not user 1's "proof1", a missing proof matches nothing, and a right token does
    // not make up for a wrong proof. The introduction address refuses a connection without
    // arguments, token or not.
    const std::pair<std::string, std::vector<Value>> refused[] = {
        {stage.address("qb"), {"1", "peer", "proof2"}},
        {stage.address("qb"), {"1", "peer"}},
        {stage.address("qb?token=token1"), {"1", "peer", "wrong"}},
        {stage.address("screen?token=wrong"), {}},
        {stage.introduction(), {}},
        {stage.introduction() + "?token=token1", {}},
    };
    for (const auto& [address, arguments] : refused) {
        const auto connection = make<ConnectionProbe>();
        connection->connect(address, arguments);
        EXPECT_TRUE(connection->hears(RtmpStatus::CONNECT_FAILED)) << address;
    }
    for (const char* path : {"qb", "qb?token=token1"})
        EXPECT_EQ(ChannelStage::open(stage.address(path))->ask("echo").text(), RtmpStatus::CALL_FAILED);
    EXPECT_TRUE(publishing(ChannelStage::open(stage.address("screen")), "1")->hears(RtmpStatus::PUBLISH_BAD_NAME));
    EXPECT_TRUE(playing(ChannelStage::open(stage.address("screen")), "1?token=x")->hears(RtmpStatus::PLAY_FAILED));
    EXPECT_EQ(stage.online, 0);

    const auto error = testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr("the port is taken"));
    EXPECT_THAT([&] { service::ChannelServer({}).listen("127.0.0.1", stage.port()); }, error);
}

TEST(WireJourney, AStreamReachesEarlyAndLatePlayersUntilItsPublisherGoes) {
    ChannelStage stage;
    const auto early = playing(stage.connect(2), "camera");
    // Playing a name that nobody publishes is answered but not ended: the same stream hears
    // PLAY_START once the camera begins. Waiting here makes sure that the player came before the
    // publisher.
    ASSERT_TRUE(early->hears(RtmpStatus::PLAY_STREAM_NOT_FOUND));
    const auto elsewhere = playing(stage.connect(2, "screen"), "camera");

    const auto ann = stage.connect(1);
    const auto camera = publishing(ann, "camera");
    const FlvTag metadata = FlvTag::metadata(Value::record({{"width", 320}}));
    // Two key frames, so that the late player shows which one it is started from. The tags need
    // not wait for PUBLISH_START, as they follow the publish request on the same connection.
    for (const FlvTag& tag : {metadata, videoHeader(), keyFrame(0), keyFrame(40), interFrame(80)})
        camera->sendTag(tag);
    EXPECT_TRUE(camera->hears(RtmpStatus::PUBLISH_START));
    EXPECT_TRUE(early->hears(RtmpStatus::PLAY_START));
    ASSERT_TRUE(early->receives(interFrame(80)));

    const auto late = make<StreamProbe>(stage.connect(3));
    int width = 0;
    late->client().add("onMetaData", late.get(), [&](const Value& fields) { width = fields["width"].toInt(); });
    // Must come before play, hence no playing() here: with video off the player gets the metadata
    // but neither header nor frames.
    late->receiveVideo(false);
    late->play("camera");
    ASSERT_TRUE(late->hears(RtmpStatus::PLAY_START));
    camera->sendTag(audioFrame(90));
    ASSERT_TRUE(late->receives(audioFrame(90)));
    // Video switched on starts from the latest key frame, so the header, 40 and 80 follow although
    // audio 90 has gone before, and key frame 0 is not sent.
    late->receiveVideo(true);
    ASSERT_TRUE(late->receives(interFrame(80)));
    EXPECT_THAT(late->tags, ElementsAre(metadata, audioFrame(90), videoHeader(), keyFrame(40), interFrame(80)));
    EXPECT_EQ(width, 320);

    // Ends the stream but not the connection, so the camera can publish again, and the player that
    // stayed hears PLAY_START without asking anew.
    camera->close();
    EXPECT_TRUE(late->hears(RtmpStatus::PLAY_UNPUBLISH_NOTIFY));
    camera->publish("camera");
    EXPECT_TRUE(late->hears(RtmpStatus::PLAY_START));
    stage.server.channelsOf(1).at(0)->close();
    EXPECT_TRUE(late->hears(RtmpStatus::PLAY_UNPUBLISH_NOTIFY));
    EXPECT_THAT(elsewhere->tags, IsEmpty());
}

TEST(WireJourney, TheRulesDecideWhoPublishesAndWhoGoesOnPlaying) {
    ChannelStage stage;
    const auto first = publishing(stage.connect(1), "camera");
    ASSERT_TRUE(first->hears(RtmpStatus::PUBLISH_START));
    EXPECT_TRUE(publishing(stage.connect(2), "camera")->hears(RtmpStatus::PUBLISH_BAD_NAME));
    EXPECT_TRUE(publishing(stage.connect(stage.outsider), "other")->hears(RtmpStatus::PUBLISH_BAD_NAME));
    EXPECT_TRUE(playing(stage.connect(stage.outsider), "camera")->hears(RtmpStatus::PLAY_FAILED));

    // User 1 publishes his own name from a second connection while `first` is still held, and is
    // let in where user 2 was refused.
    const auto camera = publishing(stage.connect(1), "camera");
    ASSERT_TRUE(camera->hears(RtmpStatus::PUBLISH_START));
    const auto leaver = playing(stage.connect(2), "camera");
    const auto stayer = playing(stage.connect(3), "camera");
    ASSERT_TRUE(leaver->hears(RtmpStatus::PLAY_START) && stayer->hears(RtmpStatus::PLAY_START));
    // The right to play was checked when the two players began. recheckPlayers applies the rule
    // again, with user 2 now the outsider, so the leaver is put out and the stayer plays on.
    stage.outsider = 2;
    stage.server.recheckPlayers();
    camera->sendTag(keyFrame(0));
    EXPECT_TRUE(leaver->hears(RtmpStatus::PLAY_FAILED));
    EXPECT_TRUE(stayer->receives(keyFrame(0)));

    stage.server.channelsOf(3).at(0)->close();
    EXPECT_TRUE(stayer->hears(RtmpStatus::PLAY_UNPUBLISH_NOTIFY));
}

TEST(WireJourney, ASubscriberThatStopsReadingLosesFramesAndSlowsNobody) {
    constexpr std::size_t FRAME_SIZE = 256 << 10;
    ChannelStage stage;
    const auto camera = publishing(stage.connect(1), "camera");
    const auto watcher = playing(stage.connect(2), "camera");
    RawClient stalled(stage.port());
    // The play goes to stream 1 without waiting for the answer to CREATE_STREAM, since this client
    // reads none.
    stalled.signIn(3).send({RtmpCommand::CREATE_STREAM}).send({RtmpCommand::PLAY, Value::list({"camera"}), 1});
    ASSERT_TRUE(watcher->hears(RtmpStatus::PLAY_START));

    for (std::uint32_t time = 0; time < 160; ++time) {
        camera->sendTag(keyFrame(time, FRAME_SIZE));
        // Waiting for the watcher before the next frame means that a stalled subscriber that held
        // up the others would fail the test here. In all, 160 frames of 256 KiB pass, 40 MiB.
        ASSERT_TRUE(watcher->receives(keyFrame(time, FRAME_SIZE)));
        watcher->tags.clear();
    }
    const ChannelClient behind = stage.server.channelsOf(3).at(0);
    // More than one frame waiting shows that the client has stalled; less than eight, 2 MiB of the
    // 40 MiB, shows that frames were left out rather than queued.
    EXPECT_GT(behind->queuedBytes(), FRAME_SIZE);
    EXPECT_LT(behind->queuedBytes(), 8 * FRAME_SIZE);
}

TEST(WireJourney, AClientThatTakesNoneOfItsPushesIsDroppedOnceTheyPileUp) {
    constexpr std::size_t PUSH_SIZE = 1 << 20;
    // Far more than the kernel's buffers and the connection's queue hold together.
    constexpr int MOST_PUSHES = 200;
    ChannelStage stage;
    const auto bystander = stage.connect(1);
    RawClient stalled(stage.port());
    stalled.signIn(3);
    ASSERT_TRUE(EventLoop::runUntil([&] { return !stage.server.channelsOf(3).empty(); }));
    const ChannelClient behind = stage.server.channelsOf(3).at(0);

    const std::string push(PUSH_SIZE, 'x');
    // The 200 pushes of 1 MiB only bound the loop, which ends as soon as the server no longer
    // lists user 3.
    for (int pushed = 0; pushed < MOST_PUSHES && !stage.server.channelsOf(3).empty(); ++pushed)
        behind->invoke("serverNotifier", {push});
    // The client reads too little to hear of its end, but the service has let it go, and what was queued with it.
    EXPECT_TRUE(EventLoop::runUntil([&] { return stage.online == 1 && behind->queuedBytes() == 0; }));
    EXPECT_EQ(bystander->ask("echo", {"still here"}), Value::list({1, "still here"}));
}

TEST(WireJourney, HostileInputClosesOnlyItsOwnConnection) {
    ChannelStage stage;
    const auto bystander = stage.connect(1);
    const auto callWith = [](const std::string& argument) {
        RtmpMessage message = RtmpCommand{"echo"}.toMessage();
        // Appended after the encoded command, so the raw bytes stand where its argument is read.
        ByteWriter(message.payload).append(asBytes(argument));
        return message;
    };
    // Each level adds three bytes, 300'001 in all, and the nesting is never closed; a reader that
    // recursed without a limit could run out of stack.
    std::string deep = "\x11";
    for (int level = 0; level < 100'000; ++level)
        deep += "\x09\x03\x01";
    const std::pair<const char*, std::function<void(RawClient&)>> attacks[] = {
        {"another protocol", [](RawClient& raw) { raw.write(asBytes("GET / HTTP/1.1\r\n")); }},
        {"a call before connect", [](RawClient& raw) { raw.shakeHands().send({"echo"}); }},
        {"a talkative stranger",
         [](RawClient& raw) { raw.shakeHands().send(RtmpMessage::fromTag(keyFrame(0, 70'000), 1)); }},
        {"oversized",
         [](RawClient& raw) {
             raw.signIn(2).write(Bytes{3, 0, 0, 0, 255, 255, 255, 20, 0, 0, 0, 0});
         }},
        {"truncated", [&](RawClient& raw) { raw.signIn(2).send(callWith("\x11\x06\x7F")); }},
        {"cyclic",
         [&](RawClient& raw) {
             // Given as a list of bytes since the last one is zero, which a string literal would
             // lose on its way into std::string.
             raw.signIn(2).send(callWith({0x11, 9, 3, 1, 9, 0}));
         }},
        {"deep", [&](RawClient& raw) { raw.signIn(2).send(callWith(deep)); }},
        {"a malformed script",
         [](RawClient& raw) {
             raw.signIn(2).send(RtmpMessage{RtmpType::DATA, 1, 0, {2}});
         }},
    };
    for (const auto& [name, attack] : attacks) {
        RawClient raw(stage.port());
        attack(raw);
        EXPECT_TRUE(raw.isDropped()) << name;
        EXPECT_EQ(bystander->ask("echo", {name}), Value::list({1, name}));
    }
    // Five of the cases sign in as user 2 first; their channels must be gone from the count as
    // well.
    EXPECT_TRUE(EventLoop::runUntil([&] { return stage.online == 1; }));
}

} // namespace
} // namespace qb::test
