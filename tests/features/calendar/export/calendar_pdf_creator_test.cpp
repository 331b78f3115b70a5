/*
 * Checks which months of a calendar are exported, what its file is called and what the finished
 * document holds. The months test puts hand-made records into CalendarDataManager and asks for the
 * months at a fixed moment, while the file name test needs nothing but titles. The export test
 * signs in to a service process, adds records through it and moves time forward until
 * CalendarPDFCreator has its pages. CalendarDataManager is used statically and outlives a test, so
 * both fixtures that fill it clear it in TearDown.
 */
#include "connections/service_manager.h"
#include "features/calendar/calendar_data_manager.h"
#include "features/calendar/export/calendar_pdf_creator.h"
#include "features/transfers/pdf_create_window.h"
#include "model/data_base.h"
#include "platform/media/picture/pdf_file.h"
#include "platform/system/pdf_document.h"
#include "support/service_client.h"
#include "support/service_process.h"
#include "support/signed_in_here.h"
#include "support/ui_fixture.h"

#include <QImage>
#include <gmock/gmock.h>

namespace qb {
namespace {

using testing::ElementsAre;
using testing::SizeIs;

// Records hang together by these ids: the calendar names WORKSPACE as its target and the project's
// bar names it as its parent; PROJECT links the bar to its events in the same way.
constexpr Id WORKSPACE = 7;
constexpr Id PROJECT = 8;

// The start goes in as a number and the end as text, so whatever reads these records meets both
// forms of a time.
Value record(Id id, const char* parentType, Id parentId, Date start, Date end) {
    return Value::record({{"id", id},
                          {"parentType", parentType},
                          {"parentId", parentId},
                          {"startDate", start.time()},
                          {"endDate", std::to_string(end.time())}});
}

Value workspaceCalendar() {
    Value calendar = record(1, "account", 1, Date::local(2027, 0, 1), Date::local(2027, 0, 1));
    calendar.set("targetType", "company");
    calendar.set("targetId", WORKSPACE);
    return calendar;
}

Value projectBar(Date start, Date end) {
    Value bar = record(2, "company", WORKSPACE, start, end);
    bar.set("targetType", "project");
    bar.set("targetId", PROJECT);
    return bar;
}

// Numbers the months from January 2027 as 0 so that a list can run past the year: February 2028 is
// 1 + 12 = 13. The moment passed in is fixed at 15 March 2027, month 2 because Date counts months
// from 0, so the expected lists do not depend on the day the test runs.
std::vector<int> monthsOf(const Value& calendar) {
    std::vector<int> months;
    for (const Date month : CalendarPDFCreator::monthDates(CalendarRecord(calendar), Date::local(2027, 2, 15, 9, 30)))
        months.push_back(month.month() + 12 * (month.fullYear() - 2027));
    return months;
}

struct CalendarMonths : testing::Test {
    void TearDown() override { CalendarDataManager::clear(); }
};

// Seen from March 2027 the range runs from month 2 to month 13: 29 February 2028 still counts,
// March 2028 (month 14) does not. The bar from 28 April to 2 June gives 3, 4 and 5, although May
// holds neither of its ends. In the last case the bar itself lies in 2026, outside the range, and
// still leads to its event of 31 August.
TEST_F(CalendarMonths, ComeFromEverythingBelowTheCalendarOverTwelveMonthsFromTheFirst) {
    const struct {
        const char* what;
        std::vector<Value> below;
        std::vector<int> months;
    } cases[] = {
        {"nothing below", {}, {}},
        {"this month and the eleventh after it",
         {projectBar(Date::local(2027, 2, 1, 0, 0), Date::local(2027, 2, 1, 1, 0)),
          record(3, "project", PROJECT, Date::local(2028, 1, 29, 23, 0), Date::local(2028, 1, 29, 23, 30))},
         {2, 13}},
        {"the twelfth after it is too far", {projectBar(Date::local(2028, 2, 1), Date::local(2028, 2, 2))}, {}},
        {"a span over a whole month counts for it",
         {projectBar(Date::local(2027, 3, 28), Date::local(2027, 5, 2))},
         {3, 4, 5}},
        {"an event of a project counts, through the project's bar",
         {projectBar(Date::local(2026, 0, 1), Date::local(2026, 0, 2)),
          record(3, "project", PROJECT, Date::local(2027, 7, 31, 22, 0), Date::local(2027, 7, 31, 23, 59))},
         {7}},
    };
    for (const auto& each : cases) {
        Value list = Value::list({workspaceCalendar()});
        for (const Value& below : each.below)
            list.push(below);
        // The new list has to replace the one before it: the third case expects no months right
        // after a case that had two.
        CalendarDataManager::setCalendarTasks(list);
        EXPECT_EQ(monthsOf(workspaceCalendar()), each.months) << each.what;
    }
}

TEST(CalendarFileNames, AreOnePathComponentAndNeverTheSame) {
    const auto titled = [](const char* title) { return CalendarRecord(Value::record({{"title", title}})); };
    const std::vector<std::string> names =
        CalendarPDFCreator::fileNames({titled("../../Studio"), titled("Studio"), titled("studio"), titled("")});
    ASSERT_THAT(names, SizeIs(4));
    for (const std::string& name : names) {
        EXPECT_EQ(name.find('/'), std::string::npos) << name;
        EXPECT_NE(name.substr(0, 2), "..") << name;
        EXPECT_TRUE(name.ends_with(".pdf")) << name;
    }
    // The first title loses its path and takes the plain name, so the second, which is now equal
    // to it, gets a number.
    EXPECT_THAT(std::vector(names.begin(), names.begin() + 2), ElementsAre("Studio.pdf", "Studio (2).pdf"));
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 4u);
    EXPECT_EQ(names[3], "calendar.pdf");
}

/// Ann's calendars on the real service.
class CalendarExport : public test::UiFixture {
protected:
    // The members declared below are already built when this body runs, so the team exists before
    // the sign-in, and the calendar is read from DataBase after it.
    CalendarExport() {
        test::signInHere(service, team.a);
        CalendarDataManager::setCalendarTasks(DataBase::data()["calendar"]);
    }

