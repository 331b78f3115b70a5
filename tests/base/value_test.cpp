/*
 * Pins the rules of the base value type and of the helpers for JSON, numbers, dates and text,
 * mostly as literal inputs beside their expected results. The value tests cover truth, equality,
 * sharing and list storage; the JSON test sends a record out to text and back, and the number
 * cases make the same round trip. The tests share no state, and the date tests each name the time
 * zone that their figures depend on.
 */
#include "base/json.h"
#include "base/pattern.h"
#include "base/rich_text.h"
#include "support/environment.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

TEST(Value, FollowsTheTruthAndEqualityRulesOfServerData) {
    for (const Value& value : {Value(), Value(nullptr), Value(false), Value(0), Value(NOT_A_NUMBER), Value("")})
        EXPECT_FALSE(value.truthy()) << value;
    for (const Value& value : {Value("0"), Value(-1), Value::list(), Value::record()})
        EXPECT_TRUE(value.truthy() && !value.isSet()) << value;
    EXPECT_TRUE(Value(15).looselyEquals("15"));
    EXPECT_TRUE(Value(true).looselyEquals("1"));
    EXPECT_TRUE(Value().looselyEquals(nullptr));
    // Null loosely equals undefined but not zero, and two strings compare as text, so "1.0" and
    // "1" differ although "15" matches the number 15.
    EXPECT_FALSE(Value(nullptr).looselyEquals(0));
    EXPECT_FALSE(Value("1.0").looselyEquals("1"));
    EXPECT_NE(Value(15), Value("15"));
}

TEST(Value, CopiesShareAndClonesDoNot) {
    Value record = Value::record({{"inner", Value::record({{"id", 1}})}});
    const Value copy = record, clone = record.clone();
    // The temporary is another handle on the same inner record, so the write shows through `copy`,
    // while the deep clone keeps 1.
    Value(record["inner"]).set("id", 2);
    EXPECT_EQ(copy["inner"]["id"], 2);
    EXPECT_EQ(clone["inner"]["id"], 1);
    EXPECT_TRUE(copy["absent"]["deeper"][3].isUndefined());

    Value only = clone.clone();
    // `only` is the sole handle on the outer record, so the assignment must secure the inner
    // record before letting the outer go.
    only = only["inner"];
    EXPECT_EQ(only["id"], 1);
}

