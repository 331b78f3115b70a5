#include "base/event_loop.h"
#include "bench/figure.h"
#include "features/activity/activity_module.h"
#include "model/data_base.h"
#include "model/places/account.h"
#include "model/places/company.h"
#include "model/places/project.h"
#include "model/places/task.h"
#include "platform/display/stage.h"

#include <algorithm>
#include <memory>

namespace qb::bench {
namespace {

const Rect PAGE{0, 0, 1100, 740};
constexpr double MINUTE_MS = 60'000;
constexpr int TIMES = 600;

/// A project whose files were all made today, as the store would hold them: a minute apart, or closer early in the
/// day, so that every file is today's at any hour.
struct Feed {
    explicit Feed(int files) {
        account->companies.push_back(company);
        company->account = account;
        company->projects.push_back(project);
        project->company = company;
        const Date now = Date::now();
        const double midnight = Date::local(now.fullYear(), now.month(), now.date()).time();
        const double step = std::min(MINUTE_MS, (now.time() - midnight) / TIMES);
        for (int index = 0; index < files; ++index) {
            const Date created(now.time() - double(index % TIMES) * step);
            const auto file = make<Task>(Value::record({{"id", 1000 + index},
                                                        {"name", "Take " + std::to_string(index) + ".mov"},
                                                        {"role", "owner"},
                                                        {"created", created.toUTCText()}}));
            file->project = project;
            project->tasks.push_back(file);
        }
        DataBase::accounts().push_back(account);
        DataBase::companies().push_back(company);
    }

    ~Feed() { DataBase::clear(); }

    Ref<Account> account = make<Account>(Value::record({{"id", 1}, {"name", "Studio"}, {"role", "owner"}}));
    Ref<Company> company = make<Company>(Value::record({{"id", 2}, {"name", "Films"}, {"role", "owner"}}));
    Ref<Project> project = make<Project>(Value::record({{"id", 3}, {"name", "Rushes"}, {"role", "owner"}}));
};

// Opening the ACTIVITY tab on the project: building the entries, selecting today's, making the rows and painting.
// The store holds one feed at a time, so each turn makes its own.
Side showing(int files) {
    return [files] {
        const auto feed = std::make_shared<Feed>(files);
        return [feed] {
            EventLoop::turn([&] {
                const auto page = Stage::instance().addChild(make<ActivityModule>());
                page->setSize(PAGE.width, PAGE.height);
                page->activate();
                page->changeLocation({.account = feed->account, .company = feed->company, .project = feed->project});
                Stage::instance().render();
                page->close();
                page->removeFromParent();
            });
        };
    };
}

const Figure GROWTH("activity_growth", 12, [] { return cpuRatio(GROWTH_TURNS, 3, showing(2000), showing(200)); });

} // namespace
} // namespace qb::bench
