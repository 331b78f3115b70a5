// A studio's worth of simulated users against a real quillbrook-service on loopback: they sign in over the gateway,
// keep the channel open and do what the client does, while the figures of the service are taken.
#pragma once

#include "support/service_process.h"

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace qb::load {

struct StudioLoad {
    int users = 200;
    /// The one busy project takes this many of the users, or all of them when there are fewer.
    int onBusyProject = 500;
    /// The others are spread over projects of this many members.
    int perOtherProject = 50;
    /// How long the mix runs once all have signed in.
    std::chrono::seconds duration{30};
    /// Each user reads through his queued gateway once in this period, checks his connection once in 15 s and writes
    /// (a comment or a rename, in turn) once in `writeEvery`.
    std::chrono::milliseconds readEvery{3000};
    std::chrono::milliseconds writeEvery{30000};
    /// Those who draw strokes on the busy project's file, and those who chat with a neighbour, every 500 ms.
    int drawers = 4;
    int chatters = 4;
    /// Threads with an event loop each, over which the users are dealt.
    int loops = 4;
};

struct LoadFigures {
    int users = 0;
    int onBusyProject = 0;
    /// From the first login to the last channel that is up.
    double signInSeconds = 0;
    double readP50 = 0, readP99 = 0;
    double writeP50 = 0, writeP99 = 0;
    /// From sending a comment to its push reaching the last member online on its project.
    double fanOutP99 = 0;
    /// Of one core, over the mix.
    double cpuPercent = 0;
    double cpuMsPerCall = 0;
    double rssMegabytes = 0;
    /// Of one core, what driving the simulated users took, so that a knee that they set is told from the service's.
    double loadCpuPercent = 0;
    /// Gateway calls and channel operations during the mix.
    long calls = 0;
    /// Calls that got no answer of 200, comment pushes that never came, users that never got in.
    long failures = 0;
    /// What went wrong first, when anything did.
    std::string firstFailure;

    /// Read, write and fan-out p99 all under 100 ms, and nothing lost.
    bool holds() const;
};

struct SeededFile {
    Id task = 0;
    Id version = 0;
    Id media = 0;
};

struct SeededUser {
    test::TestUser user;
    Id project = 0;
    int projectIndex = 0;
    SeededFile file;
};

/// One workspace of the owner's: the busy project first, then projects of `perOtherProject`, each with one file that
/// its members comment on, rename and draw on.
struct Studio {
    test::TestUser owner;
    Id company = 0;
    std::vector<Id> projects;
    std::vector<SeededFile> files;
    std::vector<SeededUser> users;
    std::vector<int> membersOfProject;
};

/// Seeds the store of a service that nobody has signed in to yet.
Studio seedStudio(test::ServiceProcess& service, const StudioLoad& load);

/// Signs the studio's users in and runs the mix; `during`, when given, runs meanwhile on the calling thread, and the
/// mix lasts until it returns if that takes longer than the load's duration.
LoadFigures runStudioLoad(const test::ServiceProcess& service, const Studio& studio, const StudioLoad& load,
                          const std::function<void()>& during = {});
/// Starts a service of the build in a temporary folder, seeds a studio there and runs the load. Throws when the
/// service cannot be started.
LoadFigures runStudioLoad(const StudioLoad& load);

/// The header and one row of the table, in Markdown.
std::string tableHeader();
std::string tableRow(const LoadFigures& figures);

/// From now on SIGINT or SIGTERM ends the run under way within moments, so that its service stops and its folder
/// goes, and no step follows; a second one ends the program at once.
void stopOnSignals();

/// Runs each count of users in turn and returns the largest that holds, 0 when none does; stops at the first that
/// fails. `report` sees every run.
int findKnee(StudioLoad load, const std::vector<int>& counts, void (*report)(const LoadFigures&) = nullptr);

} // namespace qb::load
