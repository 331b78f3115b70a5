#include "base/numbers.h"
#include "base/text.h"
#include "wire/amf3_pieces.h"
#include "wire/hex.h"
#include "wire/remoting.h"

#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <random>
#include <set>
#include <thread>
#include <unordered_map>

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

// Texts that users pick, such as comments and file names, may be made to share the hash of a hash without a key,
// here one that folds in each 8 bytes by a multiplication: any first half of 16 bytes has a second half that brings it
// back to one hash. An answer of such texts encodes about as fast as one of as many others, not in time that grows
// with the square of their number.
TEST(Amf3, TextsMadeToShareAHashEncodeAsFastAsOthers) {
    constexpr std::uint64_t SPREAD = 0x9E3779B97F4A7C15;
    constexpr int COUNT = 20'000;
    std::mt19937_64 random(7);
    const auto textOf = [](std::uint64_t first, std::uint64_t second) {
        std::string text(16, ' ');
        std::memcpy(text.data(), &first, 8);
        std::memcpy(text.data() + 8, &second, 8);
        return text;
    };
    const std::uint64_t start = 17 * SPREAD;
    const std::uint64_t target = (start ^ random()) * SPREAD ^ random();
    Value crafted = Value::list();
    Value others = Value::list();
    for (int i = 0; i < COUNT; ++i) {
        const std::uint64_t first = random();
        crafted.push(textOf(first, target ^ (start ^ first) * SPREAD));
        others.push(textOf(first, random()));
    }
    Bytes bytes;
    const auto timeOf = [&](const Value& texts) {
        const auto begun = std::chrono::steady_clock::now();
        bytes = encodeAmf3(texts);
        return std::chrono::steady_clock::now() - begun;
    };
    const auto usual = timeOf(others);
    EXPECT_LT(timeOf(crafted), 10 * usual + std::chrono::milliseconds(250));
    EXPECT_EQ(decodeAmf3(bytes), crafted);
}

