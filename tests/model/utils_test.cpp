/*
 * Checks the helpers for lists, for ordering contacts, and for turning text and sizes into what is
 * displayed. Lists are tried both as loose JSON records, addressed by key name, and as typed
 * objects, addressed by member pointer. The ordering test runs two ways of sorting over the same
 * shuffled list and expects one result from both.
 */
#include "records.h"

#include "model/messenger/abstract_group.h"
#include "model/users/user.h"
#include "model/utils/array_utils.h"
#include "model/utils/compare_utils.h"
#include "model/utils/string_utils.h"
#include "model/utils/text_utils.h"

namespace qb::test {

using testing::ElementsAre;

TEST(ArrayUtils, ComparesTheKeysOfRecordsLoosely) {
    std::vector<Value> records =
        parseJson(R"([null, {"id": 0, "name": ""}, {"id": "15", "name": "b"}, {"name": "c"}])").items();
    // The null record and the empty name leave no stray separator behind.
    EXPECT_EQ(ArrayUtils::toString(records, "name"), "b, c");
    // An id of 0 is passed over just like a missing one.
    EXPECT_THAT(ArrayUtils::toFieldsArray(records, "id"), ElementsAre(Value("15")));
    // The number 15 finds the id "15", and the removed record is returned. The same search then
    // finds nothing.
    EXPECT_EQ(ArrayUtils::removeElementWith(records, "id", 15)["name"], Value("b"));
    EXPECT_FALSE(ArrayUtils::hasItemWith(records, "id", 15));
}

TEST(ArrayUtils, AddsOnlyObjectsThatDifferInSomeField) {
    Users users = {nullptr, User::bare(1, 10)};
    // The first candidate equals the user already in the list. The second shares its id but not
    // its color, so it is added. The third equals the one just added, so candidates are also
    // compared with those added before them.
    ArrayUtils::addElementsWithUnequalFields(users, {User::bare(1, 10), User::bare(1, 11), User::bare(1, 11)},
                                             &User::id, &User::color);
    EXPECT_THAT(ArrayUtils::toFieldsArray(users, &User::color), ElementsAre(10, 11));
}

// The three stable passes, and the one comparison of keys that stands for them, from a list out of order.
TEST(CompareUtils, OrdersContactsByKindThenPresenceThenName) {
    const auto group = make<AbstractGroup>();
    group->name = "Team";
    group->online = true;
    const auto user = [](const char* name, bool online) {
        return Value(make<User>(Value::record({{"name", name}, {"online", online}})));
    };
    // The capital C must still come after the small b, so names are not ordered by their bytes.
    const Value b = user("b", true), bigB = user("B", true), c = user("C", true), a = user("A", false);
    const struct {
        bool byType;
        std::vector<Value> ordered;
    } cases[] = {
        {true, {group, bigB, b, c, a}},
        {false, {bigB, b, c, group, a}},
    };
    for (const auto& [byType, ordered] : cases) {
        const std::vector<Value> shuffled = {a, bigB, b, group, c};
        std::vector<Value> passes = shuffled;
        // The least important order is applied first: each stable sort keeps the earlier order
        // among its equals, so kind, sorted last, outranks presence, and presence outranks name.
        for (const auto after :
             {CompareUtils::compareByName, CompareUtils::compareByStatus, CompareUtils::compareByType})
            if (byType || after != CompareUtils::compareByType)
                std::stable_sort(passes.begin(), passes.end(),
                                 [&](const Value& x, const Value& y) { return after(y, x); });
        std::vector<Value> keyed = shuffled;
        std::stable_sort(keyed.begin(), keyed.end(), [&](const Value& x, const Value& y) {
            // The arguments are swapped because the sort asks whether x comes before y, which is
            // the same as y coming after x.
            return CompareUtils::after(CompareUtils::keyOf(y), CompareUtils::keyOf(x), byType);
        });
        EXPECT_EQ(passes, ordered) << byType;
        EXPECT_EQ(keyed, ordered) << byType;
    }
}

TEST(StringUtils, WritesSizesCaptionsAndAddressLists) {
    // Units step at 1024, so 1000 is still in bytes and 1536 / 1024 gives 1.50 kb. The L is needed
    // because 5 << 30 does not fit a 32-bit int.
    for (const auto& [bytes, text] :
         {std::pair(0L, "0 bytes"), {1000, "1000 bytes"}, {1536, "1.50 kb"}, {5L << 30, "5.00 GB"}})
        EXPECT_EQ(StringUtils::bytesToString(bytes), text);
    // The first letter takes two bytes in UTF-8, so changing the case of single bytes would miss
    // it.
    EXPECT_EQ(StringUtils::toCapitalized("été indien"), "Été indien");
    EXPECT_EQ(StringUtils::toCapitalized("été indien", false), "Été Indien");
    // Commas, colons and the spaces around them all come down to one semicolon, with none at the
    // ends.
    EXPECT_EQ(StringUtils::addSemicolonToString(" a@x.com,  b@x.com : c@x.com "), "a@x.com;b@x.com;c@x.com");
}

TEST(TextUtils, LinksAddressesAndEscapesTheRest) {
    // An ampersand is escaped in the href as well as in the visible text. Closing brackets, quotes
    // and a final full stop stay outside the link. An @ in the path of a web address does not make
    // it a mail address, and www right after a slash starts no link.
    const std::pair<const char*, const char*> cases[] = {
        {"<HTTP://a.b/c?d&e>, www.x.com",
         R"(&lt;<a href="HTTP://a.b/c?d&amp;e" target="_blank">HTTP://a.b/c?d&amp;e</a>&gt;, www.x.com)"},
        {R"(é "www.x.com".)", R"(é &quot;<a href="http://www.x.com" target="_blank">www.x.com</a>&quot;.)"},
        {"www.x.com/a@b.com", R"(<a href="http://www.x.com/a@b.com" target="_blank">www.x.com/a@b.com</a>)"},
        {"to a-b+1@mail.example2.com.", R"(to <a href="mailto:a-b+1@mail.example2.com">a-b+1@mail.example2.com</a>.)"},
        {"<b>a/www.x</b>", "&lt;b&gt;a/www.x&lt;/b&gt;"},
    };
    for (const auto& [text, markup] : cases)
        EXPECT_EQ(TextUtils::replaceURLWithHTMLLinks(text).markup(), markup);
}

} // namespace qb::test
