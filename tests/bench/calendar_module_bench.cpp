#include "base/event_loop.h"
#include "bench/figure.h"
#include "features/calendar/calendar_data_manager.h"
#include "features/calendar/view/calendar_view_module.h"
#include "model/data_base.h"
#include "model/places/account.h"
#include "model/places/company.h"
#include "model/places/project.h"
#include "platform/display/stage.h"

#include <memory>

namespace qb::bench {
namespace {

const Rect PAGE{0, 0, 1100, 740};

/// A project of a calendar workspace whose events lie all over this month, every tenth one three days long, as the
/// store would hold them.
struct ProjectCalendar {
    explicit ProjectCalendar(int events) {
        account->companies.push_back(company);
        company->account = account;
        company->isCalendar = true;
        company->projects.push_back(project);
        project->company = company;
        project->isCalendar = true;
        DataBase::accounts().push_back(account);
        DataBase::companies().push_back(company);
        const Date now = Date::now();
        Value records = Value::list();
        for (int index = 0; index < events; ++index) {
            const Date start = Date::local(now.fullYear(), now.month(), 1 + index % 28, 8 + index % 11);
            const double length = index % 10 == 0 ? 3 * MS_PER_DAY : MS_PER_HOUR;
            records.push(Value::record({{"id", 100 + index},
                                        {"title", "Review " + std::to_string(index)},
                                        {"parentType", "project"},
                                        {"parentId", 3},
                                        {"showInOther", "1"},
                                        {"color", 0xDCDCDC},
                                        {"startDate", start.time()},
                                        {"endDate", start.time() + length}}));
        }
        CalendarDataManager::setCalendarTasks(records);
    }

    ~ProjectCalendar() {
        CalendarDataManager::clear();
        DataBase::clear();
    }

    Ref<Account> account = make<Account>(Value::record({{"id", 1}, {"name", "Studio"}, {"role", "owner"}}));
    Ref<Company> company = make<Company>(Value::record({{"id", 2}, {"name", "Films"}, {"role", "owner"}}));
    Ref<Project> project = make<Project>(Value::record({{"id", 3}, {"name", "Rushes"}, {"role", "owner"}}));
};

// Opening the CALENDAR tab on the project in the month view: the items from the store, the layout and the painting.
// The store holds one calendar at a time, so each turn makes its own.
Side showingModule(int events) {
    return [events] {
        const auto calendar = std::make_shared<ProjectCalendar>(events);
        return [calendar] {
            EventLoop::turn([&] {
                const auto page = Stage::instance().addChild(make<CalendarViewModule>());
                page->setSize(PAGE.width, PAGE.height);
                page->activate();
                page->changeLocation(
                    {.account = calendar->account, .company = calendar->company, .project = calendar->project});
                Stage::instance().render();
                page->close();
                page->removeFromParent();
            });
        };
    };
}

const Figure MODULE_GROWTH("calendar_module_growth", 12,
                           [] { return cpuRatio(GROWTH_TURNS, 3, showingModule(2000), showingModule(200)); });

} // namespace
} // namespace qb::bench
