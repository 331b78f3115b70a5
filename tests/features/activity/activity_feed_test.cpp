/*
 * Checks how activity entries are made from the tree of accounts, workspaces, projects and files
 * and from calendar records, then picked for a period or for running transfers, and at last sorted
 * and grouped into rows. The Feed fixture puts a small tree into the global DataBase, and build()
 * reads that and the calendar records anew on every call. A test therefore changes the tree or the
 * records first and builds afterwards. The sorting and grouping tests need no tree and work on
 * entries made by hand.
 */
#include "features/activity/activity_groups.h"
#include "features/activity/activity_records.h"
#include "features/activity/activity_selection.h"
#include "features/calendar/calendar_data_manager.h"
#include "model/data_base.h"
#include "model/media/arrow_item_vo.h"
#include "model/media/drawing_object.h"
#include "model/media/file.h"
#include "model/media/note.h"
#include "model/places/account.h"
#include "model/places/comment.h"
#include "model/places/company.h"
#include "model/places/project.h"
#include "model/places/stub_task.h"
#include "model/places/task.h"
#include "model/users/user.h"
#include "model/users/user_info.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qb {
namespace {

constexpr double DAY = 86'400'000;
// Times are in milliseconds. The places are created at this moment and the events on the file at
// small offsets from it, so that a period's bounds can be set between them.
const double CREATED = Date::utc(2026, 11, 20, 10).time();

/// An account with one workspace, one project and one file with a comment, a reply, an arrow, a note and strokes.
class Feed : public ::testing::Test {
protected:
    void SetUp() override {
        // User 7 is the current user and the creator of the places; user 8 is known only through
        // the DataBase. The tag in the latter's first name is there to be escaped.
        UserInfo::setUser(make<User>(
            Value::record({{"id", 7}, {"name", "ada"}, {"first_name", "Ada"}, {"last_name", "Lo"}, {"color", 255}})));
        DataBase::users().push_back(make<User>(Value::record(
            {{"id", 8}, {"name", "bo"}, {"first_name", "<b>Bo"}, {"last_name", "Ek"}, {"color", 0x00A0B0}})));
        // Children and parents are linked by hand in both directions: building walks down from the
        // accounts, while titles and places need the way up.
        account->companies.push_back(company);
        company->account = account;
        company->projects.push_back(project);
        project->company = company;
        project->tasks.push_back(file);
        file->project = project;
        DataBase::accounts().push_back(account);
        DataBase::companies().push_back(company);

        // The events are a second apart: the comment at 1000, its reply at 2000, the arrow at
        // 3000, the note at 4000 and the strokes at 5000.
        const auto comment = make<Comment>(Value::record({{"created", CREATED + 1000}}));
        comment->comments.push_back(make<Comment>(Value::record({{"created", CREATED + 2000}})));
        file->comments.push_back(comment);
        file->media = make<File>(Value::record({{"id", 40}}));
        const auto arrow = make<ArrowItemVO>();
        arrow->created = CREATED + 3000;
        file->media->arrows[1].push_back(arrow);
        const auto note = make<Note>();
        note->created = CREATED + 4000;
        file->media->notes[2].push_back(note);
        // Two strokes on different frames share one creation time, which is what makes them a
        // single drawing in the feed.
        for (const int frame : {3, 7})
            file->media->drawing[frame].push_back(
                make<DrawingObject>(DrawingObjectType::CURVE, 2, 0, 1, 8, CREATED + 5000));
    }

    // The DataBase, the calendar records and the current user outlive the fixture, so whatever
    // stayed here would turn up in the next test's feed.
    void TearDown() override {
        CalendarDataManager::clear();
        DataBase::clear();
        UserInfo::setUser(nullptr);
    }

    static Value place(Id id, std::string_view name, double created = CREATED) {
        return Value::record({{"id", id},
                              {"name", name},
                              {"creator_id", 7},
                              {"account_id", 1},
                              {"role", "owner"},
                              {"created", Date(created).toUTCText()}});
    }