// The same for the lists and records, found by their identity: met again, each is a reference to its own number,
// and one still being written when the table grows is still known to contain itself.
TEST(Amf3, RefersToEveryListAndRecordWrittenBeforeHoweverManyThereAre) {
    constexpr int COUNT = 200;
    Value list = Value::list();
    for (int i = 0; i < COUNT; ++i)
        list.push(Value::record({{"n", i}}));
    for (int i = 0; i < COUNT; ++i)
        list.push(list[i]);
    const Bytes bytes = encodeAmf3(list);
    // The list is value 0 and its records 1 to 200: a marker and a reference each, one byte up to 63, two after.
    EXPECT_EQ(Bytes(bytes.end() - 3, bytes.end()), hex("0A 8310")) << "the last refers to value 200";
    const Value decoded = decodeAmf3(bytes);
    ASSERT_EQ(decoded.size(), 2u * COUNT);
    for (int i = 0; i < COUNT; ++i) {
        EXPECT_EQ(decoded[i]["n"], Value(i));
        EXPECT_EQ(decoded[i].identity(), decoded[i + COUNT].identity()) << i;
    }

    Value cycle = Value::record();
    Value many = Value::list();
    for (int i = 0; i < COUNT; ++i)
        many.push(Value::record());
    cycle.set("many", many);
    cycle.set("self", cycle);
    EXPECT_THROW(encodeAmf3(cycle), WireError);
    cycle.remove("self");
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

// A thread of comments as answers share it: texts and traits repeated within it, an empty text, a record that it
// holds twice, and a piece of its own inside.
struct Pieces {
    /// Without `offered`, the same values for the plain writer.
    explicit Pieces(bool offered = true) {
        if (!offered)
            return;
        Amf3Pieces::offer(inner);
        Amf3Pieces::offer(thread);
    }

    Value author = Value::record({{"itemType", "user"}, {"name", "Ann"}});
    Value inner = Value::list({"inner", Date(1), Bytes{1}, point(3)});
    Value thread = Value::list({Value::record({{"itemType", "comment"}, {"name", "Ann"}, {"creator", author}}),
                                Value::record({{"itemType", "comment"}, {"name", ""}, {"creator", author}}), inner,
                                point(4), "comment"});
};

/// For each list and record met in order, the first one met before it that is the same value, or its own place.
std::vector<std::size_t> sharingOf(const Value& value) {
    std::vector<std::size_t> sharing;
    std::unordered_map<const void*, std::size_t> met;
    const std::function<void(const Value&)> walk = [&](const Value& at) {
        if (!at.identity())
            return;
        const auto [first, added] = met.try_emplace(at.identity(), sharing.size());
        sharing.push_back(first->second);
        if (!added)
            return;
        for (const Value& item : at.items())
            walk(item);
        for (const auto& [name, field] : at.fields())
            walk(field);
    };
    walk(value);
    return sharing;
}

/// The aliases of every record, in order, which equality leaves out.
std::string aliasesOf(const Value& value) {
    std::string aliases = value.isRecord() ? value.alias() + "," : "";
    for (const Value& item : value.items())
        aliases += aliasesOf(item);
    for (const auto& [name, field] : value.fields())
        aliases += aliasesOf(field);
    return aliases;
}

/// 70 texts and 70 records, so that the piece's references take two bytes.
Value manyBefore() {
    Value many = Value::list();
    for (int i = 0; i < 70; ++i)
        many.push(Value::record({{concat("t", i), i}}));
    return many;
}

// A piece is written for the sizes of the reader's tables where it stands and the numbers there of its names, texts,
// traits and records before and after it count on, the rest refers to the names that it wrote, and what else it
// shares with the rest is written again: each decodes as the plain writer's output does, the first time and again
// once the encoding is kept.
TEST(Amf3, APieceEncodedApartDecodesAsThePlainWritersOutput) {
    struct Case {
        const char* name;
        Value value;
        /// Whether the rest holds what the piece holds, which the piece's output does not share.
        bool sharesWithThePiece = false;
    };
    const auto around = [](Value before, const Value& piece) {
        return Value::list(
            {before, piece, "after", "after", point(5), point(6), Value::record({{"k", "after"}}), before});
    };
    const auto casesOf = [&](const Pieces& pieces) {
        const Value& thread = pieces.thread;
        return std::vector<Case>{
            {"alone", thread},
            {"after texts, traits and records",
             around(Value::record({{"itemType", "comment"}, {"x", point(1)}}), thread)},
            {"after more than 64 texts and records", around(manyBefore(), thread)},
            {"twice", Value::list({thread, "between", thread})},
            {"beside empty texts", Value::list({"", thread, ""})},
            {"after its names", Value::list({Value::record({{"name", 1}, {"itemType", 2}}), thread, thread.clone()})},
            {"after its names in another order at the same sizes",
             Value::list({Value::record({{"itemType", 1}, {"name", 2}}), thread, thread.clone()})},
            {"deep in a record", Value::record({{"a", Value::record({{"b", Value::list({1, thread})}})}})},
            {"beside what it holds", Value::list({pieces.author, "Ann", thread, pieces.author, "Ann"}), true},
            {"its own piece before and after it", Value::list({pieces.inner, thread, pieces.inner}), true},
        };
    };
    const Pieces offered, notOffered(false);
    const std::vector<Case> cases = casesOf(offered), plainCases = casesOf(notOffered);
    for (std::size_t at = 0; at < cases.size(); ++at) {
        const auto& [name, value, sharesWithThePiece] = cases[at];
        const Value plain = decodeAmf3(encodeAmf3(plainCases[at].value));
        ASSERT_EQ(plain, value) << name;
        for (const char* time : {"first", "kept"}) {
            const Value decoded = decodeAmf3(encodeAmf3(value));
            EXPECT_EQ(decoded, plain) << name << ", " << time;
            EXPECT_EQ(aliasesOf(decoded), aliasesOf(plain)) << name << ", " << time;
            if (!sharesWithThePiece) {
                EXPECT_EQ(sharingOf(decoded), sharingOf(plain)) << name << ", " << time;
            }
        }
    }
    const Value beside = decodeAmf3(encodeAmf3(cases[8].value));
    EXPECT_EQ(beside[2][0]["creator"].identity(), beside[2][1]["creator"].identity()) << "shared inside the piece";
    EXPECT_NE(beside[0].identity(), beside[2][0]["creator"].identity()) << "written again inside it";
    EXPECT_EQ(beside[0].identity(), beside[3].identity()) << "and shared outside it";
    const RemotingPacket answers{{RemotingMessage::resultOf({"A.b", "/1", {}}, around(manyBefore(), offered.thread)),
                                  RemotingMessage::resultOf({"A.b", "/2", {}}, Value::list({"x", offered.thread}))}};
    const RemotingPacket decoded = decodeRemoting(encodeRemoting(answers));
    for (std::size_t i = 0; i < 2; ++i)
        EXPECT_EQ(decoded.messages.at(i).body, answers.messages.at(i).body) << "each body has tables of its own";
}

/// Values of every kind that answers hold, the same for a seed with pieces or without: texts repeated and empty, long
/// and short, records with aliases and with more names than a piece looks up, lists with named entries, dates, bytes,
/// and lists and records held again later; with `offered`, a third of the lists and records become pieces as soon as
/// they are made, so that pieces lie inside pieces and beside what they hold.
class RandomValues {
public:
    RandomValues(unsigned seed, bool offered) : _random(seed), _offered(offered) {
        if (!offered)
            return;
        Value manyNames = Value::record();
        for (int i = 0; i < 70; ++i)
            manyNames.set(concat("n", 99 - i), i);
        Amf3Pieces::offer(manyNames);
        _offeredMade.push_back(manyNames);
    }

    Value next() { return make(0).first; }
    /// One of the first few pieces made, which answers of the same sizes before it meet at one point.
    Value again() { return _first.empty() ? next() : _first[below(static_cast<int>(_first.size()))]; }

private:
    int below(int bound) { return static_cast<int>(_random() % static_cast<unsigned>(bound)); }

    /// Of more than 64 names, and long enough now and then that its length takes two bytes.
    std::string name() { return below(5) == 0 ? std::string(70 + below(200), 'x') : concat("n", below(100)); }
    std::string text() { return below(6) == 0 ? std::string() : name(); }

    Value scalar() {
        switch (below(9)) {
        case 0:
            return below(1 << 30) - (1 << 29);
        case 1:
            return 0.5 + below(1000);
        case 2:
            return Date(below(100000));
        case 3:
            return Bytes(below(3), 7);
        case 4:
            return below(2) ? Value(nullptr) : Value();
        case 5:
            return below(2) == 1;
        default:
            return text();
        }
    }

    /// The value and the levels of lists and records that it holds.
    std::pair<Value, int> make(int depth) {
        const int kind = below(10);
        if (depth >= 4 || kind < 4)
            return {scalar(), 0};
        if (kind < 6 && !_made.empty()) {
            const auto& again = _made[below(static_cast<int>(_made.size()))];
            if (depth + again.second <= 6)
                return again;
        }
        Value made = kind < 8 ? Value::record() : Value::list();
        int height = 0;
        const int count = below(7);
        for (int i = 0; i < count; ++i) {
            auto [field, levels] = make(depth + 1);
            height = std::max(height, levels);
            if (made.isList() && below(4) > 0)
                made.push(std::move(field));
            else
                made.set(made.isList() ? concat("k", below(3)) : name(), std::move(field));
        }
        if (made.isRecord() && below(2))
            made.setAlias(concat("A", below(3)));
        if (below(3) == 0) {
            // Every other piece takes its list of names from one made before, which names other fields, or from one
            // of more names than a piece looks up: a list that is wrong for the value misses, and never writes other
            // bytes.
            if (_offered) {
                const bool like = !_offeredMade.empty() && _made.size() % 2 == 1;
                Amf3Pieces::offer(made, SIZE_MAX, like ? &_offeredMade[_made.size() % _offeredMade.size()] : nullptr);
                _offeredMade.push_back(made);
            }
            if (_first.size() < 4)
                _first.push_back(made);
        }
        return _made.emplace_back(made, height + 1);
    }

    std::mt19937 _random;
    const bool _offered;
    std::vector<std::pair<Value, int>> _made;
    std::vector<Value> _first;
    std::vector<Value> _offeredMade;
};

/// Whether no two lists or records that the plain writer's output holds apart are one value in `decoded`: the output
/// of pieces may hold apart what the plain writer shares, but a reference to the wrong value is a corrupted answer.
bool sharesNothingMore(const Value& decoded, const Value& plain) {
    std::unordered_map<const void*, const void*> counterparts;
    std::set<std::pair<const void*, const void*>> walked;
    const std::function<bool(const Value&, const Value&)> walk = [&](const Value& at, const Value& in) {
        if (!at.identity())
            return true;
        if (counterparts.try_emplace(at.identity(), in.identity()).first->second != in.identity())
            return false;
        if (!walked.emplace(at.identity(), in.identity()).second)
            return true;
        if (at.items().size() != in.items().size())
            return false;
        for (std::size_t i = 0; i < at.items().size(); ++i)
            if (!walk(at.items()[i], in.items()[i]))
                return false;
        for (const auto& [name, field] : at.fields())
            if (!walk(field, in[name]))
                return false;
        return true;
    };
    return walk(decoded, plain);
}

// Random answers, after tables of no entries, of more than 64 and of more than 8192 texts, traits and records, so
// that references take one, two and three bytes, and where the names of the pieces are known or not: written with
// pieces, the first time and once their encodings are kept, alone and as several bodies of one envelope, each reads as
// the plain writer's output.
TEST(Amf3, RandomValuesWithPiecesDecodeAsThePlainWritersOutput) {
    // Two of the same sizes, one of which holds the names of the random values, so that a piece meets the same sizes
    // with its names known and unknown.
    std::vector<Value> befores;
    for (const auto& [count, prefix] : {std::pair{0, "b"}, {70, "b"}, {70, "n"}, {9000, "b"}}) {
        Value before = Value::list();
        for (int i = 0; i < count; ++i) {
            Value record = Value::record({{concat(prefix, i), concat("t", i)}});
            record.setAlias(concat("B", i));
            before.push(record);
        }
        befores.push_back(before);
    }
    for (unsigned seed = 1; seed <= 8; ++seed) {
        RandomValues withPieces(seed, true), plainly(seed, false);
        RemotingPacket envelope, plainEnvelope;
        for (int round = 0; round < 12; ++round) {
            const Value& before = befores[round == 5 && seed <= 2 ? 3 : round % 3];
            const auto answerOf = [&](RandomValues& values) {
                Value answer = Value::list({before, values.again()});
                for (int i = 0; i < 4; ++i)
                    answer.push(values.next());
                return answer;
            };
            const Value answer = answerOf(withPieces), plainAnswer = answerOf(plainly);
            const Value plain = decodeAmf3(encodeAmf3(plainAnswer));
            ASSERT_EQ(plain, plainAnswer) << seed << ", " << round;
            for (const char* time : {"first", "kept"}) {
                const Value decoded = decodeAmf3(encodeAmf3(answer));
                EXPECT_EQ(decoded, plain) << seed << ", " << round << ", " << time;
                EXPECT_EQ(aliasesOf(decoded), aliasesOf(plain)) << seed << ", " << round << ", " << time;
                EXPECT_TRUE(sharesNothingMore(decoded, plain)) << seed << ", " << round << ", " << time;
            }
            const std::string response = concat("/", round);
            envelope.messages.push_back(RemotingMessage::resultOf({"A.b", response, {}}, answer));
            plainEnvelope.messages.push_back(RemotingMessage::resultOf({"A.b", response, {}}, plainAnswer));
        }
        const RemotingPacket decoded = decodeRemoting(encodeRemoting(envelope));
        const RemotingPacket plain = decodeRemoting(encodeRemoting(plainEnvelope));
        for (std::size_t i = 0; i < plain.messages.size(); ++i) {
            EXPECT_EQ(decoded.messages.at(i).body, plain.messages.at(i).body) << seed << ", body " << i;
            EXPECT_TRUE(sharesNothingMore(decoded.messages.at(i).body, plain.messages.at(i).body)) << seed << ", " << i;
        }
    }
}

// Records of a few shapes, each a piece, as a place's members and its files' comments are: those of one shape share the
// numbers of their names, and the writer knows the names of more shapes than it keeps numbers for. Between them a
// name that no piece has written yet is written as a text, and one shape names the same fields in another order, so a
// name that was unknown to one record is known to the next and a list of the same names is another list. Each
// answer, written with pieces after its viewer's own texts, reads as the plain writer's output, and writes each name
// whole once, as the plain writer does, to be referred to after.
TEST(Amf3, RecordsOfTheSameNamesDecodeAsThePlainWritersOutput) {
    const std::vector<std::vector<std::string>> shapes = {
        {"id", "firstName", "lastName", "email"}, {"id", "text", "author"}, {"email", "lastName", "firstName", "id"},
        {"id", "text", "author", "replies"},      {"left", "top"},          {"frame", "id", "text"},
    };
    const auto answerOf = [&](int viewer, bool offered) {
        Value answer = Value::list();
        for (int i = 0; i < viewer; ++i)
            answer.push(concat("own ", i));
        for (int i = 0; i < 40; ++i) {
            const std::vector<std::string>& names = shapes[(i * 7 + viewer) % shapes.size()];
            Value record = Value::record();
            for (const std::string& name : names)
                record.set(name, name == "id" ? Value(i) : Value(concat("v", i % 3)));
            if (offered)
                Amf3Pieces::offer(record);
            answer.push(record);
            if (i == 5 + viewer)
                answer.push("replies");
        }
        return answer;
    };
    for (int viewer = 0; viewer < 4; ++viewer) {
        const Value plain = decodeAmf3(encodeAmf3(answerOf(viewer, false)));
        const Value answer = answerOf(viewer, true);
        for (const char* time : {"first", "kept"}) {
            const Bytes bytes = encodeAmf3(answer);
            const Value decoded = decodeAmf3(bytes);
            EXPECT_EQ(decoded, plain) << viewer << ", " << time;
            EXPECT_TRUE(sharesNothingMore(decoded, plain)) << viewer << ", " << time;
            const std::string_view text = asText(bytes);
            for (const std::string name : {"id", "firstName", "email", "text", "author", "replies", "left", "frame"}) {
                std::size_t count = 0;
                for (std::size_t at = text.find(name); at != std::string_view::npos; at = text.find(name, at + 1))
                    ++count;
                EXPECT_EQ(count, 1u) << name << ", " << viewer << ", " << time;
            }
        }
    }
}

// A piece kept from other sizes of the reader's tables writes the bytes of one made where it stands, after tables
// whose references take one, two and three bytes and where its names are known or not.
TEST(Amf3, APieceMetAtOtherSizesWritesTheBytesOfOneMadeThere) {
    std::vector<Value> befores;
    // Each record adds two texts and two values.
    for (const auto& [count, prefix] : {std::pair{0, "b"}, {5, "b"}, {70, "b"}, {70, "n"}, {4200, "b"}}) {
        Value before = Value::list();
        for (int i = 0; i < count; ++i) {
            Value record = Value::record({{concat(prefix, i), concat("t", i)}, {"d", Date(i)}});
            record.setAlias(concat("B", i % 3));
            before.push(record);
        }
        befores.push_back(before);
    }
    const auto valuesOf = [](unsigned seed) {
        RandomValues random(seed, true);
        std::vector<Value> values{Pieces().thread};
        for (int i = 0; i < 6; ++i)
            values.push_back(random.next());
        return values;
    };
    for (unsigned seed = 1; seed <= 4; ++seed) {
        const std::vector<Value> moved = valuesOf(seed);
        for (const Value& value : moved)
            encodeAmf3(Value::list({befores[1], value}));
        for (std::size_t at = 0; at < befores.size(); ++at) {
            const std::vector<Value> made = valuesOf(seed);
            for (std::size_t i = 0; i < moved.size(); ++i)
                EXPECT_EQ(encodeAmf3(Value::list({befores[at], moved[i]})),
                          encodeAmf3(Value::list({befores[at], made[i]})))
                    << seed << ", after " << at << ", value " << i;
        }
    }
}

// Writers that meet a piece with its names numbered otherwise, or at other sizes of their tables, keep no more of its
// encodings than its room holds: those used least lately make way, and one larger than the room is not kept at all. A
// value with too little room for any is no piece.
TEST(Amf3, APieceKeepsItsEncodingsInItsRoom) {
    Value thread = Value::list();
    for (int i = 0; i < 4; ++i)
        thread.push(Value::record({{concat("text", i), std::string(1000, static_cast<char>('a' + i))}}));
    const std::size_t one = encodeAmf3(thread).size();
    const struct {
        std::size_t room;
        /// Texts written before the piece, which are its names or not.
        const char* before;
        std::size_t kept;
    } cases[] = {{SIZE_MAX, "text", 4},  {5 * one / 2, "text", 2},  {one / 2, "text", 0},
                 {SIZE_MAX, "other", 4}, {5 * one / 2, "other", 2}, {one / 2, "other", 0}};
    for (const auto& [room, before, kept] : cases) {
        const Value piece = thread.clone();
        Amf3Pieces::offer(piece, room);
        for (int texts = 0; texts < 6; ++texts) {
            Value answer = Value::list();
            for (int i = 0; i < texts; ++i)
                answer.push(concat(before, i));
            answer.push(piece);
            EXPECT_EQ(decodeAmf3(encodeAmf3(answer)), answer) << room << ", after " << texts << " " << before;
        }
        const std::size_t bytes = dynamic_cast<const Amf3Pieces&>(*piece.kept()).bytes();
        EXPECT_GE(bytes, kept * one) << room << ", " << before;
        EXPECT_LE(bytes, kept * (one + 512) + 128) << room << ", " << before;
    }
    // Met with a name known once, then at ever other sizes with none known: the encoding for the name known stays.
    const Value piece = thread.clone();
    Amf3Pieces::offer(piece, 5 * one / 2);
    encodeAmf3(Value::list({"text0", piece}));
    for (int texts = 0; texts < 6; ++texts) {
        Value answer = Value::list();
        for (int i = 0; i <= texts; ++i)
            answer.push(concat("other", i));
        answer.push(piece);
        encodeAmf3(answer);
    }
    const std::vector<std::size_t> nameKnown = {0, Amf3Pieces::UNKNOWN, Amf3Pieces::UNKNOWN, Amf3Pieces::UNKNOWN};
    const auto kept = dynamic_cast<const Amf3Pieces&>(*piece.kept()).find({1, 0, 1}, nameKnown);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->numbers, nameKnown);
    // One that refers to none of its own entries serves other sizes as it stands, and is used there: those for other
    // numbers of its names, met less lately, make way before it.
    const Value member = Value::record({{"a", "Ann"}, {"b", "Bob"}});
    Amf3Pieces::offer(member, SIZE_MAX);
    encodeAmf3(Value::list({member}));
    for (int known = 1; known <= 4; ++known) {
        encodeAmf3(Value::list({"x", member}));
        Value variant = Value::list();
        for (int i = 1; i < known; ++i)
            variant.push(concat("y", i));
        variant.push("a");
        variant.push(member);
        encodeAmf3(variant);
    }
    EXPECT_NE(
        dynamic_cast<const Amf3Pieces&>(*member.kept()).find({0, 0, 1}, {Amf3Pieces::UNKNOWN, Amf3Pieces::UNKNOWN}),
        nullptr);
    const Value empty = Value::list();
    Amf3Pieces::offer(empty, 80);
    EXPECT_EQ(empty.kept(), nullptr);
}

