/*
 * Measures how the cost of opening and scrolling the file pages grows with the number of files. A
 * `Place` holds the model in memory, and each `Side` builds what it needs from one before handing
 * back the work to time. Pages go on the one shared `Stage`, so each piece of work or its
 * `Finally` must take its page off again, or later renders would paint it too.
 */
#include "base/event_loop.h"
#include "bench/figure.h"
#include "features/files/browser/files.h"
#include "features/files/browser/thumbs_gallery.h"
#include "features/files/browser/thumbs_grid.h"
#include "model/places/account.h"
#include "model/places/company.h"
#include "model/places/project.h"
#include "model/places/task.h"
#include "platform/display/stage.h"

#include <memory>

namespace qb::bench {
namespace {

constexpr double DAY_MS = 86400000;
const Rect PAGE{0, 0, 1100, 740};
constexpr double SCROLLED_HEIGHT = 300;
constexpr double SCROLL_STEP = 3;

/// A project of that many files, made in memory as the store would hold it.
struct Place {
    // The members' initialisers further down have run by now, so the account, company and project
    // exist and only need linking, each to its parent and its parent to it. File ids start at
    // 1000, clear of the ids 1 to 3 of those three.
    explicit Place(int files) {
        account->companies.push_back(company);
        company->account = account;
        company->projects.push_back(project);
        project->company = company;
        for (int index = 0; index < files; ++index) {
            const auto file = make<Task>(Value::record(
                {{"id", 1000 + index}, {"name", "Take " + std::to_string(index) + ".mov"}, {"role", "owner"}}));
            file->project = project;
            project->tasks.push_back(file);
        }
    }

    ModuleLocation location() const { return {account, company, project}; }

    // A file a day, going back from today.
    Value records() const {
        Value list = Value::list();
        const double now = Date::now().time();
        // The file at index 2 is dated 2 * 86400000 = 172800000 ms before now. The time is written
        // as a whole number, since a double would bring a fraction or an exponent into the text.
        for (std::size_t index = 0; index < project->tasks.size(); ++index)
            list.push(Value::record({{"created", std::to_string(std::int64_t(now - double(index) * DAY_MS))},
                                     {"name", project->tasks[index]->name()},
                                     {"size", 12.5},
                                     {"taskId", project->tasks[index]->id},
                                     {"sourceUrl", ""}}));
        return list;
    }

    Ref<Account> account = make<Account>(Value::record({{"id", 1}, {"name", "Studio"}, {"role", "owner"}}));
    Ref<Company> company = make<Company>(Value::record({{"id", 2}, {"name", "Films"}, {"role", "owner"}}));
    Ref<Project> project = make<Project>(Value::record({{"id", 3}, {"name", "Rushes"}, {"role", "owner"}}));
};

// Building the page for the place, laying it out and painting it.
Side openingThumbs(int files) {
    // Made once for all the turns, outside the timed work; closing the page is part of what is
    // timed.
    const auto place = std::make_shared<Place>(files);
    return [place] {
        return [place] {
            EventLoop::turn([&] {
                const auto page = Stage::instance().addChild(make<ThumbsGallery>(place->location()));
                page->setSize(PAGE.width, PAGE.height);
                Stage::instance().render();
                page->close();
                page->removeFromParent();
            });
        };
    };
}

Side openingList(int files) {
    const auto place = std::make_shared<Place>(files);
    // The records are prepared here so that only showing them is timed, not making them.
    const auto records = std::make_shared<Value>(place->records());
    return [place, records] {
        return [place, records] {
            EventLoop::turn([&] {
                const auto page = Stage::instance().addChild(make<Files>(place->location()));
                page->setSize(PAGE.width, PAGE.height);
                page->showFiles(*records);
                Stage::instance().render();
                page->close();
                page->removeFromParent();
            });
        };
    };
}

// Moving the grid by a few pixels and painting it. The page is low enough for 20 thumbnails to scroll too.
Side scrolling(int files) {
    return [files] {
        const auto place = std::make_shared<Place>(files);
        const auto page = Stage::instance().addChild(make<ThumbsGallery>(place->location()));
        page->setSize(PAGE.width, SCROLLED_HEIGHT);
        // The first painting of the page happens here, before the clock starts, so the runs time
        // scrolling alone.
        Stage::instance().render();
        // Shared because `std::function` needs work that can be copied and `Finally` cannot be:
        // the page is closed once, when the last copy goes.
        const auto taken = std::make_shared<Finally>([page] {
            page->close();
            page->removeFromParent();
        });
        return [place, page, taken, down = false]() mutable {
            // Goes to 3, then 0, then 3 again, so each run asks for a position other than the last
            // and there is a move to paint.
            page->grid()->scrollToY((down = !down) ? SCROLL_STEP : 0);
            Stage::instance().render();
        };
    };
}

// Ten times the files: a cost in step with their number gives about 10, within the bar of 12,
// while one that grows with its square nears 100. The worse of the two pages counts.
const Figure OPEN_GROWTH("files_open_growth", 12, [] {
    return std::max(cpuRatio(GROWTH_TURNS, 3, openingThumbs(2000), openingThumbs(200)),
                    cpuRatio(GROWTH_TURNS, 3, openingList(2000), openingList(200)));
});
// A hundred times the files may at most double the cost of a frame, so it must hardly depend on
// their number.
const Figure SCROLL("files_scroll", 2, [] { return cpuRatio(25, 11, scrolling(2000), scrolling(20)); });

} // namespace
} // namespace qb::bench
