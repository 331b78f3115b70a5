/*
 * Tests the RTMP and FLV wire formats and how a live stream serves its subscribers. The wire tests
 * feed bytes, written in hex or made by the encoders, piece by piece to a server session or FLV
 * reader and compare what comes out; the stream tests publish tags and compare what each sink was
 * sent, in order.
 */
#include "base/numbers.h"
#include "support/sample_tags.h"
#include "wire/hex.h"
#include "wire/rtmp/live_stream.h"
#include "wire/rtmp/session.h"

namespace qb {
namespace {

using namespace test;
using testing::ElementsAre;

// Keep this above 0xF000 and below twice 0xA000: each unfinished message in the refusal test must
// fit alone, while their 40960 + 40960 bytes pass 65536.
constexpr std::size_t LIMIT = 1 << 16;

/// A server's session that is past the handshake.
struct Receiver {
    Receiver() {
        // A version byte of 3 and the client's two blocks of 1536 bytes; the reply is cleared so
        // that tests see only later answers.
        session.receive(Bytes(1 + 2 * 1536, 3));
        session.next();
        sent.clear();
    }

    // Drains the session after each piece, as one piece can complete several messages. The default
    // size cuts the input at every byte.
    std::vector<RtmpMessage> take(ByteView bytes, std::size_t pieceSize = 1) {
        std::vector<RtmpMessage> messages;
        for (ByteReader input(bytes); !input.atEnd();) {
            session.receive(input.take(std::min(pieceSize, input.remaining())));
            while (std::optional<RtmpMessage> message = session.next())
                messages.push_back(*message);
        }
        return messages;
    }

    std::vector<Bytes> sent;
    // The callback holds this, so a Receiver must not be copied or moved.
    RtmpSession session{RtmpSession::Role::SERVER, LIMIT, [this](Bytes bytes) { sent.push_back(std::move(bytes)); }};
};

RtmpMessage audio(std::uint32_t time, std::string_view payload) {
    return {RtmpType::AUDIO, 1, time, hex(payload)};
}

TEST(Rtmp, ReadsEveryHeaderFormWhereverTheInputIsCut) {
    // The first byte of a chunk has the header form in its top two bits and the stream id below,
    // where 0 or 1 means that the id less 64 follows: 00 05 is stream 69, the 0x45 aborted later.
    // Stream 4 runs from 1000 to 1000 + 0x14 = 1020 and 1020 + 0x0A = 1030; the bare C4 repeats
    // that last step, giving 1040.
    const Bytes input = hex("02 000000 000004 01 00000000 00000002" // chunks of two bytes
                            "04 0003E8 000003 08 01000000 A1A2"
                            "01 0001 FFFFFF 000003 08 01000000 01000000 B1B2" // interleaved, with a long id and time
                            "C4 A3"
                            "C1 0001 01000000 B3"
                            "44 000014 000001 08 C1"
                            "84 00000A D1"
                            "C4 E1"
                            "00 05 000000 000003 08 01000000 F1F2"
                            "02 000000 000004 02 00000000 0000 C2 0045" // aborts that one
                            "00 05 000007 000000 08 01000000");
    for (const std::size_t pieceSize : {1, 5, 1000})
        EXPECT_THAT(Receiver().take(input, pieceSize),
                    ElementsAre(audio(1000, "A1A2A3"), audio(0x1000000, "B1B2B3"), audio(1020, "C1"), audio(1030, "D1"),
                                audio(1040, "E1"), audio(7, "")));
}

TEST(Rtmp, CarriesLongMessagesWithExtendedTimes) {
    Receiver receiver;
    receiver.take(encodeChunks(RtmpMessage::control(RtmpType::SET_CHUNK_SIZE, OUTGOING_CHUNK_SIZE)));
    // The last time that fits 24 bits, the value that marks an extended time, and the 32-bit
    // maximum.
    for (const std::uint32_t time : {0xFFFFFEu, 0xFFFFFFu, 0xFFFFFFFFu}) {
        const RtmpMessage message = RtmpMessage::fromTag(keyFrame(time, 2 * OUTGOING_CHUNK_SIZE), 0x01020304);
        EXPECT_THAT(receiver.take(encodeChunks(message), 100), ElementsAre(message));
    }
}

TEST(Rtmp, AnswersPingsAndAcknowledgesEachWindow) {
    Receiver receiver;
    receiver.take(encodeChunks(RtmpMessage::control(RtmpControlEvent::PING, 9)));
    receiver.take(encodeChunks(RtmpMessage::control(RtmpType::WINDOW_SIZE, 3200)));
    // The handshake counts towards the window: 3073 bytes, 18 of ping and 16 of window message
    // leave 93, which this 112-byte chunk supplies. Fed bytewise, the total is acknowledged at
    // exactly 3200.
    receiver.take(encodeChunks(audio(0, repeated("00", 100))));
    EXPECT_THAT(receiver.sent, ElementsAre(encodeChunks(RtmpMessage::control(RtmpControlEvent::PONG, 9)),
                                           encodeChunks(RtmpMessage::control(RtmpType::ACKNOWLEDGEMENT, 3200))));
}

TEST(Rtmp, RefusesHostileChunks) {
    std::string manyStreams;
    // These messages are empty, so the number of chunk streams is what gets refused, not buffered
    // data.
    for (int id = 0; id < 300; ++id)
        manyStreams += "01" + hexText(id, 4) + "000000 000000 08 00000000";
    const std::string largeChunks = "02 000000 000004 01 00000000 0000A000";
    const std::string unfinished = "000000 00F000 08 00000000" + repeated("00", 0xA000);
    const std::pair<const char*, std::string> inputs[] = {
        {"oversized", "03 000000 FFFFFF 14 00000000"},
        {"no first header", "C3"},
        {"a chunk size of 0", "02 000000 000004 01 00000000 00000000"},
        {"a short control message", "02 000000 000001 05 00000000 00"},
        {"a new length midway", "03 000000 000100 14 00000000" + repeated("00", 128) + "43 000000 000001 14"},
        {"many chunk streams", manyStreams},
        {"many unfinished messages", largeChunks + "03" + unfinished + "04" + unfinished},
    };
    for (const auto& [name, bytes] : inputs)
        EXPECT_THROW(Receiver().take(hex(bytes), 4096), WireError) << name;
}

TEST(Flv, ReadsBackAFileInPieces) {
    // The key frame's time needs more than 24 bits.
    const std::vector tags{FlvTag::metadata(Value::record({{"width", 4}})), keyFrame(0x12345678), audioFrame(3)};
    Bytes file = flvHeader();
    for (const FlvTag& tag : tags)
        ByteWriter(file).append(encodeFlvTag(tag));
    FlvReader reader;
    std::vector<FlvTag> read;
    for (const std::uint8_t& byte : file)
        for (const FlvTag& tag : reader.read({&byte, 1}))
            read.push_back(tag);
    EXPECT_EQ(read, tags);
    EXPECT_THROW(FlvReader().read(asBytes("<html>not found</html>")), WireError);
}

struct Viewer final : RtmpSink {
    void send(const RtmpMessage& message) override {
        if (message.isTag())
            tags.push_back(RtmpMessage(message).toTag());
    }
    std::size_t queuedBytes() const override { return backlog; }
    std::vector<FlvTag> take() { return std::exchange(tags, {}); }