    ActivityItems build() const {
        return ActivityRecords::parseDataToTasks(DataBase::accounts(), CalendarDataManager::calendarTasks());
    }

    static std::vector<std::string> titles(const ActivityItems& items) {
        std::vector<std::string> found;
        for (const Ref<ActivityItem>& item : items)
            found.push_back(item->title);
        return found;
    }

    // GoogleTest makes a new fixture object for every test, so a test may change these places
    // without affecting another.
    Ref<Account> account = make<Account>(Value::record({{"id", 1}, {"name", "Studio"}, {"role", "owner"}}));
    Ref<Company> company = make<Company>(place(2, "Films"));
    Ref<Project> project = make<Project>(place(3, "Spot"));
    Ref<Task> file = make<Task>(place(4, "cut.mov"));
};

TEST_F(Feed, BuildsOneEntryPerEventOfTheTreeInBuildingOrder) {
    const ActivityItems items = build();
    // The comment, the arrow, the note and the drawing share one title, so only their types,
    // checked below, tell them apart.
    const std::string onFile = "New comment: cut.mov (Project: Spot)";
    EXPECT_EQ(titles(items),
              (std::vector<std::string>{"New workspace: Films", "New project: Spot",
                                        "New file: cut.mov (Project: Spot)", onFile, onFile, onFile, onFile}));
    std::vector<std::string> types;
    for (const Ref<ActivityItem>& item : items)
        types.push_back(item->type);
    // The reply makes no entry, and the two strokes of one millisecond make one drawing.
    EXPECT_EQ(types, (std::vector<std::string>{"project", "project", "task", "comment", "arrow", "note", "drawing"}));
    EXPECT_EQ(items[0]->created, CREATED);
    EXPECT_EQ(items[0]->parentType, DataType::ACCOUNT);
    EXPECT_EQ(items[6]->task, file);

    // A file that still waits for its creation has nothing to tell yet.
    project->tasks.push_back(make<StubTask>("waiting.mov", project, LocalFile()));
    EXPECT_EQ(titles(build()), titles(items));

    // A workspace with this flag off takes everything beneath it out of the feed, the project and
    // the file included.
    company->isFile = false;
    EXPECT_TRUE(build().empty());
}

TEST_F(Feed, CalendarRecordsGiveTheirStartAndEachChange) {
    // The first record gives its start and two changes, and the piece after its last comma gives
    // nothing. The second has no list of times in its changes and gives its start alone. The third
    // names no parent and gives no entry.
    CalendarDataManager::setCalendarTasks(
        Value::list({Value::record({{"id", 50},
                                    {"title", "Shoot"},
                                    {"parentType", "company"},
                                    {"parentId", 2},
                                    {"startDate", CREATED},
                                    {"changes", "1000,2000,"}}),
                     Value::record({{"id", 51},
                                    {"title", "Cut"},
                                    {"parentType", "company"},
                                    {"parentId", 2},
                                    {"startDate", CREATED},
                                    {"showInOther", "2"},
                                    {"changes", "none"}}),
                     Value::record({{"id", 52}, {"title", "Loose"}, {"startDate", CREATED}})}));
    ActivityItems items = build();
    // The tree's seven entries come before those of the calendar: the workspace, the project, the
    // file and four events on the file.
    items.erase(items.begin(), items.begin() + 7);
    EXPECT_EQ(titles(items), (std::vector<std::string>{"New calendar: Shoot", "Changed task: New calendar: Shoot",
                                                       "Changed task: New calendar: Shoot", "New gantt: Cut"}));
    // A change is dated by its own number from the list, not by the record's start.
    EXPECT_EQ(items[2]->created, 2000);
    EXPECT_EQ(items[3]->id, 51u);
}

TEST_F(Feed, CreatorsShowInTheirColourAndAreEscaped) {
    // The colour is written in hexadecimal without leading zeros: 255 becomes ff and 0x00A0B0
    // becomes a0b0. The current user's login name follows a space, another user's does not.
    EXPECT_EQ(ActivityRecords::getUserTitle(7).markup(), "<FONT COLOR=\"#ff\">Ada Lo (ada)</FONT>");
    EXPECT_EQ(ActivityRecords::getUserTitle(8).markup(), "<FONT COLOR=\"#a0b0\">&lt;b&gt;Bo Ek(bo)</FONT>");
    // An id that belongs to no known user gives an empty title instead of failing.
    EXPECT_TRUE(ActivityRecords::getUserTitle(9).empty());
    EXPECT_TRUE(ActivityRecords::getUserTitle(0).empty());
}

TEST_F(Feed, EachEntryLiesInsideTheRightPlaces) {
    const ActivityItems items = build();
    struct Case {
        std::size_t entry;
        bool atAccount, atWorkspace, atProject, atFile;
    };
    // A workspace's or project's entry lies in the places above it but not in the place itself, as
    // it is news for the parent. A file's entry does count as inside the file, just like a comment
    // on it.
    for (const Case& c : {Case{0, true, false, false, false}, Case{1, true, true, false, false},
                          Case{2, true, true, true, true}, Case{3, true, true, true, true}}) {
        const ActivityItem& item = *items[c.entry];
        EXPECT_EQ(ActivityRecords::hasTaskInTarget(item, *account), c.atAccount) << item.title;
        EXPECT_EQ(ActivityRecords::hasTaskInTarget(item, *company), c.atWorkspace) << item.title;
        EXPECT_EQ(ActivityRecords::hasTaskInTarget(item, *project), c.atProject) << item.title;
        EXPECT_EQ(ActivityRecords::hasTaskInTarget(item, *file), c.atFile) << item.title;
    }
}

TEST_F(Feed, APeriodListsWhatHappenedInItAndMarksHowItShowsItsTime) {
    const ActivityItems items = build();
    // Today's midnight is set 1.5 s after the places were created. The workspace's entry thus
    // falls before it and shows its date, while the arrow, at 3 s, falls after it and shows its
    // time.
    const ActivityPeriod day{CREATED, CREATED + DAY, CREATED + 1500};
    const ActivitySelection::Result result = ActivitySelection::ofPeriod(items, DataBase::accounts(), *account, day);
    ASSERT_EQ(result.listed.size(), 7u);
    EXPECT_EQ(result.listed[0]->dateType, "date");
    EXPECT_EQ(result.listed[4]->dateType, "time");
    // The upper edge belongs to today: exactly 24 hours after midnight still shows the time, one
    // millisecond more shows the date.
    EXPECT_EQ(ActivitySelection::dateTypeOf(day.todayMidnight + DAY, day.todayMidnight), "time");
    EXPECT_EQ(ActivitySelection::dateTypeOf(day.todayMidnight + DAY + 1, day.todayMidnight), "date");

    // The start of a period belongs to it. Moved on by one millisecond, it loses the workspace,
    // the project and the file, and of the seven entries the four later events remain.
    const ActivityPeriod later{CREATED + 1, CREATED + DAY, CREATED};
    EXPECT_EQ(ActivitySelection::ofPeriod(items, DataBase::accounts(), *account, later).listed.size(), 4u);

    // A file without a valid creation time never falls in a period.
    file->created.clear();
    const ActivityItems undated = build();
    // An undated entry is still built, with NaN as its time. Any ordering comparison with NaN is
    // false, so it lies within no bounds, and six of the seven entries are listed.
    EXPECT_TRUE(std::isnan(undated[2]->created));
    EXPECT_EQ(ActivitySelection::ofPeriod(undated, DataBase::accounts(), *account, day).listed.size(), 6u);
}

TEST_F(Feed, AnUploadingFileIsHeldBackUntilItsUploadEnds) {
    file->setRealUploadStatus(RealUploadStatus::UPLOADING);
    const ActivityItems items = build();
    const ActivityPeriod day{CREATED, CREATED + DAY, CREATED};
    const auto result = ActivitySelection::ofPeriod(items, DataBase::accounts(), *company, day);
    // Seen from the workspace, its own entry drops out of the seven and the file's is held back.
    // The project and the four events on the file remain, as an upload holds back the file's entry
    // alone.
    EXPECT_EQ(result.listed.size(), 5u);
    ASSERT_EQ(result.heldBack.size(), 1u);
    EXPECT_EQ(result.heldBack[0], file);

    // Once the upload ends, the entry joins the list if it is not there yet, falls in the period
    // and lies inside the place shown. The refusals below break one of these conditions at a time:
    // already listed, a period that starts a day later, another project.
    const Ref<ActivityItem> fresh = ActivityRecords::taskToObject(file);
    // A listed project with the file's numeric id does not count as the file's entry.
    const Ref<ActivityItem> namesake = make<ActivityItem>();
    namesake->targetType = DataType::PROJECT;
    namesake->targetId = file->id;
    EXPECT_TRUE(ActivitySelection::joinsAfterUpload(*fresh, {namesake}, *company, day));
    EXPECT_FALSE(ActivitySelection::joinsAfterUpload(*fresh, {fresh}, *company, day));
    EXPECT_FALSE(ActivitySelection::joinsAfterUpload(*fresh, {}, *company, {CREATED + DAY, CREATED + 2 * DAY, 0}));
    const auto elsewhere = make<Project>(place(30, "Other"));
    EXPECT_FALSE(ActivitySelection::joinsAfterUpload(*fresh, {}, *elsewhere, day));
}

TEST_F(Feed, CalendarRecordsStandForThePlacesTheyMade) {
    // The first record stands for the workspace and the second for the project, marked as first
    // and not first. The third points at project 99, which does not exist, and is listed in
    // neither result below.
    CalendarDataManager::setCalendarTasks(Value::list({Value::record({{"id", 50},
                                                                      {"title", "Films"},
                                                                      {"parentType", "account"},
                                                                      {"parentId", 1},
                                                                      {"targetType", "company"},
                                                                      {"targetId", 2},
                                                                      {"isFirst", "1"},
                                                                      {"startDate", CREATED}}),
                                                       Value::record({{"id", 51},
                                                                      {"title", "Bar"},
                                                                      {"parentType", "company"},
                                                                      {"parentId", 2},
                                                                      {"targetType", "project"},
                                                                      {"targetId", 3},
                                                                      {"isFirst", "0"},
                                                                      {"startDate", CREATED}}),
                                                       Value::record({{"id", 52},
                                                                      {"title", "Gone"},
                                                                      {"parentType", "company"},
                                                                      {"parentId", 2},
                                                                      {"targetType", "project"},
                                                                      {"targetId", 99},
                                                                      {"isFirst", "1"},
                                                                      {"startDate", CREATED}})}));
    const ActivityPeriod day{CREATED, CREATED + DAY, CREATED};
    const auto listed = ActivitySelection::ofPeriod(build(), DataBase::accounts(), *account, day).listed;
    // The workspace's own entry gives way to its calendar; the project holds files, so its bar is not listed.
    EXPECT_EQ(titles(listed),
              (std::vector<std::string>{"New project: Spot", "New file: cut.mov (Project: Spot)",
                                        "New comment: cut.mov (Project: Spot)", "New comment: cut.mov (Project: Spot)",
                                        "New comment: cut.mov (Project: Spot)", "New comment: cut.mov (Project: Spot)",
                                        "New calendar: Films"}));
    // Without the flag the project's own entry goes, and with it those of its file. Its calendar
    // bar is then listed, as nothing else tells of the project.
    project->isFile = false;
    const auto calendarOnly = ActivitySelection::ofPeriod(build(), DataBase::accounts(), *account, day).listed;
    EXPECT_EQ(titles(calendarOnly), (std::vector<std::string>{"New calendar: Films", "New calendar: Bar"}));
}

TEST_F(Feed, TheTransfersViewListsUploadsAndDownloadsInProgress) {
    const auto second = make<Task>(place(5, "b.mov"));
    const auto third = make<Task>(place(6, "c.mov"));
    for (const Ref<Task>& task : {second, third}) {
        task->project = project;
        project->tasks.push_back(task);
    }
    // Waiting for an upload counts as uploading, whereas a file that awaits its conversion has
    // left the transfer stage and is not listed. The third file has no upload status set here and
    // is listed for its download.
    file->setRealUploadStatus(RealUploadStatus::WAITING);
    second->setRealUploadStatus(RealUploadStatus::AWAITING_CONVERSION);
    third->setHasActiveDownload(true);
    const ActivityItems listed = ActivitySelection::ofTransfers(build(), *project);
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0]->task, file);
    EXPECT_EQ(listed[0]->dateType, "uploading");
    EXPECT_EQ(listed[1]->task, third);
    EXPECT_EQ(listed[1]->dateType, "downloading");
}

