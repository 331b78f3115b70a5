/*
 * Checks how calendar records become the gantt's tree of rows and how the tooltip of a row reads.
 * The tree test puts records into the shared calendar store, lets GanttTree::build make a tree for
 * one company, and compares the titles in depth-first order. The store and the DataBase are
 * global, so the fixture fills the DataBase before a test and empties both afterwards. The tooltip
 * test works on a task made by hand and needs no records.
 */
#include "features/calendar/calendar_data_manager.h"
#include "features/gantt/gantt_tree.h"
#include "features/gantt/gantt_view_actions.h"
#include "model/data_base.h"
#include "model/places/account.h"
#include "model/places/company.h"
#include "model/places/project.h"
#include "model/time/date_utils.h"

#include <gmock/gmock.h>

namespace qb {
namespace {

using testing::ElementsAre;

constexpr Id WORKSPACE = 2;
constexpr Id PROJECT = 3;
// SetUp adds no project with this id, so a bar that targets it stands for nothing and must be
// missing from the tree.
constexpr Id GONE_PROJECT = 9;

/// Records of one workspace, and the depth-first titles of the tree that they make.
class GanttTreeBuild : public testing::Test {
protected:
    // The links are set in both directions, since the tree needs to get from the company to its
    // projects. The project is listed under its company, while account and company are also listed
    // in the DataBase itself.
    void SetUp() override {
        const auto account = make<Account>(Value::record({{"id", 1}, {"name", "Studio"}, {"role", "owner"}}));
        const auto company = make<Company>(Value::record({{"id", WORKSPACE}, {"name", "Films"}, {"role", "owner"}}));
        const auto project = make<Project>(Value::record({{"id", PROJECT}, {"name", "Spot"}, {"role", "owner"}}));
        account->companies.push_back(company);
        company->account = account;
        company->projects.push_back(project);
        project->company = company;
        DataBase::accounts().push_back(account);
        DataBase::companies().push_back(company);
    }

    void TearDown() override {
        CalendarDataManager::clear();
        DataBase::clear();
    }