    Subscriber subscriber{this, 1};
    std::size_t backlog = 0;
    std::vector<FlvTag> tags;
};

void publish(LiveStream& stream, std::initializer_list<FlvTag> tags) {
    for (const FlvTag& tag : tags)
        stream.publish(tag);
}

TEST(LiveStream, GivesALateSubscriberWhatItNeedsToDecodeAndNoOldPicture) {
    const FlvTag metadata = FlvTag::metadata(Value::record({{"width", 4}}));
    LiveStream stream;
    publish(stream, {metadata, videoHeader(), audioHeader(), keyFrame(0), interFrame(1), keyFrame(2), audioFrame(2),
                     FlvTag::script("onMessage", {}), interFrame(3)});
    Viewer late, afterCamera;
    stream.add(late.subscriber);
    // Headers come in a fixed order, audio before video though published the other way round, then
    // the video since the latest key frame.
    EXPECT_THAT(late.take(), ElementsAre(metadata, audioHeader(), videoHeader(), keyFrame(2), interFrame(3)));

    // Ending the video discards the kept frames, so the next subscriber gets headers and waits for
    // key frame 6.
    stream.publish(FlvTag::endOfVideo(4));
    stream.add(afterCamera.subscriber);
    publish(stream, {interFrame(5), keyFrame(6)});
    EXPECT_THAT(afterCamera.take(), ElementsAre(metadata, audioHeader(), videoHeader(), keyFrame(6)));
}

TEST(LiveStream, KeepsABoundedRunOfFrames) {
    LiveStream stream;
    publish(stream, {keyFrame(0), interFrame(1, 5 << 20), interFrame(2)});
    Viewer late;
    stream.add(late.subscriber);
    publish(stream, {interFrame(3), keyFrame(4)});
    // The 5 MiB frame is not kept, so frames 2 and 3, which build on it, are withheld too.
    EXPECT_THAT(late.take(), ElementsAre(keyFrame(0), keyFrame(4)));
}

TEST(LiveStream, ASubscriberThatFellBehindKeepsCallsAndHeadersAndResumesAtAKeyFrame) {
    const FlvTag call = FlvTag::script("onMessage", {});
    LiveStream stream;
    Viewer viewer;
    stream.add(viewer.subscriber);
    viewer.backlog = 2 << 20;
    publish(stream, {videoHeader(), keyFrame(0), audioFrame(0), call});
    viewer.backlog = 0;
    publish(stream, {interFrame(1), audioFrame(1), keyFrame(2), interFrame(3)});
    // Frame 1 builds on the dropped key frame 0, so video waits for key frame 2, while audio
    // resumes once the backlog is gone.
    EXPECT_THAT(viewer.take(), ElementsAre(videoHeader(), call, audioFrame(1), keyFrame(2), interFrame(3)));
}

} // namespace
} // namespace qb
