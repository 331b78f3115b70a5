/*
 * Measures how the time to save a repeating calendar entry grows with its number of occurrences.
 * Each run starts a service, signs one user in through the client's own managers and opens the
 * calendar page, then hands the page a finished series and waits until a second client has
 * received every record. The managers and the stage are shared by the whole process, so a run has
 * to clear them before the next begins. The figure is the ratio of two medians, a year of days
 * against 52.
 */
#include "base/event_loop.h"
#include "base/text.h"
#include "bench/figure.h"
#include "connections/amf_service.h"
#include "connections/amf_service_method.h"
#include "connections/channel.h"
#include "connections/hosts.h"
#include "connections/service_manager.h"
#include "features/calendar/calendar_data_manager.h"
#include "features/calendar/editing/repeat_rule.h"
#include "features/calendar/editing/series_expansion.h"
#include "features/calendar/view/calendar_editing_flows.h"
#include "features/calendar/view/calendar_view_module.h"
#include "model/data_base.h"
#include "model/users/user.h"
#include "model/users/user_info.h"
#include "platform/display/stage.h"
#include "platform/system/deployment.h"
#include "support/service_client.h"
#include "support/service_process.h"
#include "ui/windows/overlay_layers.h"

#include <chrono>
#include <stdexcept>

namespace qb::bench {
namespace {

// Ten minutes, so that a slow save is still timed rather than cut off.
constexpr double LONGEST_WAIT_MS = 600'000;

/// Ann, signed in to a fresh service in this process, shows her project's calendar; Bob's client hears the channel.
/// What Ann's page does with each saved record, Bob's does with each one that reaches him.
class SeriesSaving {
public:
    // The steps depend on each other: the service's address comes first, then the login and the
    // user's data, then the live connection, and the page last, as it shows what the earlier steps
    // loaded.
    SeriesSaving() {
        Deployment::setCurrent(Deployment::load(LocalFile(service.deploymentPath())));
        Hosts::config(Deployment::current());
        ServiceManager::initService(Services::AMF);
        const auto keepSession = [](const AMFResult& answer) { Hosts::setSessionId(answer.data["sessionId"].text()); };
        amfService().addRequest(AMFServiceMethod::LOGIN, keepSession, {}, team.a.email, team.a.password);
        amfService().addRequest(AMFServiceMethod::GET_USER_DATA,
                                [](const AMFResult& answer) { DataBase::setData(answer.data); }, {});
        // Both answers must be in before the next lines read the user and the calendar from the
        // database.
        require(EventLoop::runUntil([] { return amfService().idle(); }));
        UserInfo::setUser(DataBase::getUser(team.a.id));
        CalendarDataManager::setCalendarTasks(DataBase::data()["calendar"]);
        ServiceManager::initService(Services::RTMP);
        require(EventLoop::runUntil([] { return Channel::isUp(); }));
        // Bob hearing a status of true shows that messages reach him before anything is timed.
        require(bob.next("userStatusChanged")["status"].truthy());
        page = root->add<CalendarViewModule>();
        page->setSize(1024, 700);
        page->activate();
        page->setParent(team.project, DataType::PROJECT);
    }

    // The page and the connections are closed before the data they use is cleared. The members,
    // the service among them, are destroyed only after this body has run.
    ~SeriesSaving() {
        page->close();
        root->removeFromParent();
        for (const Services connection : {Services::RTMP, Services::AMF})
            ServiceManager::closeService(connection);
        CalendarDataManager::clear();
        DataBase::clear();
        UserInfo::setUser(nullptr);
        // One more turn of the loop runs while the root, the overlays and the service still exist.
        EventLoop::turn([] {});
    }

    /// From "Apply" on a daily series until Bob has been told of the master and every occurrence.
    double seconds(int occurrences) {
        // Built before the clock starts, so the expansion of the series is not in the time.
        const Ref<TaskItemVO> master = dailySeries(occurrences);
        const auto start = std::chrono::steady_clock::now();
        page->editing()->onTasksAdd({master});
        std::size_t told = 0;
        require(EventLoop::runUntil(
            [&] {
                // The sum is right only as long as each call hands over just the messages that
                // came since the last one. For 52 occurrences the wait ends at 53, the master
                // being the extra one.
                told += bob.received("relay").size();
                return told >= std::size_t(occurrences) + 1;
            },
            LONGEST_WAIT_MS));
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

private:
    // A wait that runs out of time throws here, so it can never be returned as a measured
    // duration.
    static void require(bool holds) {
        if (!holds)
            throw std::runtime_error("the series was not saved");
    }

    // Builds what the page's editing is given on saving: a master that carries the rule in its
    // data, with its occurrences already expanded and listed under "repeaters".
    Ref<TaskItemVO> dailySeries(int occurrences) const {
        // Months count from 0, so this is 4 January 2027, and the entry runs from 10:00 to 11:00.
        const Date first = Date::local(2027, 0, 4, 10, 0);
        const auto master = make<TaskItemVO>(first, first.plus(MS_PER_HOUR));
        master->title = "Dailies";
        RepeatRule rule;
        rule.start = first;
        rule.endType = RepeatRule::END_TIMES;
        rule.endTimes = occurrences;
        // A reference, so what is set below lands in the master itself.
        Value& bag = master->data;
        for (const auto& [key, value] :
             std::initializer_list<std::pair<const char*, Value>>{{"parentType", "project"},
                                                                  {"parentId", team.project},
                                                                  {"userId", team.a.id},
                                                                  {"repeated", true},
                                                                  {"repeatType", rule.type},
                                                                  {"repeatInterval", 1},
                                                                  {"repeatStartDate", first},
                                                                  {"repeatEndType", rule.endType},
                                                                  {"repeatEndTimes", occurrences},
                                                                  {"showInOther", "0"}})
            bag.set(key, value);
        // The rule and the bag must agree on type, start and count: the occurrences come from the
        // rule, while the saved master describes itself by the bag.
        Value repeaters = Value::list();
        for (const Ref<TaskItemVO>& occurrence : SeriesExpansion::expand(*master, rule)) {
            // The expansion is followed by copying these keys and the title, so that each
            // occurrence has the master's project and owner.
            for (const char* key : {"parentType", "parentId", "userId", "showInOther"})
                occurrence->data.set(key, bag[key]);
            occurrence->title = master->title;
            occurrence->data.set("repeater", true);
            repeaters.push(occurrence);
        }
        bag.set("repeaters", repeaters);
        return master;
    }

    // The order of these members matters: the team is added to the running service, Bob signs in
    // as one of the team, and the overlays need the root. Destruction goes the other way, so the
    // service ends after Bob's client.
    test::ServiceProcess service;
    test::Team team = service.addTeam();
    test::ServiceClient bob{service, team.b};
    Ref<Sprite> root = Stage::instance().add<Sprite>();
    OverlayLayers overlays{*root};
    Ref<CalendarViewModule> page;
};

constexpr int RUNS = 3;

/// The median of runs on fresh services, so that no run meets the records of another.
double seriesSeconds(int occurrences) {
    std::vector<double> times;
    // The temporary lives until the end of this statement, so its service and page are gone before
    // the next run starts, and their removal is not timed.
    for (int run = 0; run < RUNS; ++run)
        times.push_back(SeriesSaving().seconds(occurrences));
    return median(std::move(times));
}

// Time in proportion to the occurrences gives about 7, as 365 / 52 is 7.02, which leaves some room
// below 10. Time growing with their square would give about 49.
const Figure GROWTH("series_growth", 10, [] { return seriesSeconds(365) / seriesSeconds(52); });

} // namespace
} // namespace qb::bench
