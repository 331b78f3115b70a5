#include "records.h"

#include "base/messenger.h"
#include "model/messenger/conversation.h"
#include "model/messenger/message.h"
#include "model/places/account.h"
#include "model/places/company.h"
#include "model/places/project.h"
#include "model/places/subtask.h"
#include "model/places/task.h"
#include "model/selection.h"
#include "model/users/user.h"
#include "model/users/user_info.h"
#include "model/users/users_utils.h"
#include "model/utils/array_utils.h"
#include "model/utils/data_utils.h"
#include "support/environment.h"

namespace qb::test {
namespace {

using testing::ElementsAre;

constexpr const char* START_UP = R"({
    "userInfo": {"itemType": "user", "id": 1, "name": "Me"},
    "users": [{"itemType": "user", "id": 2, "name": "Ann"}, {"itemType": "user", "id": 3, "name": "Bob"}],
    "settings": {"timestamp": 1000, "keyframes": 10},
    "accounts": [
        {"itemType": "account", "id": 10, "name": "beta", "role": "owner", "timezone": "Etc/GMT", "users": [3, 2], "companies": [
            {"itemType": "company", "id": 20, "name": "Zoo", "is_new": true, "projects": [
                {"itemType": "project", "id": 30, "name": "b", "is_new": true, "users": [99, "3"], "tasks": [
                    {"itemType": "task", "id": 40, "name": "z", "is_new": 1, "versions": [{"itemType": "subtask", "id": 50}]},
                    {"itemType": "task", "id": 41, "name": "a", "is_new": true, "is_changed": true}]},
                {"itemType": "project", "id": 31, "name": "A"}]}]},
        {"itemType": "account", "id": 11, "name": "alpha2", "role": "user", "timezone": "Etc/GMT"},
        {"itemType": "account", "id": 12, "name": "Alpha", "companies": [{"itemType": "company", "id": 21, "name": "zz"},
                                                                         {"itemType": "company", "id": 22, "name": "art"}]}],
    "messenger": {"friends": [2, 99], "conversations": [{"id": 5, "members": [1, 2, 99], "history": [
        {"creator_id": 2, "name": "last"}, {"creator_id": 99, "name": "stranger"}, {"creator_id": 1, "name": "first"}]}]}})";

template <class T> std::string names(const std::vector<Ref<T>>& items) {
    return ArrayUtils::toString(items, &T::name);
}

class DataBaseTest : public StoreTest {
protected:
    void SetUp() override { ASSERT_TRUE(DataBase::setData(converted(START_UP))); }
};

} // namespace

TEST_F(DataBaseTest, SortsAndLinksTheTree) {
    EXPECT_EQ(names(DataBase::accounts()), "Alpha, alpha2, beta");
    EXPECT_EQ(names(DataBase::companies()), "art, Zoo, zz");
    EXPECT_EQ(names(DataBase::getCompany(20)->projects), "A, b");
    EXPECT_EQ(names(DataBase::getProject(30)->tasks), "z, a");

    std::vector<Id> path;
    for (Ref<Place> place = DataBase::getTask(40)->versions.at(0); place; place = place->parent())
        path.push_back(place->id);
    EXPECT_THAT(path, ElementsAre(50, 40, 30, 20, 10));
}

TEST_F(DataBaseTest, ResolvesPeopleAndDropsStrangers) {
    EXPECT_EQ(names(DataBase::getAccount(10)->users), "Bob, Ann");
    EXPECT_THAT(DataBase::getProject(30)->users, ElementsAre(DataBase::getUser(3)));
    EXPECT_EQ(names(DataBase::friends()), "Ann");
    EXPECT_TRUE(DataBase::getUser(1)->online());

    const Ref<Conversation> conversation = DataBase::conversations().at(0);
    EXPECT_EQ(names(conversation->members), "Ann");
    EXPECT_EQ(ArrayUtils::toString(conversation->history, &Message::text), "first, last");
}

TEST_F(DataBaseTest, LookupsFollowEditsOfTheLists) {
    const Ref<Task> first = DataBase::getTask(40);
    const Ref<Task> second = DataBase::getTask(41);
    removeFirst(DataBase::getProject(30)->tasks, first);
    EXPECT_FALSE(DataBase::getTask(40));
    EXPECT_EQ(DataBase::getTask(41), second);

    DataBase::getProject(31)->tasks.push_back(first);
    EXPECT_EQ(DataBase::getTask(40), first);
    removeFirst(DataBase::companies(), DataBase::getCompany(20));
    EXPECT_FALSE(DataBase::getTask(41));

    removeFirst(DataBase::users(), DataBase::getUser(2));
    EXPECT_FALSE(DataBase::getUser(2));
    EXPECT_EQ(DataBase::getUser(3)->name(), "Bob");
}