    static Value record(Id id, const std::string& title, std::string_view parentType, Id parentId) {
        return Value::record({{"id", id},
                              {"title", title},
                              {"parentType", parentType},
                              {"parentId", parentId},
                              {"showInOther", "0"},
                              {"startDate", 1'000},
                              {"endDate", 2'000}});
    }

    // Fields given here replace the defaults of record(): a "showInOther" of "1", for example,
    // takes the place of "0".
    static Value with(Value record, std::initializer_list<std::pair<std::string_view, Value>> fields) {
        for (const auto& [key, value] : fields)
            record.set(key, value);
        return record;
    }

    static std::vector<std::string> titles(bool hideFiles = true) {
        std::vector<std::string> found;
        const GanttTaskItems roots =
            GanttTree::build(CalendarDataManager::calendarTasks(), {DataType::COMPANY, WORKSPACE}, hideFiles);
        for (const Ref<GanttTaskItemVO>& item : GanttTree::depthFirst(roots))
            found.push_back(item->title);
        return found;
    }
};

TEST_F(GanttTreeBuild, HoldsWhatTheGanttShowsInTheSavedOrder) {
    // The bar lies in the company but targets project 3, so records whose parent is that project
    // ("Cut", "Grade") appear beneath it rather than at the top.
    const Value bar = with(record(10, "Spot bar", "company", WORKSPACE),
                           {{"targetType", "project"}, {"targetId", PROJECT}, {"isFolder", 1}, {"ganttListIndex", 1}});
    CalendarDataManager::setCalendarTasks(Value::list({
        bar,
        with(record(11, "Last", "company", WORKSPACE), {{"ganttListIndex", -1}}),
        with(record(12, "Unindexed", "company", WORKSPACE), {{"showInOther", 2}}),
        with(record(13, "Calendar only", "company", WORKSPACE), {{"showInOther", "1"}}),
        with(record(14, "Cut", "project", PROJECT), {{"ganttListIndex", 1}}),
        with(record(15, "Grade", "project", PROJECT), {{"ganttListIndex", 0}}),
        with(record(16, "Review", "calendarTask", 15), {{"isMileStone", "1"}}),
        record(17, "Under the milestone", "calendarTask", 16),
        with(record(18, "clip.mov", "project", PROJECT), {{"targetType", "task"}, {"targetId", 40}}),
        record(19, "In the file", "task", 40),
        with(record(20, "Gone bar", "company", WORKSPACE), {{"targetType", "project"}, {"targetId", GONE_PROJECT}}),
        record(21, "Elsewhere", "company", WORKSPACE + 1),
    }));
    // "Unindexed" has no index and comes first, then the bar with 1; -1 puts "Last" at the end.
    // Left out are the record with showInOther 1, the one below a milestone, the file, the bar of
    // the absent project and the record of company 3.
    EXPECT_THAT(titles(), ElementsAre("Unindexed", "Spot bar", "Grade", "Review", "Cut", "Last"));
    // The file has no index either and lands between "Grade" (0) and "Cut" (1). Its child names
    // parent 40, which is the file's targetId and not its record id 18.
    EXPECT_THAT(titles(false),
                ElementsAre("Unindexed", "Spot bar", "Grade", "Review", "clip.mov", "In the file", "Cut", "Last"));

    const GanttTaskItems roots =
        GanttTree::build(CalendarDataManager::calendarTasks(), {DataType::COMPANY, WORKSPACE}, true);
    const Ref<GanttTaskItemVO> spot = roots[1];
    EXPECT_TRUE(GanttTree::isProjectBar(*spot));
    EXPECT_TRUE(spot->subtasks[0]->subtasks[0]->isMileStone);
    EXPECT_EQ(spot->borderColor, 0xDCDCDCu);
    EXPECT_EQ(roots[0]->data["index"].toInt(), 0);

    std::vector<std::pair<Id, int>> rows;
    // Indexes are counted among siblings and start again at 0 below each parent: "Last" was saved
    // with -1 and gets 2 as the third root.
    for (const GanttRowIndex& row : GanttTree::getTasksIndexes(roots))
        rows.emplace_back(row.id, row.index);
    EXPECT_THAT(rows, ElementsAre(std::pair<Id, int>{12, 0}, std::pair<Id, int>{10, 1}, std::pair<Id, int>{15, 0},
                                  std::pair<Id, int>{16, 0}, std::pair<Id, int>{14, 1}, std::pair<Id, int>{11, 2}));
}

TEST_F(GanttTreeBuild, TooltipsDescribeMilestonesAndAllDayEntriesWithoutTimes) {
    // Months count from 0, so 2 is March. The task ends two days and one hour later, on 5 March at
    // 10:30.
    const Date start = Date::local(2026, 2, 3, 9, 30);
    const auto task = make<GanttTaskItemVO>(start.time(), start.plusDays(2).time() + MS_PER_HOUR);
    task->title = "<b>Grade</b>";
    // The all-day record hides the times of day, yet the extra hour still counts in the duration.
    // Markup in the title comes through unchanged.
    EXPECT_EQ(GanttViewActions::tooltipText(*task, CalendarRecord(Value::record({{"allday", 1}}))),
              "<b>Grade</b>\nStart: 3 March, 2026\nFinish: 5 March, 2026\nDuration: 2 Days 1 Hour ");
    task->isMileStone = true;
    // A milestone has one date line and no finish or duration. This record is not all-day, so the
    // start time follows the date.
    const std::string milestone = GanttViewActions::tooltipText(*task, CalendarRecord(Value::record()));
    EXPECT_EQ(milestone, "Milestone: <b>Grade</b>\nDate: 3 March, 2026 - " + DateUtils::getTimeString(9, 30));
}

} // namespace
} // namespace qb
