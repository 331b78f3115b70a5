/*
 * Checks which files Service_Account.getFiles lists for a place, a level and a period, what a
 * file's record holds, and how a rename is pushed to another member. The fixture starts a service
 * with three images in two projects of one company. Tests write creation times straight into the
 * database and then ask through a client, so the expected list follows from known ages. Stored
 * times and most of the dates sent are counted from one stored day, which keeps both sides in
 * step.
 */
#include "base/date.h"
#include "base/text.h"
#include "service/store/database.h"
#include "support/environment.h"
#include "support/sample_media.h"
#include "support/service_client.h"
#include "support/service_process.h"

#include <gmock/gmock.h>

namespace qb::test {
namespace {

// Months count from zero, so January is 0 and is written as 1. The fifth of March 2024 becomes
// 2024-3-5, or 2024-03-05 when padded; the tests send both spellings.
std::string dayText(const Date& day, bool padded) {
    const auto two = [padded](int n) { return padded && n < 10 ? concat("0", n) : concat(n); };
    return concat(day.fullYear(), "-", two(day.month() + 1), "-", two(day.date()));
}

class ServiceFileLists : public testing::Test {
protected:
    // Moves the media of a file to noon of a day counted back from the test's day.
    void age(const TestFile& file, int daysAgo) {
        service.db().run("UPDATE items SET created = ? WHERE id = ?", std::int64_t(noonOf(daysAgo).time()), file.media);
    }

    static std::vector<std::string> names(const Value& files) {
        std::vector<std::string> list;
        for (const Value& file : files.items())
            list.push_back(file["name"].toString());
        return list;
    }

    std::string daysAgo(int days, bool padded = false) const { return dayText(noonOf(days), padded); }

    /// Every day is counted back from one taken once, so that a midnight passed meanwhile changes nothing.
    Date noonOf(int daysAgo) const {
        Date noon = _day;
        noon.setTimeOfDay(12);
        // The day of the month may fall to zero or below and must roll back into the month before:
        // six days back from the 3rd sets day -3. A negative count moves forward, so -1 is
        // tomorrow.
        noon.setDate(noon.date() - daysAgo);
        return noon;
    }

