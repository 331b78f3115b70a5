#include "base/text.h"
#include "bench/figure.h"
#include "service/store/database.h"
#include "service/store/tasks.h"
#include "support/service_client.h"
#include "support/service_process.h"

#include <fstream>
#include <sstream>
#include <unistd.h>

namespace qb::bench {
namespace {

// Calls of one request, as many as the gateway takes, and requests: enough processor time that the clock's ticks of
// 10 ms do not show.
constexpr unsigned TIMES = 16;
constexpr int REQUESTS = 400;

// A member opening a file of his project, its access checked by the walk up the items: the service's processor time
// for one opening, in µs, from requests of many of them less as many requests of one, so that neither the requests'
// handshakes nor their reading and encryption are in it.
const Figure OPEN("open_small_file_cpu_us", 100, [] {
    const std::string method = "Service_Blog.getTask";
    test::ServiceProcess service;
    const test::Team team = service.addTeam();
    Id file = 0;
    {
        service::Transaction transaction(service.db());
        file = service::createTask(service.db(), team.project, team.a.id, "Take.mov").task;
        transaction.commit();
    }
    test::ServiceClient client(service);
    client.keepConnection();
    client.signIn(team.c);
    const std::vector<Value> given{file};
    const auto requests = [&](unsigned times) {
        const double start = cpuSeconds(service.processId());
        for (int request = 0; request < REQUESTS; ++request) {
            const auto answers = client.callRepeatedly(method, given, times);
            if (!std::holds_alternative<std::vector<Value>>(answers))
                throw std::runtime_error(concat(method, " was refused with ", std::get<int>(answers)));
        }
        return cpuSeconds(service.processId()) - start;
    };
    const double single = requests(1);
    return (requests(TIMES) - single) * 1e6 / (REQUESTS * (TIMES - 1));
});

// A member opening a file of some 100 comments, with replies, after each comment that another member adds, as the
// busy file of a studio is opened: the service's processor time for one opening, in µs, its request and encoding
// included. Every opening meets a new state of the file's threads.
const Figure OPEN_COMMENTED("open_file_after_each_comment_cpu_us", 3000, [] {
    constexpr int KEPT = 100;
    constexpr int ADDED = 300;
    test::ServiceProcess service;
    const test::Team team = service.addTeam();
    service::CreatedTask file;
    std::vector<Id> comments;
    {
        service::Transaction transaction(service.db());
        file = service::createTask(service.db(), team.project, team.a.id, "Take.mov");
        for (int index = 0; index < KEPT; ++index)
            comments.push_back(service.addComment(index % 3 == 2 ? comments[index - 1] : file.version, team.b,
                                                  concat("Comment ", index)));
        transaction.commit();
    }
    test::ServiceClient client(service);
    client.keepConnection();
    client.signIn(team.c);
    const std::vector<Value> given{file.task};
    client.data("Service_Blog.getTask", given);
    // The comments are written by this process, so that the service's time is that of the openings alone.
    const double start = cpuSeconds(service.processId());
    for (int index = 0; index < ADDED; ++index) {
        service.addComment(index % 2 ? file.version : comments[index % KEPT], team.a, concat("More ", index));
        client.data("Service_Blog.getTask", given);
    }
    return (cpuSeconds(service.processId()) - start) * 1e6 / ADDED;
});

} // namespace
} // namespace qb::bench