TEST_F(DataBaseTest, ProposesTheDevicesZoneForOwnedAccountsWithoutOne) {
    std::vector<std::string> saved;
    const auto fill = [&](const char* deviceZone, const std::string& record) {
        const TimeZone zone(deviceZone);
        saved.clear();
        DataBase::setData(converted(record), [&](const Ref<Account>& account, const std::string& value) {
            saved.push_back(concat(account->id, " ", value));
        });
    };
    fill("Europe/Kiev", START_UP);
    EXPECT_THAT(saved, ElementsAre("10 Europe/Kiev"));
    EXPECT_TRUE(DataBase::isFirstStart());

    fill("Europe/Kiev", replaceFirst(START_UP, R"("role": "user")", R"("role": "owner")"));
    EXPECT_THAT(saved, ElementsAre("11 Europe/Kiev", "10 Europe/Kiev"));

    // No option has the device's offset: the nearest one is sent, so that the next sign-in is no first start again.
    fill("Pacific/Kiritimati", START_UP);
    EXPECT_THAT(saved, ElementsAre("10 Pacific/Tongatapu"));
    EXPECT_TRUE(DataBase::isFirstStart());

    DataBase::setData(converted(replaceFirst(START_UP, "Etc/GMT", "Asia/Tokyo")));
    EXPECT_FALSE(DataBase::isFirstStart());
}

TEST_F(DataBaseTest, ClearingLeavesNothingOfTheSession) {
    const Accounts& held = DataBase::accounts();
    const Weak<Subtask> version = DataBase::getTask(40)->versions.at(0);
    const Weak<User> member = DataBase::getUser(2);
    Selection::setCurrent({.account = DataBase::getAccount(10), .task = DataBase::getTask(40)});

    EventLoop::turn(DataBase::clear);

    EXPECT_TRUE(held.empty());
    EXPECT_TRUE(version.destroyed());
    EXPECT_TRUE(member.destroyed());
    EXPECT_EQ(UserInfo::userId(), 0u);
    EXPECT_FALSE(DataBase::getUser(0));
}

TEST_F(DataBaseTest, RefusesARecordWithoutAUserButToleratesMissingLists) {
    EXPECT_FALSE(DataBase::setData(converted(R"({"userInfo": 5})")));
    EXPECT_TRUE(DataBase::accounts().empty());
    EXPECT_TRUE(DataBase::setData(converted(R"({"userInfo": {"itemType": "user", "id": 1}})")));
}

TEST_F(DataBaseTest, AFolderStaysNewUntilItsLastNewFileIsSeen) {
    const Ref<Company> company = DataBase::getCompany(20);
    DataUtils::validateStatus(DataBase::getTask(40));
    EXPECT_TRUE(company->isNew());
    EXPECT_TRUE(company->isChanged());
    EXPECT_FALSE(company->account->isChanged());

    DataUtils::validateStatus(DataBase::getTask(41));
    EXPECT_FALSE(company->isNew());
    EXPECT_FALSE(company->isChanged());
}

TEST_F(DataBaseTest, UploadProgressMarksTheFoldersAbove) {
    const Ref<Task> task = DataBase::getTask(41);
    task->setUploadStatus(Task::UPLOAD_RUNNING);
    task->setProgress(10);
    EXPECT_TRUE(DataBase::getCompany(20)->hasActiveUpload());

    task->setMediaStatus(Task::MEDIA_QUEUED);
    task->setProgress(100);
    EXPECT_FALSE(DataBase::getCompany(20)->hasActiveUpload());
}

TEST_F(DataBaseTest, MergesUsersIntoTheStoredOnes) {
    Users announced;
    const auto listener = make<ObservableObject>();
    Messenger::addEventListener(UsersUtils::USER_STORED, listener.get(),
                                [&](const Ref<User>& user) { announced.push_back(user); });
    Users arrived = {User::bare(2, 0), User::bare(4, 0)};

    UsersUtils::addAndReplaceUsers(arrived);

    EXPECT_EQ(arrived[0]->name(), "Ann");
    EXPECT_THAT(announced, ElementsAre(DataBase::getUser(4)));
}

} // namespace qb::test