    void TearDown() override {
        ServiceManager::closeService(Services::AMF);
        CalendarDataManager::clear();
        DataBase::clear();
        UiFixture::TearDown();
    }

    // Adds an hour-long record through the service and stores the answer, so CalendarDataManager
    // holds it as the service returned it. A company of 0 leaves the target out, which makes a
    // plain event under its parent.
    CalendarRecord add(const std::string& title, const char* parentType, Id parent, Id company, Date start) {
        Value fields = Value::record({{"title", title},
                                      {"parentType", parentType},
                                      {"parentId", parent},
                                      {"startDate", start.time()},
                                      {"endDate", start.plus(MS_PER_HOUR).time()}});
        // The comma makes one statement of the two calls, so both depend on the condition.
        if (company)
            fields.set("targetType", "company"), fields.set("targetId", company);
        return CalendarDataManager::store(
            CalendarRecord(annOnService.data("Service_Calendar.addTasks", {Value::list({fields})})[std::size_t{0}]));
    }

    // The order of these three matters: members are built from top to bottom, and each of the
    // later two uses the ones above it.
    test::ServiceProcess service;
    test::Team team = service.addTeam();
    test::ServiceClient annOnService{service, team.a};
};

TEST_F(CalendarExport, MakesADocumentOfAPagePerMonthForEachCalendarWithMonths) {
    // The 10th exists in every month, so adding two months below cannot spill over into a third.
    const Date thisMonth = Date::local(Date::now().fullYear(), Date::now().month(), 10, 12, 0);
    const CalendarRecord studio = add("Studio", "account", team.a.account, team.company, thisMonth);
    add("Shoot", "company", team.company, 0, thisMonth);
    add("Grade", "company", team.company, 0, thisMonth.plusMonths(2));
    // This workspace gets no records below it, so the calendar that targets it has no months to
    // show.
    const Id empty = service.addCompany(team.a, "Empty");
    const CalendarRecord quiet = add("Quiet", "account", team.a.account, empty, thisMonth);

    const auto creator = make<CalendarPDFCreator>(CalendarRecords{studio, quiet});
    ASSERT_THAT(creator->calendars(), SizeIs(1)) << "a calendar without months gets no document";
    EXPECT_FALSE(creator->ready());
    // Pages are made as time passes, hence two steps for two pages: this month and the one two
    // months on. The month between them has no event and gets no page.
    advance(CalendarPDFCreator::PAGE_MS * 2);
    ASSERT_TRUE(creator->ready());
    EXPECT_EQ(creator->window()->progress(), 1);

    const auto pdf = PdfFile::open(creator->documents().at(0)->bytes());
    ASSERT_TRUE(pdf);
    EXPECT_EQ(pdf->pageCount(), 2);
    // The toolbar, the title and the top of the widget's header stay off the page; the caption's strip is added.
    EXPECT_EQ(pdf->size().width, 1024);
    EXPECT_EQ(pdf->size().height, 666);
    const QImage page = pdf->render(0, QSize(1024, 666));
    const QPoint besideToday{4, 20}, onToday{30, 20};
    EXPECT_EQ(page.pixel(onToday), page.pixel(besideToday)) << "the header's buttons do not show on the page";

    // Cancelling after the work is done still closes the window, given a second to go, and drops
    // the finished document.
    creator->window()->dispatchEvent(Event::CANCEL);
    advance(1000);
    EXPECT_FALSE(creator->window()->stage());
    EXPECT_THAT(creator->documents(), SizeIs(0));
}

} // namespace
} // namespace qb