// Writers on several threads meet one piece at several sizes of their tables at once.
TEST(Amf3, APieceIsWrittenByWritersOnSeveralThreadsAtOnce) {
    const Pieces pieces;
    std::vector<Value> values;
    for (int texts = 0; texts < 8; ++texts) {
        Value before = Value::list();
        for (int i = 0; i < texts; ++i)
            before.push(concat("t", i));
        values.push_back(Value::list({before, pieces.thread}));
    }
    std::vector<Value> plain;
    for (const Value& value : values)
        plain.push_back(decodeAmf3(encodeAmf3(value.clone())));
    std::atomic<int> wrong = 0;
    std::vector<std::jthread> writers;
    for (int writer = 0; writer < 4; ++writer)
        writers.emplace_back([&, writer] {
            for (int round = 0; round < 200; ++round) {
                const std::size_t at = (round + writer) % values.size();
                if (decodeAmf3(encodeAmf3(values[at])) != plain[at])
                    ++wrong;
            }
        });
    writers.clear();
    EXPECT_EQ(wrong, 0);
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

    // A piece that holds the value around it, and so itself; and one nested past the depth that a value may have.
    Value outer = Value::list();
    Value piece = Value::list({outer});
    Amf3Pieces::offer(piece);
    outer.push(piece);
    EXPECT_THROW(encodeAmf3(outer), WireError);
    outer.setAt(0, {});
    Value deep = 1;
    for (int level = 0; level < 10; ++level)
        deep = Value::list({deep});
    Amf3Pieces::offer(deep);
    for (const int above : {MAX_AMF_DEPTH - 10, MAX_AMF_DEPTH - 9}) {
        Value value = deep;
        for (int level = 0; level < above; ++level)
            value = Value::list({value});
        if (above + 10 > MAX_AMF_DEPTH) {
            EXPECT_THROW(encodeAmf3(value), WireError) << above;
        } else {
            EXPECT_EQ(decodeAmf3(encodeAmf3(value)), value) << above;
        }
    }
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