    // Declared first because the members below are built through it; it is also destroyed after
    // them.
    ServiceProcess service;
    Team team = service.addTeam();
    TestUser stranger = service.addUser("Eve");
    Id other = service.addProject(team.company, "Other");
    TemporaryFolder folder;
    TestFile today = service.addFile(team.project, team.a, makeImage(folder / "today.png"));
    TestFile week = service.addFile(other, team.a, makeImage(folder / "week.png"));
    TestFile old = service.addFile(team.project, team.a, makeImage(folder / "old.png"));
    ServiceClient ann{service, team.a};

private:
    Date _day = Date::now();
};

TEST_F(ServiceFileLists, APeriodCountsItsLastDayAndEveryLevelBelowThePlace) {
    age(today, 0);
    age(week, 6);
    age(old, 40);
    // The files are 0, 6 and 40 days old. A period from 39 to 7 days ago is empty, as it starts a
    // day after old.png and ends a day before week.png. A missing or null end leaves the start day
    // alone: six days ago without an end gives week.png but not today.png. The lists are compared
    // in order.
    const struct {
        Id place;
        const char* level;
        Value start;
        Value end;
        std::vector<std::string> files;
    } cases[] = {
        {team.project, "project", "1970-01-01", daysAgo(-1), {"today.png", "old.png"}},
        {team.company, "company", daysAgo(6), daysAgo(0), {"today.png", "week.png"}},
        {team.company, "company", daysAgo(6, true), daysAgo(0, true), {"today.png", "week.png"}},
        {team.a.account, "account", daysAgo(6), Value(), {"week.png"}},
        {team.a.account, "account", daysAgo(0), Value(nullptr), {"today.png"}},
        {team.company, "company", daysAgo(39), daysAgo(7), {}},
        {old.task, "task", "1970-1-1", daysAgo(0), {"old.png"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(names(ann.data("Service_Account.getFiles", {c.place, c.level, c.start, c.end})), c.files)
            << c.level << " " << c.start.toString() << " " << c.end.toString();
}

TEST_F(ServiceFileLists, TheLastDayOf2030LeavesThePeriodOpen) {
    // A negative age puts the file about ten years ahead, beyond 2030, so it can be listed only if
    // the end is not taken as a limit.
    age(old, -3650);
    EXPECT_EQ(names(ann.data("Service_Account.getFiles", {old.task, "task", "1971-01-01", "2030-12-31"})),
              std::vector<std::string>{"old.png"});
    EXPECT_TRUE(names(ann.data("Service_Account.getFiles", {old.task, "task", "1971-01-01", "2030-12-30"})).empty());
}

TEST_F(ServiceFileLists, AFileRecordHoldsMegabytesMillisecondsAndItsItem) {
    // Five gigabytes and half a megabyte are 5 * 1024 + 0.5 = 5120.5 megabytes. The first factor
    // is 64 bits wide because the product does not fit in 32.
    service.db().run("UPDATE contents SET size = ? WHERE token = (SELECT token FROM media WHERE id = ?)",
                     std::int64_t(5) * 1024 * 1024 * 1024 + 512 * 1024, today.media);
    // The file keeps the time of its making, which may lie on the day before the test's.
    const Value files = ann.data("Service_Account.getFiles", {today.task, "task", daysAgo(1), daysAgo(0)});
    ASSERT_EQ(files.items().size(), 1u);
    const Value& file = files[0];
    EXPECT_EQ(file["size"].toNumber(), 5120.5);
    EXPECT_EQ(file["taskId"].toId(), today.task);
    EXPECT_TRUE(file["created"].isText());
    // The creation time arrives as text holding milliseconds; 600000 of them allow ten minutes
    // since the file was added.
    EXPECT_NEAR(std::stod(file["created"].toString()), Date::now().time(), 600000);
    EXPECT_EQ(file["sourceUrl"], ann.data("Service_Blog.getTask", {today.task})["media"]["source_url"]);
}

TEST_F(ServiceFileLists, OnlyMembersListAndDatesMustBeDates) {
    ServiceClient eve(service, stranger);
    EXPECT_EQ(eve.status("Service_Account.getFiles", {team.project, "project", "1970-01-01", daysAgo(0)}), 403);
    // A missing start is refused, unlike a missing end.
    for (const Value& start : {Value("yesterday"), Value("2024-3"), Value(), Value("2024-x-1")})
        EXPECT_EQ(ann.status("Service_Account.getFiles", {team.project, "project", start, daysAgo(0)}), 422)
            << start.toString();
}

TEST_F(ServiceFileLists, ARenameReachesTheOthersWithThePictureAndState) {
    ServiceClient bob{service, team.b};
    const Value renamed = ann.data("Service_Blog.updateTask", {today.task, "Poster", "", today.media});
    EXPECT_EQ(renamed["name"], Value("Poster"));
    const Value change = bob.next("task");
    EXPECT_EQ(change["action"], Value("change"));
    EXPECT_EQ(change["name"], Value("Poster"));
    // Each viewer's own address of the picture.
    EXPECT_EQ(change["preview"], bob.data("Service_Blog.getTask", {today.task})["preview"]);
    EXPECT_TRUE(change.has("media_status"));
    ServiceClient dan{service, team.d};
    // Dan's name is valid, so the refusal is about his rights; Ann may rename, so hers is about
    // the empty name.
    EXPECT_EQ(dan.status("Service_Blog.updateTask", {today.task, "Mine", "", Value(nullptr)}), 403);
    EXPECT_EQ(ann.status("Service_Blog.updateTask", {today.task, "", "", Value(nullptr)}), 422);
}

} // namespace
} // namespace qb::test