// Makes an entry by hand, without a tree behind it. The id matters for calendar entries, which are
// grouped by their record; the others leave it at 0.
Ref<ActivityItem> entry(std::string_view type, double created, DataType targetType, Id targetId, Id id = 0) {
    const auto item = make<ActivityItem>();
    item->type = type;
    item->created = created;
    item->targetType = targetType;
    item->targetId = targetId;
    item->id = id;
    item->title = std::string(type) + std::to_string(targetId) + "@" + std::to_string(created);
    return item;
}

TEST(ActivityGroups, SortNewestFirstWithUndatedEntriesLastInTheirOrder) {
    const double nan = std::nan("");
    // By time the order is 30, then the two at 10 as they stood, then the undated ones as they
    // stood, which gives 4, 2, 5, 1, 3. NaN needs a rule of its own: with a plain comparison it
    // would seem equal to every time, and a sort needs a consistent order.
    ActivityItems items{entry("task", nan, DataType::TASK, 1), entry("task", 10, DataType::TASK, 2),
                        entry("task", nan, DataType::TASK, 3), entry("task", 30, DataType::TASK, 4),
                        entry("task", 10, DataType::TASK, 5)};
    ActivityGroups::sortByTime(items);
    std::vector<Id> order;
    for (const Ref<ActivityItem>& item : items)
        order.push_back(item->targetId);
    EXPECT_EQ(order, (std::vector<Id>{4, 2, 5, 1, 3}));
}

