/*
 * Checks how users, their roles and their access lists behave when they are built from JSON
 * records, updated, sent on as records and asked what they allow. Role words become UserRole
 * values through toUserRole, and the permission rules and access list functions then work on those
 * values. Each test starts from values of its own, so the tests can run in any order.
 */
#include "records.h"

#include "model/users/account_permition_rules.h"
#include "model/users/user.h"
#include "model/users/users_utils.h"

namespace qb::test {

using testing::ElementsAre;

TEST(User, UpdatingAnnouncesOnlyWhatDiffers) {
    const auto user = built<User>(R"({"name": "Ann", "color": 5, "online": true})");
    const auto heard = make<Announcements>(*user, std::vector<std::string>{"name", "color", "online"});

    // The update has no online key, which must leave the user online: the list expected below is
    // exact, so a change of online, here or in setOnline(true), would show up in it.
    UsersUtils::updateUser(user, built<User>(R"({"name": "Ann", "color": 6, "phone_work": "12"})"));
    user->setOnline(true);
    user->setName("Ann");

    EXPECT_THAT(heard->take(), ElementsAre("color", "name"));
    EXPECT_EQ(user->officePhone, "12");
}

TEST(User, SurvivesARelayWithoutHisPrivateSettings) {
    const auto sent =
        built<User>(R"({"id": 4, "first_name": "Ann", "role": "tier2Admin", "group": {"id": 2, "name": "Cast"},
        "dropboxGrantUrl": "https://host/grant", "companies": [
            {"id": 1, "name": "Art", "role": "user", "is_auto_add": true, "projects": [{"id": 8, "role": null}]},
            {"itemType": "company", "id": 2, "role": "viewer", "projects": [{"itemType": "project", "id": 9}]}]})");

    // The grant URL is set in what is sent and must be empty in what arrives, while the companies
    // compare equal, with or without an itemType.
    const auto received = Converter::convert(sent->toRecord()).as<User>();

    EXPECT_EQ(received->firstname(), "Ann");
    EXPECT_EQ(received->role(), UserRole::ADMIN_TIER_2);
    EXPECT_EQ(received->group.value().name, "Cast");
    EXPECT_EQ(received->companies, sent->companies);
    EXPECT_EQ(received->companies.at(1).projects.at(0).id, 9u);
    EXPECT_EQ(received->dropboxGrantUrl, "");
}

TEST(Roles, EachWordAllowsWhatItsRankDoes) {
    using Rules = AccountPermitionRules;
    // Each digit answers one rule, in the order of the inner loop. So tier2Admin, 011111, may do
    // all of it but add users. Case matters: "Owner" gets nothing, like the empty word.
    const std::pair<const char*, std::string> cases[] = {
        {"owner", "111111"}, {"tier1Admin", "111111"}, {"tier2Admin", "011111"}, {"tier3Admin", "001111"},
        {"user", "000011"},  {"viewer", "000000"},     {"Owner", "000000"},      {"", "000000"}};
    for (const auto& [word, expected] : cases) {
        std::string allowed;
        for (const auto rule : {Rules::canAddUser, Rules::canAddCompany, Rules::canAddProject, Rules::canAddTasks,
                                Rules::canAddDrawings, Rules::canDownload})
            allowed += rule(toUserRole(word)) ? '1' : '0';
        EXPECT_EQ(allowed, expected) << word;
    }
    EXPECT_EQ(getMaxRoll(UserRole::VIEWER, UserRole::NONE), UserRole::VIEWER);
    // Two missing roles give USER, not NONE.
    EXPECT_EQ(getMaxRoll(UserRole::NONE, UserRole::NONE), UserRole::USER);
}

TEST(AccessList, CleaningDropsWhatIsNotShared) {
    AccessList list = toAccessList(parseJson(R"([{"id": 1, "role": null, "projects": [{"id": 2, "role": "tier3Admin"}]},
        {"id": 3, "role": "user", "projects": [{"id": 4}, {"id": 5, "role": "viewer"}]}])"));
    EXPECT_TRUE(toRecords(list).items().at(0)["role"].isNull());
    // The highest role in the list counts, here that of project 2, although its company has none.
    EXPECT_EQ(accountWideRole(list), UserRole::ADMIN_TIER_3);

    // Company 1 goes as a whole, and the role of project 2 with it. Company 3 stays but loses
    // project 4, which has no role key.
    EXPECT_THAT(clearNullRole(list),
                ElementsAre(CompanyAccess{3, "", UserRole::USER, false, {{5, "", UserRole::VIEWER}}}));
    EXPECT_EQ(accountWideRole({}), UserRole::VIEWER);
}

} // namespace qb::test