TEST(Value, ASparseListBecomesDenseWhenItsGapsAreFilled) {
    Value list = Value::list();
    // Filling downwards leaves index 0 empty, so the size stays 0 although 100 elements can be
    // read. The later push lands at 0, closes the gap and makes the size 101; the name and the
    // huge index remain fields.
    for (std::size_t index = 100; index > 0; --index)
        list.setAt(index, index);
    list.set("name", "x").setAt(4'000'000'000, true);
    EXPECT_EQ(list.size(), 0u);
    EXPECT_EQ(list[70], 70);
    list.push(0);
    EXPECT_EQ(list.size(), 101u);
    EXPECT_EQ(list["70"], 70);
    EXPECT_EQ(list.fields().size(), 2u);
    EXPECT_EQ(list[4'000'000'000], true);
}

TEST(Json, KeepsTheOrderOfFieldsAndRefusesWhatIsMalformed) {
    const Value record = Value::record({{"z", "a\"\né"}, {"a", Value::list({1.5, nullptr, true})}});
    EXPECT_EQ(toJson(record), R"({"z":"a\"\né","a":[1.5,null,true]})");
    EXPECT_EQ(parseJson(toJson(record)), record);
    // "1,2" starts with a complete value, so the parser must also refuse whatever follows one.
    for (const char* text : {"", "{", "1,2", "1],[2"})
        EXPECT_TRUE(parseJson(text).isUndefined()) << text;
}

TEST(Numbers, PrintInTheirShortestFormAndReadBack) {
    const std::pair<double, const char*> cases[] = {{100, "100"},
                                                    {-33.33, "-33.33"},
                                                    {0.1 + 0.2, "0.30000000000000004"},
                                                    {1e20, "100000000000000000000"},
                                                    {1e21, "1e+21"},
                                                    {1e-6, "0.000001"},
                                                    {1.5e-7, "1.5e-7"},
                                                    {-0.0, "0"},
                                                    {HUGE_VAL, "Infinity"}};
    for (const auto& [number, text] : cases) {
        EXPECT_EQ(numberText(number), text);
        // Negative zero prints as "0" and still passes here, since 0 and -0 compare equal.
        EXPECT_EQ(toNumber(text), number);
    }
    for (const char* text : {"12px", "nan", "inf", "-", "0x", "--1"})
        EXPECT_TRUE(std::isnan(toNumber(text))) << text;
    EXPECT_EQ(toNumber(" 0xff "), 255);
    EXPECT_EQ(parseInt("-12.9px"), -12);
    EXPECT_EQ(parseFloat("12.5px"), 12.5);
}

TEST(Numbers, RoundWrapAndRank) {
    EXPECT_EQ(roundHalfUp(-2.5), -2);
    // Adding 0.5 to this number rounds to exactly 1 in a double, so taking the floor of that sum
    // would give 1.
    EXPECT_EQ(roundHalfUp(0.49999999999999994), 0);
    EXPECT_EQ(toFixed(0.125, 2), "0.13");
    EXPECT_EQ(toFixed(2.5, 0), "3");
    EXPECT_EQ(toUint(-1.9), 0xFFFFFFFFu);
    EXPECT_EQ(toInt(4294967298.0), 2);
    // NaN ranks below negative infinity and level with itself, which keeps an ordering of numbers
    // consistent.
    EXPECT_EQ(compareNumbers(NOT_A_NUMBER, -HUGE_VAL), -1);
    EXPECT_EQ(compareNumbers(NOT_A_NUMBER, NOT_A_NUMBER), 0);
}

TEST(Date, SettersCarryAndDayStepsCrossDaylightSaving) {
    const test::TimeZone zone("America/Los_Angeles");
    // Months count from zero: 31 January becomes 31 February, which runs three days past the 28th
    // to 3 March.
    EXPECT_EQ(Date::local(2023, 0, 31).plusMonths(1), Date::local(2023, 2, 3));
    EXPECT_EQ(Date::daysInMonth(2024, 1), 29);

    const Date fallBack = Date::local(2024, 10, 3);
    EXPECT_EQ(fallBack.plusDays(1).time() - fallBack.time(), 25 * MS_PER_HOUR);
    // 1:30 happens twice that night; the first, still on daylight time at 420 minutes, is taken.
    // The 2:30 skipped in March moves on to 3:30.
    EXPECT_EQ(Date::local(2024, 10, 3, 1, 30).timezoneOffset(), 420);
    EXPECT_EQ(Date::local(2024, 2, 10, 2, 30).hours(), 3);
    EXPECT_EQ(Date(-1).toUTCText(), "1969-12-31 23:59:59");
    EXPECT_FALSE(Date().plusDays(1).valid());
}

TEST(Date, ReadsTextInTheZoneThatItNamesOrIsAskedFor) {
    const test::TimeZone zone("Asia/Kolkata");
    // Kolkata is 5:30 ahead of UTC, so 09:30 there is 04:00 UTC.
    EXPECT_EQ(Date::parse("2024/5/17 09:30:00"), Date::utc(2024, 4, 17, 4));
    EXPECT_EQ(Date::parseUTC("2024-05-17"), Date::utc(2024, 4, 17));
    EXPECT_EQ(Date::parse("2024-05-17T09:30:00.250-02:00"), Date::utc(2024, 4, 17, 11, 30, 0, 250));
    EXPECT_FALSE(Date::parse("0000-00-00 00:00:00").valid());
}

TEST(Text, OutsideTextCannotBecomeMarkupOrAPath) {
    const std::string name = "<b>{}</b> & 'x'";
    // The name itself contains {}, which must not be filled as a placeholder, and the coloured
    // part must not be escaped twice.
    EXPECT_EQ(rich("<u>{}</u> {}", name, colored(name, 0xFF0000FF)).markup(),
              "<u>&lt;b&gt;{}&lt;/b&gt; &amp; &apos;x&apos;</u> "
              "<font color=\"#0000ff\">&lt;b&gt;{}&lt;/b&gt; &amp; &apos;x&apos;</font>");

    const std::pair<const char*, const char*> cases[] = {{"../../etc/passwd", "passwd"},
                                                         {"a\\b.png", "b.png"},
                                                         {"a/..", "untitled"},
                                                         {"///", "untitled"},
                                                         {"a\nb/", "a_b"},
                                                         {"invoice\u202Egnp.exe", "invoicegnp.exe"}};
    for (const auto& [given, safe] : cases)
        EXPECT_EQ(safeFileName(given), safe);
    const std::string longName = safeFileName(join(std::vector<std::string>(200, "é"), "") + ".mov");
    // 125 two-byte characters and the four bytes of ".mov" make 254; a 255th byte would split a
    // character.
    EXPECT_EQ(longName.size(), 254u);
    EXPECT_TRUE(longName.ends_with("é.mov"));
}

TEST(Text, DirectionControlsAreLeftOutOfNames) {
    // Embeddings and overrides U+202A to U+202E, isolates U+2066 to U+2069; the marks beside them stay.
    EXPECT_EQ(withoutDirectionControls("\u202Aa\u202Bb\u202Cc\u202Dd\u202Ee\u2066f\u2067g\u2068h\u2069"), "abcdefgh");
    // The last byte begins the encoding of the removed controls, but nothing follows it, so it
    // must stay.
    EXPECT_EQ(withoutDirectionControls("\u200F\u2029\u2065é\xE2"), "\u200F\u2029\u2065é\xE2");
}

TEST(Text, PositionsRespectWholeCharacters) {
    EXPECT_EQ(characters("aé😀b", 1, 2), "é😀");
    // A repeated group keeps its last repetition, so "12" yields 2.
    EXPECT_EQ(Pattern("(\\d)+").replaceAll("é12😀3!", [](const auto& match) { return "<" + match[1] + ">"; }),
              "é<2>😀<3>!");
}

} // namespace
} // namespace qb