TEST(ActivityGroups, NeighboursAboutOneFileOrOneCalendarRecordShareARow) {
    // The comment and the note on file 4 share a row, and so do the two entries of record 50. The
    // later entry on file 4 starts a new row because file 5 comes between them. Record 51 stands
    // apart although its workspace is the same, and the two project entries are not joined either,
    // being about neither a file nor a calendar record.
    const ActivityItems sorted{
        entry("comment", 90, DataType::TASK, 4),         entry("note", 80, DataType::TASK, 4),
        entry("comment", 70, DataType::TASK, 5),         entry("task", 60, DataType::TASK, 4),
        entry("calendar", 50, DataType::COMPANY, 2, 50), entry("calendar", 40, DataType::COMPANY, 2, 50),
        entry("calendar", 30, DataType::COMPANY, 2, 51), entry("project", 20, DataType::COMPANY, 2),
        entry("project", 10, DataType::COMPANY, 2)};
    std::vector<std::size_t> sizes;
    for (const ActivityItems& group : ActivityGroups::group(sorted))
        sizes.push_back(group.size());
    EXPECT_EQ(sizes, (std::vector<std::size_t>{2, 1, 1, 2, 1, 1, 1}));
    // An empty feed gives no rows at all, rather than one empty row.
    EXPECT_TRUE(ActivityGroups::group({}).empty());
}

} // namespace
} // namespace qb
