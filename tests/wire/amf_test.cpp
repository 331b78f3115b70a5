#include "base/numbers.h"
#include "base/text.h"
#include "wire/hex.h"
#include "wire/remoting.h"

namespace qb {
namespace {

using test::hex;
using test::repeated;

struct Sample {
    Value value;
    std::string bytes;
};

Value point(int x) {
    Value record = Value::record({{"x", x}});
    record.setAlias("P");
    return record;
}

Value sparse() {
    return Value::list({true}).setAt(5, false).set("k", nullptr);
}

TEST(Amf3, WritesAndReadsThePublishedForms) {
    const Value shared = Value::list();
    const Sample samples[] = {
        {Value(), "00"},
        {nullptr, "01"},
        {true, "03"},
        {127, "04 7F"},
        {128, "04 8100"},
        {0x4000, "04 818000"},
        {0x200000, "04 80C08000"},
        {0xFFFFFFF, "04 BFFFFFFF"},
        {-1, "04 FFFFFFFF"},
        {-0x10000000, "04 C0808000"},
        {0x10000000, "05 41B0000000000000"},
        {1.5, "05 3FF8000000000000"},
        {"é", "06 05 C3A9"},
        {Date(2), "08 01 4000000000000000"},
        {Bytes{1, 2}, "0C 05 0102"},
        {Value::list({"a", "", "a"}), "09 07 01  06 03 61  06 01  06 00"},
        {Value::record({{"k", "k"}}), "0A 0B 01  03 6B 06 00  01"},
        {Value::list(
             {Value::record({{"text", std::string(20, 'x')}}), Value::record({{"text", std::string(20, 'x')}})}),
         "09 05 01  0A 0B 01 09 74657874 06 29 " + repeated("78", 20) + " 01  0A 01 00 06 02 01"},
        {sparse(), "09 03  03 35 02  03 6B 01  01  03"},
        {Value::list({point(1), point(2)}), "09 05 01  0A 0B 03 50 03 78 04 01 01  0A 01 02 04 02 01"},
        {Value::list({Bytes(), shared, shared}), "09 07 01  0C 01  09 01 01  09 04"},
    };
    for (const Sample& sample : samples) {
        EXPECT_EQ(encodeAmf3(sample.value), hex(sample.bytes)) << sample.value;
        EXPECT_EQ(decodeAmf3(hex(sample.bytes)), sample.value) << sample.bytes;
    }
    EXPECT_TRUE(std::isnan(decodeAmf3(encodeAmf3(NOT_A_NUMBER)).toNumber()));
}

// Past the first few dozen texts the table of texts grows, and every text must keep its number through that.
TEST(Amf3, RefersToEveryTextWrittenBeforeHoweverManyThereAre) {
    constexpr int COUNT = 200;
    Value list = Value::list();
    std::size_t inlineBytes = 0;
    for (int i = 0; i < 2 * COUNT; ++i) {
        const std::string text = concat("text ", i % COUNT);
        list.push(text);
        if (i < COUNT)
            inlineBytes += 2 + text.size();
    }
    const Bytes bytes = encodeAmf3(list);
    // The list's head, each text once in full, then a reference to each: one byte for the first 64, two after.
    EXPECT_EQ(bytes.size(), 4 + inlineBytes + 64 * 2 + (COUNT - 64) * 3);
    EXPECT_EQ(Bytes(bytes.end() - 3, bytes.end()), hex("06 830E")) << "the last refers to text 199";
    EXPECT_EQ(decodeAmf3(bytes), list);
}

TEST(Amf3, ReadsFormsThatItNeverWrites) {
    const Sample samples[] = {
        {Value::list({point(1), point(2)}), "09 05 01  0A 13 03 50 03 78 04 01  0A 01 04 02"},
        {Value::list({-1}), "0D 03 00 FFFFFFFF"},
        {Value::list({0xFFFFFFFFu}), "0E 03 00 FFFFFFFF"},
        {Value::list({true}), "10 03 00 03 2A 03"},
        {Value::record({{"7", true}}), "11 03 00 04 07 03"},
        {"<a/>", "0B 09 3C612F3E"},
        {Value::list({false, true}), "09 01  03 31 03  03 30 02  01"},
    };
    for (const Sample& sample : samples)
        EXPECT_EQ(decodeAmf3(hex(sample.bytes)), sample.value) << sample.bytes;
}

TEST(Amf0, WritesAndReadsThePublishedForms) {
    const Sample samples[] = {
        {1.5, "00 3FF8000000000000"},
        {true, "01 01"},
        {"a", "02 0001 61"},
        {nullptr, "05"},
        {Value(), "06"},
        {Date(2), "0B 4000000000000000 0000"},
        {Value::record({{"a", nullptr}}), "03 0001 61 05 0000 09"},
        {point(0), "10 0001 50 0001 78 00 0000000000000000 0000 09"},
        {Value::list({true}), "0A 00000001 01 01"},
        {sparse(), "08 00000003  0001 30 0101  0001 35 0100  0001 6B 05  0000 09"},
        {Bytes{7}, "11 0C 03 07"},
        {std::string(0x10000, 'a'), "0C 00010000" + repeated("61", 0x10000)},
    };
    for (const Sample& sample : samples) {
        EXPECT_EQ(encodeAmf0({sample.value}), hex(sample.bytes)) << sample.bytes.substr(0, 40);
        EXPECT_EQ(decodeAmf0(hex(sample.bytes)).at(0), sample.value);
    }
    const std::vector<Value> twice = decodeAmf0(hex("03 0000 09  07 0000"));
    EXPECT_EQ(twice.at(0).identity(), twice.at(1).identity());
}

/// Lists in a list, each of which holds `copies` references to the one before it.
std::string chainOfReferences(int length, int copies) {
    std::string bytes = "0A" + hexText(length + 1, 8) + "0A 00000000";
    for (int link = 1; link <= length; ++link)
        bytes += "0A" + hexText(copies, 8) + repeated("07" + hexText(link, 4), copies);
    return bytes;
}

TEST(Amf, RefusesHostileInput) {
    const std::pair<const char*, std::string> inputs[] = {
        {"a text longer than the input", "0C FFFFFFFF 61"},
        {"a count larger than the input", "11 09 FFFFFFFF 01"},
        {"an unknown type", "11 12"},
        {"a dangling reference", "11 0A 02"},
        {"a dangling text", "11 06 00"},
        {"dangling traits", "11 0A 01"},
        {"a private encoding", "11 0A 07 03 50"},
        {"an AMF0 cycle", "03 0001 61 07 0000 0000 09"},
        {"an AMF3 cycle", "11 09 03 01 09 00"},
        {"deep AMF0", repeated("0A 00000001", 10'000) + "05"},
        {"deep AMF3", "11" + repeated("09 03 01", 10'000) + "01"},
        {"depth through references", chainOfReferences(100, 1)},
        {"doubling through references", chainOfReferences(40, 2)},
        {"a long text, many times", "11 09 818001 01 06 818001" + repeated("61", 0x2000) + repeated("0600", 0x1FFF)},
    };
    for (const auto& [name, bytes] : inputs)
        EXPECT_THROW(decodeAmf0(hex(bytes)), WireError) << name;
    EXPECT_NO_THROW(decodeAmf0(hex(chainOfReferences(10, 2))));
}

TEST(Amf, RefusesToWriteACycle) {
    Value cycle = Value::record();
    cycle.set("self", cycle);
    EXPECT_THROW(encodeAmf3(cycle), WireError);
    EXPECT_THROW(encodeAmf0({cycle}), WireError);
    cycle.remove("self");
}

TEST(Remoting, PairsCallsWithAnswersAndNoticesTruncation) {
    const RemotingMessage call = RemotingMessage::call("A.b", 1, {Value(), Value::list({1})});
    const Bytes request = encodeRemoting({{call}});
    EXPECT_EQ(request, hex("0003 0000 0001  0003 412E62  0002 2F31  0000000C  0A 00000002 06 11 0903010401"));
    for (std::size_t size = 0; size < request.size(); ++size)
        EXPECT_THROW(decodeRemoting(ByteView(request).first(size)), WireError) << size;

    const RemotingMessage received = decodeRemoting(request).messages.at(0);
    EXPECT_EQ(received.body, call.body);
    const Value result = Value::record({{"when", Date(5)}, {"frames", sparse()}});
    const RemotingPacket response = decodeRemoting(encodeRemoting(
        {{RemotingMessage::resultOf(received, result), RemotingMessage::faultOf(received, result)}, {{"h", true, 1}}}));
    EXPECT_TRUE(response.messages.at(0).isResultOf(call));
    EXPECT_TRUE(response.messages.at(1).isFaultOf(call));
    EXPECT_EQ(response.messages.at(1).body, result);
    EXPECT_EQ(response.headers.at(0).value, Value(1));
}

} // namespace
} // namespace qb
