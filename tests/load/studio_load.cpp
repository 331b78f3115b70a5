/*
 * Plays a studio's members against a running service over loopback and measures how long their
 * calls and pushes take. Each simulated user has a TLS connection for calls, one in flight at a
 * time, and an RTMP channel for pushes; both are non-blocking and belong to one Loop, which runs
 * on a thread of its own. The main thread moves a shared phase from sign-in through the mix and
 * the drain to the stop, and the loops follow it. Each loop collects its own results, which are
 * merged after the threads have joined, when a comment's id links its author's call to its
 * arrivals in whichever loops the other members are. findKnee repeats this with a new service for
 * each number of users until a step misses the bound.
 */
#include "load/studio_load.h"

#include "base/digest.h"
#include "base/json.h"
#include "base/text.h"
#include "service/media/contents.h"
#include "service/store/database.h"
#include "service/store/tasks.h"
#include "support/environment.h"
#include "support/login_storm.h"
#include "support/sample_media.h"
#include "support/service_process.h"
#include "wire/remoting.h"
#include "wire/rtmp/command.h"
#include "wire/rtmp/session.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <sys/epoll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <deque>
#include <fstream>
#include <queue>
#include <random>
#include <thread>

namespace qb::load {
namespace {

/// Whether the member of this index is one of the leads who manage the files of their project.
bool renames(int index) {
    // Indexes 1, 3, 5 and so on. seedStudio grants the wider role by this test and fireTimers
    // picks the renamers by it, so both have to number the users alike.
    return index % 2 == 1;
}

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

/// However the service fares, signing in stops after this, and the pushes of the last writes are awaited this long.
constexpr auto LONGEST_SIGN_IN = 180s;
constexpr auto LAST_PUSHES = 3s;
constexpr auto CHECK_EVERY = 15s;
constexpr auto RELAY_EVERY = 500ms;
constexpr auto POLL_EVERY = 1ms;
constexpr std::size_t LARGEST_MESSAGE = 8 << 20;
/// Each user calls from an address of his own, as from his own machine, so that no limit per address applies.
constexpr int USERS_PER_OCTET = 250;
// A p99 must lie below this: one of exactly 100 ms does not hold.
constexpr double BOUND_MS = 100;
// The longest that pauseUntil sleeps before it looks for a signal again.
constexpr auto PAUSE_STEP = 10ms;

/// Set by SIGINT or SIGTERM once stopOnSignals has been called.
volatile std::sig_atomic_t interrupted = 0;

// Sets a flag and nothing more, since little else is allowed within a signal handler; the waits
// and findKnee look at it in their own time.
void onSignal(int) {
    interrupted = 1;
}

/// Until then, or until a signal came.
void pauseUntil(Clock::time_point end) {
    // When the end passes between the test and the sleep, the difference is negative and the sleep
    // returns at once.
    while (!interrupted && Clock::now() < end)
        std::this_thread::sleep_for(std::min<Clock::duration>(PAUSE_STEP, end - Clock::now()));
}

double msBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// User 249 gets 0 and 250 as the last two octets, user 250 gets 1 and 1. Linux takes the whole 127
// block as loopback, so the addresses can be bound without being set up first.
std::string sourceOf(int user) {
    return concat("127.20.", user / USERS_PER_OCTET, ".", user % USERS_PER_OCTET + 1);
}

} // namespace

// Builds the studio in an order that the ids demand: owner, company, projects with a file each,
// and then the users, who are granted access to projects that exist by then. The users keep the
// order of their index, on which the roles, the drawers and the chatters rest.
Studio seedStudio(test::ServiceProcess& service, const StudioLoad& load) {
    test::TemporaryFolder folder;
    const test::TestUser owner = service.addUser("Owner");
    const Id company = service.addCompany(owner, "Studio");
    const int busy = std::min(load.users, load.onBusyProject);
    // Rounds up, so that the last project may be only partly filled. With 1000 users, 200 of them
    // on the busy project and 30 on each other one, (800 + 29) / 30 gives 27 projects, the last
    // with 20 members. When everybody is on the busy project it gives none.
    const int others = (load.users - busy + load.perOtherProject - 1) / load.perOtherProject;
    std::vector<Id> projects{service.addProject(company, "Busy")};
    const test::TestFile board = service.addFile(projects[0], owner, test::makeImage(folder / "board.png", 320, 240));
    // Grows in step with the projects, so that one index names a project and its file; index 0 is
    // the busy one.
    std::vector<SeededFile> files{{board.task, board.version, board.media}};
    {
        // One transaction spans all the other projects. Their files take their media from the
        // board through copyMedia, so a single image is made however many projects there are.
        service::Transaction transaction(service.db());
        for (int index = 1; index <= others; ++index) {
            projects.push_back(service.addProject(company, concat("Project ", index)));
            const service::CreatedTask created = service::createTask(service.db(), projects.back(), owner.id, "Cut");
            files.push_back(
                {created.task, created.version, service::copyMedia(service.db(), board.media, created.version)});
        }
        transaction.commit();
    }
    Studio studio{.owner = owner, .company = company, .projects = projects, .files = files};
    studio.membersOfProject.assign(projects.size(), 0);
    for (int index = 0; index < load.users; ++index) {
        // With 200 on the busy project and 30 on each other one, users 0 to 199 get project 0,
        // users 200 to 229 get project 1 and user 230 is the first of project 2.
        const int project = index < busy ? 0 : 1 + (index - busy) / load.perOtherProject;
        SeededUser seeded{service.addUser(concat("User", index)), projects[project], project, files[project]};
        service.grant(seeded.user, company, "user");
        // Every other member manages the project's files, as a studio's leads do, and so may rename them.
        service.grant(seeded.user, projects[project], renames(index) ? "tier3Admin" : "user");
        ++studio.membersOfProject[project];
        studio.users.push_back(std::move(seeded));
    }
    return studio;
}

namespace {

// Decides which figure an answer goes to: reads and checks share the read times, comments and
// renames the write times, and a comment is also followed to its readers. A login is in no
// percentile, but its failure counts.
enum class Kind { Login, Read, Check, Comment, Rename };
// Moves forward only, and only the main thread sets it. Timers fire during Mix alone; in Drain the
// loops still take in answers and pushes, and calls already queued still go out; Stop ends the
// loops.
enum class Phase { SignIn, Mix, Drain, Stop };

struct PendingCall {
    Kind kind;
    std::string method;
    std::vector<Value> arguments;
    // When the call was due, not when it went out. Its time runs from here, so that waiting behind
    // the user's earlier calls is part of it.
    Clock::time_point queued;
    // Set for calls queued during the mix. The answer may come in the drain and still counts.
    bool counted = false;
};

struct User;

/// What epoll names: one of a user's two connections.
struct Endpoint {
    User* user;
    bool channel;
};

// A user's connection for calls and the call that is on it. The connection may come and go while
// the queue, the cookie and the TLS session stay, so that the next call can go on a new one.
struct Gateway {
    int socket = -1;
    SSL* tls = nullptr;
    bool connecting = false;
    bool secured = false;
    std::string output;
    std::string input;
    std::deque<PendingCall> queue;
    // The call in flight is the front of the queue and stays there until its answer is whole or it
    // has failed.
    bool inFlight = false;
    // Whether the call in flight has already had its second try; startNext clears it for each
    // call.
    bool resent = false;
    // The whole request, kept for a second try, while output holds only the part that is still to
    // be written.
    std::string request;
    std::string cookie;
    // The last session that the service issued, owned here: newSessionSeen frees the one it
    // replaces, and the loop's destructor frees the last.
    SSL_SESSION* resumable = nullptr;
};

// Goes one way: connecting, then the RTMP handshake, then asked once the connect command is out,
// then up once the service lists the user as online. A channel that is dropped is not opened
// again.
struct ChannelLink {
    int socket = -1;
    std::unique_ptr<RtmpSession> rtmp;
    bool connecting = false;
    bool asked = false;
    bool up = false;
    // What the socket has not taken yet. Handshake and commands share it, so they leave in the
    // order in which they were made.
    Bytes output;
};

struct User {
    const SeededUser* seeded = nullptr;
    int index = 0;
    std::string sessionId;
    Gateway gateway;
    ChannelLink channel;
    // These two hold the address of the User they are in; epoll, the TLS connection and the
    // channel's callback hold addresses in him too. A User must therefore stay where he was
    // constructed, which is why runStudioLoad makes its vector at full size and does not grow it.
    Endpoint gatewayEnd{this, false};
    Endpoint channelEnd{this, true};
    int reads = 0;
    int writes = 0;
    bool drawer = false;
    bool chatter = false;
    Id chatPartner = 0;
};

// What the loops' threads and the main thread have in common. Host, ports and TLS context are set
// before the threads start and are then only read; the rest is atomic.
struct Shared {
    std::string host = "127.0.0.1";
    int gatewayPort = 0;
    int channelPort = 0;
    SSL_CTX* tls = nullptr;
    std::atomic<Phase> phase{Phase::SignIn};
    // Those online at this moment: a channel that is lost after it was up takes its user off
    // again.
    std::atomic<int> up{0};
    /// Those whose sign-in failed, or whose channel went before it was up, so that nobody waits for them.
    std::atomic<int> lost{0};
    // Stored before the phase turns to Mix, so that a loop that sees the new phase also sees the
    // start that goes with it.
    std::atomic<long> mixStartTicks{0};
    Clock::time_point mixStart() const { return Clock::time_point(Clock::duration(mixStartTicks.load())); }
};

struct Comment {
    Id id;
    int project;
    // When the comment was due, so the fan-out also holds the author's own wait and the service's
    // handling of the write.
    Clock::time_point sent;
};

// Written by one loop's thread without a lock, and read by the main thread only after that thread
// has joined.
struct LoopResults {
    std::vector<double> readMs, writeMs;
    std::vector<Comment> comments;
    // One entry for each user whom a comment's push reached, so a comment appears here as often as
    // it was heard.
    std::vector<std::pair<Id, Clock::time_point>> arrivals;
    // Calls queued during the mix together with the strokes and chat messages sent over channels;
    // the CPU per call is divided by their sum.
    long calls = 0;
    long failures = 0;
    std::string firstFailure;
};

int newSessionSeen(SSL* tls, SSL_SESSION* session);

// Drives its share of the users on one thread. A user belongs to a single loop, so his
// connections, queue and counters need no lock; only Shared is touched by more than one thread.
class Loop {
public:
    Loop(const StudioLoad& load, Shared& shared, std::vector<User*> users)
        : _load(load), _shared(shared), _users(std::move(users)) {
        _poll = ::epoll_create1(EPOLL_CLOEXEC);
    }
    // Runs once the thread has ended. The saved session is released by itself, because
    // closeGateway keeps it for the next connection.
    ~Loop() {
        for (User* user : _users) {
            closeGateway(*user);
            if (user->gateway.resumable)
                SSL_SESSION_free(user->gateway.resumable);
            if (user->channel.socket >= 0)
                ::close(user->channel.socket);
        }
        ::close(_poll);
    }

    // All the users log in at once, and each opens his channel when his login is answered. From
    // then on a turn takes in what the sockets have, fires the timers that are due and sleeps if
    // no socket had anything.
    void run() {
        for (User* user : _users) {
            enqueue(*user, Kind::Login, "Service_Auth.login", {user->seeded->user.email, user->seeded->user.password},
                    Clock::now());
        }
        // Mix lasts for many turns, but the timers are laid out in the first of them alone.
        bool scheduled = false;
        epoll_event events[256];
        while (_shared.phase != Phase::Stop) {
            if (!scheduled && _shared.phase == Phase::Mix) {
                schedule();
                scheduled = true;
            }
            // The loop sleeps on a timer and then looks at its sockets, rather than waiting in epoll_wait: on
            // loopback the service's send wakes a receiver asleep in epoll_wait from within the service's own call,
            // a cost that a client on his own machine bears himself. An answer or a push is taken in up to a
            // millisecond later, which the figures count against the service.
            const int count = ::epoll_wait(_poll, events, std::size(events), 0);
            // The kind of event is not looked at: the pumps try each step and learn from its
            // result what is ready.
            for (int index = 0; index < count; ++index) {
                auto* end = static_cast<Endpoint*>(events[index].data.ptr);
                if (end->channel)
                    pumpChannel(*end->user);
                else
                    pumpGateway(*end->user);
            }
            fireTimers();
            // A turn that found events goes straight round again, as there may be more than the
            // array holds.
            if (count <= 0)
                std::this_thread::sleep_until(nextLook());
        }
        // Calls of the mix that are still queued count as one failure each, whether they had gone
        // out or were waiting behind another: three left over add 3.
        for (User* user : _users)
            for (long left = counted(*user); left > 0; --left)
                failed(concat(user->gateway.queue.front().method, " was still unanswered at the end"));
    }

    LoopResults& results() { return _results; }

private:
    enum class Action { Read, Check, Write, Draw, Chat };
    struct Timer {
        Clock::time_point when;
        User* user;
        Action action;
        // Together with std::greater this puts the earliest timer on top of the priority queue,
        // which would otherwise yield the latest.
        bool operator>(const Timer& other) const { return when > other.when; }
    };

    /// A millisecond on, or the next timer's moment when that comes sooner.
    Clock::time_point nextLook() const {
        const Clock::time_point tick = Clock::now() + POLL_EVERY;
        // Once the mix is over, timers left in the queue are no longer fired and soon lie in the
        // past. Sleeping until one of those would be no sleep at all, and the loop would spin
        // through the drain.
        if (_timers.empty() || _shared.phase != Phase::Mix)
            return tick;
        return std::min(tick, _timers.top().when);
    }

    static long counted(const User& user) { return std::ranges::count_if(user.gateway.queue, &PendingCall::counted); }

    // Every user starts at a moment of his own within each period, so that the calls spread evenly.
    void schedule() {
        // Offsets are counted from the common start and not from when this loop noticed the phase,
        // so the loops share one timetable.
        const Clock::time_point start = _shared.mixStart();
        const auto within = [&](Clock::duration period) {
            return start + Clock::duration(std::uniform_int_distribution<Clock::rep>(0, period.count() - 1)(_random));
        };
        const StudioLoad& load = _load;
        for (User* user : _users) {
            // A user's first call falls anywhere within his period, so a mix shorter than the
            // period leaves some users without one: with a write every 60 s and a mix of 30 s,
            // about half of them write.
            _timers.push({within(load.readEvery), user, Action::Read});
            _timers.push({within(CHECK_EVERY), user, Action::Check});
            _timers.push({within(load.writeEvery), user, Action::Write});
            if (user->drawer)
                _timers.push({within(RELAY_EVERY), user, Action::Draw});
            if (user->chatter)
                _timers.push({within(RELAY_EVERY), user, Action::Chat});
        }
    }

    void fireTimers() {
        const Clock::time_point now = Clock::now();
        // The phase is read again for each timer, so a loop with a backlog stops firing as soon as
        // the drain begins.
        while (_shared.phase == Phase::Mix && !_timers.empty() && _timers.top().when <= now) {
            Timer timer = _timers.top();
            _timers.pop();
            User& user = *timer.user;
            const SeededUser& seeded = *user.seeded;
            const StudioLoad& load = _load;
            Clock::duration period = RELAY_EVERY;
            switch (timer.action) {
            case Action::Read:
                period = load.readEvery;
                // The client opens the project now and then, and otherwise asks for the file that it shows.
                if (++user.reads % 4 == 0)
                    enqueue(user, Kind::Read, "Service_Project.getProject", {seeded.project}, timer.when);
                else
                    enqueue(user, Kind::Read, "Service_Blog.getTask", {seeded.file.task}, timer.when);
                break;
            case Action::Check:
                period = CHECK_EVERY;
                enqueue(user, Kind::Check, "Service_Auth.checkConnection", {}, timer.when);
                break;
            case Action::Write:
                period = load.writeEvery;
                // A lead renames and comments in turn, a rename first, so that a run shorter than two writes has
                // both; the others comment.
                if (++user.writes % 2 == 0 || !renames(user.index))
                    enqueue(user, Kind::Comment, "Service_Task.addComment",
                            {seeded.file.version, 0, concat("Note ", user.index, "/", user.writes), 0, 0}, timer.when);
                else
                    enqueue(user, Kind::Rename, "Service_Blog.updateTask",
                            {seeded.file.task, concat("Cut ", user.index, "/", user.writes), "", seeded.file.media},
                            timer.when);
                break;
            // Strokes and chat go over the channel, so they neither wait in the user's queue of
            // calls nor add to the read and write times.
            case Action::Draw:
                operate(user, "sendFrameDrawing",
                        {std::to_string(seeded.user.id), std::to_string(seeded.file.task),
                         std::to_string(seeded.project), std::to_string(seeded.file.media), "0",
                         concat("1|255|2|", seeded.user.id, "|curve|0|1:1/2:2")});
                break;
            case Action::Chat:
                operate(user, "sendMessage", {std::to_string(seeded.user.id), user.chatPartner, "Look at this one"});
                break;
            }
            // The next moment is counted from when this one was due, so lateness does not thin out
            // the load. A relay due at 10.0 s but fired at 11.2 s comes again for 10.5 and 11.0 in
            // the same pass, and then waits for 11.5.
            timer.when += period;
            _timers.push(timer);
        }
    }

    // The gateway.

    /// A call of the mix joins its user's queue at the moment it was due, so that a loop that falls behind its timers
    /// counts against the service's figures rather than hiding from them.
    void enqueue(User& user, Kind kind, std::string method, std::vector<Value> arguments, Clock::time_point queued) {
        const bool counted = _shared.phase == Phase::Mix;
        _results.calls += counted ? 1 : 0;
        user.gateway.queue.push_back({kind, std::move(method), std::move(arguments), queued, counted});
        // Does nothing while a call is in flight; readAnswer or fail then starts this one in its
        // turn.
        startNext(user);
    }

    // One call in flight, as the client's queued gateway has.
    void startNext(User& user) {
        Gateway& gateway = user.gateway;
        if (gateway.inFlight || gateway.queue.empty())
            return;
        // The request is built only when its call reaches the front, so it carries the cookie that
        // an earlier answer, such as the login's, has set.
        const PendingCall& call = gateway.queue.front();
        const Bytes body = encodeRemoting({{RemotingMessage::call(call.method, 1, call.arguments)}});
        gateway.request =
            concat("POST / HTTP/1.1\r\nHost: ", _shared.host, ":", _shared.gatewayPort,
                   "\r\nContent-Type: ", REMOTING_CONTENT_TYPE, "\r\nContent-Length: ", body.size(), "\r\n",
                   gateway.cookie.empty() ? "" : "Cookie: " + gateway.cookie + "\r\n", "\r\n", asText(body));
        gateway.inFlight = true;
        gateway.resent = false;
        send(user);
    }

    void send(User& user) {
        Gateway& gateway = user.gateway;
        gateway.output = gateway.request;
        // Emptied for each call, because lost takes an empty input as the sign that nothing of the
        // answer had come.
        gateway.input.clear();
        // A connection kept from the last call is used at once. A new one only starts to connect
        // here, and the request goes out when epoll reports the socket.
        if (gateway.socket >= 0)
            pumpGateway(user);
        else if (!openGateway(user))
            fail(user, concat("could not connect: ", std::strerror(errno)));
    }

    int openSocket(const User& user, int port) {
        // Non-blocking, so that no user's connection can hold up the others on this loop.
        const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (socket < 0)
            return -1;
        // Without this, a small request or command might be held back until earlier data is
        // acknowledged, and that wait would show in the figures.
        const int on = 1;
        ::setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        // The port stays 0, so the system picks one. EINPROGRESS below is the usual result of
        // connecting without blocking; pumpGateway or pumpChannel reads the outcome later.
        sockaddr_in source{.sin_family = AF_INET};
        ::inet_pton(AF_INET, sourceOf(user.index).c_str(), &source.sin_addr);
        sockaddr_in target{.sin_family = AF_INET, .sin_port = htons(static_cast<std::uint16_t>(port))};
        ::inet_pton(AF_INET, _shared.host.c_str(), &target.sin_addr);
        if (::bind(socket, reinterpret_cast<const sockaddr*>(&source), sizeof source) != 0 ||
            (::connect(socket, reinterpret_cast<const sockaddr*>(&target), sizeof target) != 0 &&
             errno != EINPROGRESS)) {
            ::close(socket);
            return -1;
        }
        return socket;
    }

    bool openGateway(User& user) {
        Gateway& gateway = user.gateway;
        gateway.socket = openSocket(user, _shared.gatewayPort);
        if (gateway.socket < 0)
            return false;
        // Set even if the connection stood at once; the pump's look at SO_ERROR then finds no
        // error and goes on.
        gateway.connecting = true;
        gateway.secured = false;
        gateway.tls = SSL_new(_shared.tls);
        // Lets newSessionSeen, which is handed only the TLS connection, find the user.
        SSL_set_app_data(gateway.tls, &user);
        SSL_set_fd(gateway.tls, gateway.socket);
        SSL_set_connect_state(gateway.tls);
        // Offers the last session, so that a reconnecting user can skip the full handshake.
        // OpenSSL takes a reference of its own, and the one in the gateway stays valid.
        if (gateway.resumable)
            SSL_set_session(gateway.tls, gateway.resumable);
        watch(gateway.socket, &user.gatewayEnd, EPOLLIN | EPOLLOUT, EPOLL_CTL_ADD);
        return true;
    }

    // Leaves the input, the queue and inFlight alone: a caller may still read a whole answer from
    // the input or send the call again. The descriptor is closed separately, as SSL_set_fd does
    // not hand it over to the TLS object.
    void closeGateway(User& user) {
        Gateway& gateway = user.gateway;
        if (gateway.tls)
            SSL_free(gateway.tls);
        if (gateway.socket >= 0)
            ::close(gateway.socket);
        gateway.tls = nullptr;
        gateway.socket = -1;
        gateway.secured = false;
    }

    // The events are level-triggered: EPOLLOUT left on with nothing to write would be reported on
    // every turn and keep the loop from sleeping. So each pump sets the mask again according to
    // what it is waiting for.
    void watch(int socket, Endpoint* end, std::uint32_t events, int how) {
        epoll_event event{.events = events, .data = {.ptr = end}};
        ::epoll_ctl(_poll, how, socket, &event);
    }

    // Takes the connection as far as it will go without blocking: connect, handshake, write, read.
    // It is entered from epoll and from send, and picks up where the last call stopped.
    void pumpGateway(User& user) {
        Gateway& gateway = user.gateway;
        if (gateway.socket < 0)
            return;
        if (gateway.connecting) {
            // SO_ERROR holds the outcome of a connect that did not block, 0 when it succeeded.
            int error = 0;
            socklen_t length = sizeof error;
            ::getsockopt(gateway.socket, SOL_SOCKET, SO_ERROR, &error, &length);
            if (error == EINPROGRESS)
                return;
            gateway.connecting = false;
            if (error != 0)
                return lost(user);
        }
        bool wantsWrite = false;
        // The library tells why a call stopped by the thread's queue of errors first, and a connection of this loop
        // that ended without a goodbye leaves one there: each call starts with it empty, or the next read that only
        // has to wait, on any connection of the loop, would end that one in the middle of its answer.
        if (!gateway.secured) {
            ERR_clear_error();
            const int done = SSL_do_handshake(gateway.tls);
            if (done != 1) {
                const int error = SSL_get_error(gateway.tls, done);
                if (error != SSL_ERROR_WANT_READ && error != SSL_ERROR_WANT_WRITE)
                    return lost(user);
                // A handshake both reads and writes; the socket is watched for whichever it is
                // waiting for.
                watch(gateway.socket, &user.gatewayEnd,
                      EPOLLIN | (error == SSL_ERROR_WANT_WRITE ? std::uint32_t{EPOLLOUT} : 0u), EPOLL_CTL_MOD);
                return;
            }
            gateway.secured = true;
        }
        // SSL_write may take only a part, as partial writes are turned on, so what it took is cut
        // off and the rest is offered again.
        while (!gateway.output.empty()) {
            ERR_clear_error();
            const int written = SSL_write(gateway.tls, gateway.output.data(), static_cast<int>(gateway.output.size()));
            if (written <= 0) {
                const int error = SSL_get_error(gateway.tls, written);
                if (error != SSL_ERROR_WANT_READ && error != SSL_ERROR_WANT_WRITE)
                    return lost(user);
                wantsWrite = error == SSL_ERROR_WANT_WRITE;
                break;
            }
            gateway.output.erase(0, static_cast<std::size_t>(written));
        }
        char bytes[16384];
        // Reads until the library has no more to give. Data it has already taken off the socket
        // would not make epoll report the socket again, so an answer left there could lie unread.
        for (;;) {
            ERR_clear_error();
            const int count = SSL_read(gateway.tls, bytes, sizeof bytes);
            if (count > 0) {
                gateway.input.append(bytes, static_cast<std::size_t>(count));
                continue;
            }
            const int error = SSL_get_error(gateway.tls, count);
            if (error == SSL_ERROR_WANT_READ || error == SSL_ERROR_WANT_WRITE)
                break;
            // A whole answer that came before the end counts; the next call goes on a new connection.
            const std::string how = endOf(gateway, error);
            // Comes after endOf, which needs errno and the queue of errors as the failed read left
            // them.
            closeGateway(user);
            if (gateway.inFlight)
                readAnswer(user);
            // readAnswer may have finished this call and started the next on a new connection;
            // then a call is in flight with a socket and nothing was lost. Only a call in flight
            // without a socket had its answer cut short.
            if (gateway.inFlight && gateway.socket < 0)
                lost(user, how);
            return;
        }
        // After false the connection is gone or the next call has already pumped it and set its
        // events, so nothing here may touch it again.
        if (gateway.inFlight && !readAnswer(user))
            return;
        watch(gateway.socket, &user.gatewayEnd, EPOLLIN | (wantsWrite ? std::uint32_t{EPOLLOUT} : 0u), EPOLL_CTL_MOD);
    }

    /// Why a read ended the connection, and how much of the answer had come.
    static std::string endOf(const Gateway& gateway, int error) {
        // Taken first, before any other call can change errno.
        const int number = errno;
        char reason[256] = "";
        if (const unsigned long code = ERR_get_error())
            ERR_error_string_n(code, reason, sizeof reason);
        else
            std::snprintf(reason, sizeof reason, "%s", number ? std::strerror(number) : "the peer went");
        ERR_clear_error();
        return concat("TLS error ", error, ", ", reason, ", after ", gateway.input.size(), " bytes");
    }

    // The connection ended: a call that heard nothing of its answer goes once more on a new one, as after a
    // keep-alive connection that the server closed just as the call went out.
    void lost(User& user, const std::string& how = {}) {
        Gateway& gateway = user.gateway;
        closeGateway(user);
        // An idle connection that ends costs nothing: the next call opens another.
        if (!gateway.inFlight)
            return;
        // Once part of an answer has come the service has taken the call, and sending it again
        // could write a comment twice. So the second try is only for a call that heard nothing,
        // and only once.
        if (gateway.resent || !gateway.input.empty())
            return fail(user, concat(gateway.resent ? "lost its connection twice" : "lost its connection in the answer",
                                     how.empty() ? "" : " (" + how + ")"));
        gateway.resent = true;
        gateway.output = gateway.request;
        if (!openGateway(user))
            fail(user, concat("could not connect again: ", std::strerror(errno)));
    }

    void failed(std::string what) {
        // Every failure counts, but only the first of this loop keeps its words.
        if (_results.failures++ == 0)
            _results.firstFailure = std::move(what);
    }

    // Gives up the call at the front of the queue, so there must be one. A failed login ends the
    // matter for sign-in and is counted as lost, which keeps the main thread from waiting for that
    // user.
    void fail(User& user, const std::string& why) {
        Gateway& gateway = user.gateway;
        failed(concat(gateway.queue.front().method, " ", why));
        gateway.inFlight = false;
        const PendingCall call = std::move(gateway.queue.front());
        gateway.queue.pop_front();
        if (call.kind == Kind::Login) {
            ++_shared.lost;
            return;
        }
        startNext(user);
    }

    /// False when the connection has gone meanwhile.
    bool readAnswer(User& user) {
        // May be called after any read: until the head and the whole body are there it returns
        // true and changes nothing, and the next read tries again. A whole answer is taken off the
        // queue, handed to answered, and followed by the user's next call.
        Gateway& gateway = user.gateway;
        const std::size_t headEnd = gateway.input.find("\r\n\r\n");
        if (headEnd == std::string::npos)
            return true;
        const std::string head = toLowerCase(gateway.input.substr(0, headEnd));
        // Finds a header by the line break before it, which the status line guarantees even for
        // the first one. The value starts after the break, the name and the colon: for
        // "content-length", 14 + 3 = 17 characters on. For the last header the end is npos, and
        // substr stops at the end of the head.
        const auto header = [&](std::string_view name) -> std::string {
            const std::size_t at = head.find(concat("\r\n", name, ":"));
            if (at == std::string::npos)
                return {};
            const std::size_t start = at + name.size() + 3;
            const std::size_t end = head.find("\r\n", start);
            return trimmed(std::string_view(head).substr(start, end - start));
        };
        const std::string length = header("content-length");
        const std::size_t size = length.empty() ? 0 : std::stoul(length);
        // With the blank line at 120 and a length of 50, the answer is whole at 120 + 4 + 50 = 174
        // bytes. Without a length the body counts as empty.
        if (gateway.input.size() < headEnd + 4 + size)
            return true;
        // From "http/1.1 200 ok" this reads what follows the first space, and atoi stops at the
        // next one: 200.
        const int status = std::atoi(head.c_str() + head.find(' ') + 1);
        const std::string body = gateway.input.substr(headEnd + 4, size);
        // The cookie keeps its case, so it is taken from the input itself.
        if (const std::size_t at = head.find("\r\nset-cookie:"); at != std::string::npos) {
            // 13 is the length of the searched text, line break and colon included. Lowering the
            // case moved nothing, so a position in the head is valid in the input too. What
            // follows the first semicolon is attributes, which a client does not send back.
            const std::size_t start = at + 13;
            const std::string line = gateway.input.substr(start, gateway.input.find("\r\n", start) - start);
            gateway.cookie = trimmed(split(line, ";").front());
        }
        const bool closes = header("connection") == "close";
        gateway.input.clear();
        // Cleared before the next call is started, as startNext returns at once while a call is in
        // flight.
        gateway.inFlight = false;
        PendingCall call = std::move(gateway.queue.front());
        gateway.queue.pop_front();
        answered(user, call, status, body);
        // Must come before startNext, or the next call would be written to a connection that the
        // server is about to close.
        if (closes)
            closeGateway(user);
        if (gateway.queue.empty())
            return gateway.socket >= 0;
        // The next call pumps the connection itself.
        startNext(user);
        // False even if the connection stands: startNext has been through send and perhaps
        // pumpGateway by now, and the caller must not go on with what it knew before.
        return false;
    }

    void answered(User& user, const PendingCall& call, int status, const std::string& body) {
        // Stays empty when the status is not 200 or the body cannot be decoded, and an empty value
        // passes neither test below.
        Value answer;
        if (status == 200) {
            try {
                answer = decodeRemoting(asBytes(body)).messages.at(0).body;
            } catch (const std::exception&) {
                answer = Value();
            }
        }
        // The check answers 1 alone; every other call a record with its status.
        const bool passed =
            call.kind == Kind::Check ? answer == Value(1) : answer.isRecord() && answer["statusCode"].toInt() == 200;
        if (!passed) {
            if (call.counted || call.kind == Kind::Login)
                failed(concat(call.method, " answered ", status, ": ", toJson(answer).substr(0, 200)));
            if (call.kind == Kind::Login)
                ++_shared.lost;
            return;
        }
        const Clock::time_point now = Clock::now();
        // Includes the wait in the queue: a call due at 0 ms that went out at 40 and was answered
        // at 55 counts as 55 ms.
        const double ms = msBetween(call.queued, now);
        switch (call.kind) {
        case Kind::Login:
            // Needed before the channel opens, as its connect command carries a digest made from
            // this id.
            user.sessionId = answer["data"]["sessionId"].text();
            openChannel(user);
            return;
        case Kind::Read:
        case Kind::Check:
            if (call.counted)
                _results.readMs.push_back(ms);
            return;
        case Kind::Comment:
            if (call.counted)
                _results.comments.push_back({answer["data"]["id"].toId(), user.seeded->projectIndex, call.queued});
            // A comment is a write as well, so its time joins those of the renames.
            [[fallthrough]];
        case Kind::Rename:
            if (call.counted)
                _results.writeMs.push_back(ms);
            return;
        }
    }

    // The channel.

    void openChannel(User& user) {
        ChannelLink& channel = user.channel;
        channel.socket = openSocket(user, _shared.channelPort);
        if (channel.socket < 0) {
            ++_shared.lost;
            return failed("The channel's port refused a connection");
        }
        channel.connecting = true;
        // The session's own bytes, such as its handshake, are only gathered by this callback;
        // flushChannel sends them. The reference it captures holds because the User does not move.
        channel.rtmp =
            std::make_unique<RtmpSession>(RtmpSession::Role::CLIENT, LARGEST_MESSAGE, [&channel](Bytes bytes) {
                channel.output.insert(channel.output.end(), bytes.begin(), bytes.end());
            });
        watch(channel.socket, &user.channelEnd, EPOLLIN | EPOLLOUT, EPOLL_CTL_ADD);
    }

    void sendCommand(User& user, const RtmpCommand& command) {
        const Bytes bytes = encodeChunks(command.toMessage());
        user.channel.output.insert(user.channel.output.end(), bytes.begin(), bytes.end());
        flushChannel(user);
    }

    /// Without an answer, as the client relays strokes and chat.
    void operate(User& user, const std::string& operation, const std::vector<Value>& arguments) {
        // Strokes and chat of a user who is not online are dropped, and are not counted as calls
        // either.
        if (!user.channel.up)
            return;
        ++_results.calls;
        sendCommand(user, {operation, arguments});
    }

    void flushChannel(User& user) {
        ChannelLink& channel = user.channel;
        std::size_t sent = 0;
        // Stops when the socket takes no more, and the rest waits for EPOLLOUT. An error stops it
        // too; the next read on the channel is what finds the connection broken. MSG_NOSIGNAL
        // keeps a peer that has gone from raising SIGPIPE.
        while (sent < channel.output.size()) {
            const ssize_t count =
                ::send(channel.socket, channel.output.data() + sent, channel.output.size() - sent, MSG_NOSIGNAL);
            if (count <= 0)
                break;
            sent += static_cast<std::size_t>(count);
        }
        channel.output.erase(channel.output.begin(), channel.output.begin() + static_cast<std::ptrdiff_t>(sent));
        watch(channel.socket, &user.channelEnd, EPOLLIN | (channel.output.empty() ? 0u : std::uint32_t{EPOLLOUT}),
              EPOLL_CTL_MOD);
    }

    void dropChannel(User& user) {
        ChannelLink& channel = user.channel;
        // A user leaves the count of those online, or joins the lost if he never was online, so
        // the wait for sign-in still accounts for him.
        if (channel.up)
            --_shared.up;
        else
            ++_shared.lost;
        failed(channel.up ? "A channel was lost" : "A channel was lost before the service took it");
        ::close(channel.socket);
        channel.socket = -1;
        channel.up = false;
    }

    void pumpChannel(User& user) {
        ChannelLink& channel = user.channel;
        if (channel.socket < 0)
            return;
        if (channel.connecting) {
            int error = 0;
            socklen_t length = sizeof error;
            ::getsockopt(channel.socket, SOL_SOCKET, SO_ERROR, &error, &length);
            if (error == EINPROGRESS)
                return;
            if (error != 0)
                return dropChannel(user);
            channel.connecting = false;
            // The client speaks first, but only once the connection stands. The bytes go into the
            // output and leave with the flush at the end.
            channel.rtmp->start();
        }
        std::uint8_t bytes[16384];
        for (;;) {
            const ssize_t count = ::read(channel.socket, bytes, sizeof bytes);
            if (count == 0 || (count < 0 && errno != EAGAIN && errno != EWOULDBLOCK))
                return dropChannel(user);
            if (count < 0)
                break;
            channel.rtmp->receive({bytes, static_cast<std::size_t>(count)});
        }
        // Bytes that the RTMP session cannot make sense of end this user's channel as a failure,
        // not the whole loop.
        try {
            while (const std::optional<RtmpMessage> message = channel.rtmp->next())
                if (message->isCommand())
                    heard(user, RtmpCommand::fromMessage(*message));
        } catch (const std::exception&) {
            return dropChannel(user);
        }
        // The connect command has to wait for the handshake, and asked keeps later pumps from
        // sending it again. Its transaction number 1 is how heard knows the answer to it.
        if (channel.rtmp->ready() && !channel.asked) {
            channel.asked = true;
            const Id id = user.seeded->user.id;
            sendCommand(user, {.name = RtmpCommand::CONNECT,
                               .arguments = Value::list(
                                   {concat(id), concat("peer", id), sha256Hex("channel:" + user.sessionId)}),
                               .transaction = 1,
                               .properties = Value::record({{"app", "qb"}, {"objectEncoding", 3}})});
        }
        flushChannel(user);
    }

    void heard(User& user, const RtmpCommand& command) {
        // Of the answers only a refusal of the connect command matters, and only before the user
        // is online. A good answer alone does not bring him up; the list of those online does.
        if (command.isAnswer()) {
            if (command.transaction == 1 && !user.channel.up && command.name == RtmpCommand::FAULT)
                return dropChannel(user);
            return;
        }
        if (command.name != "serverNotifier")
            return;
        // As a client does, which tells the service that a push has reached it.
        if (command.transaction != 0)
            sendCommand(user, command.result(Value()));
        const Value& record = command.arguments[0];
        // A user is in once the service has taken him online, which it tells him with the list of those online.
        if (record["notification"].text() == "usersOnline" && !user.channel.up) {
            // The test above lets this happen once per user, so a second list does not count him
            // twice.
            user.channel.up = true;
            ++_shared.up;
        }
        if (record["notification"].text() == "dataChangeNotifier" && record["type"].text() == "comment" &&
            record["data"]["action"].text() == "add")
            _results.arrivals.emplace_back(record["data"]["commentId"].toId(), Clock::now());
    }

    const StudioLoad& _load;
    Shared& _shared;
    // Not owned: they lie in runStudioLoad's vector, which outlives the loops.
    std::vector<User*> _users;
    int _poll = -1;
    std::mt19937 _random{std::random_device{}()};
    std::priority_queue<Timer, std::vector<Timer>, std::greater<>> _timers;
    LoopResults _results;
};

// OpenSSL calls this from within a handshake or a read, as TLS 1.3 sends its tickets after the
// handshake. It can come several times on one connection, and the newest session replaces the one
// before. Returning 1 keeps the reference that came with the call, which is why it has to be freed
// here and in the loop's destructor.
int newSessionSeen(SSL* tls, SSL_SESSION* session) {
    auto* user = static_cast<User*>(SSL_get_app_data(tls));
    if (user->gateway.resumable)
        SSL_SESSION_free(user->gateway.resumable);
    user->gateway.resumable = session;
    return 1;
}

struct ProcessTimes {
    double cpuSeconds = 0;
    double rssMegabytes = 0;
};

ProcessTimes timesOf(int process) {
    ProcessTimes times;
    std::ifstream stat(concat("/proc/", process, "/stat"));
    std::string line;
    std::getline(stat, line);
    // The fields after the program's name, which is in parentheses, start with the state, the third field.
    const std::vector<std::string> fields = split(line.substr(line.rfind(')') + 2), " ");
    // Counted from 0, the two times are fields 13 and 14 of the whole line; the process id and the
    // name were cut off, which leaves 11 and 12. Both are in clock ticks: at 100 a second, 250 +
    // 50 ticks are 3 s.
    constexpr std::size_t USER_TIME = 13 - 2, SYSTEM_TIME = 14 - 2;
    if (fields.size() > SYSTEM_TIME)
        times.cpuSeconds = (std::stod(fields[USER_TIME]) + std::stod(fields[SYSTEM_TIME])) /
                           static_cast<double>(::sysconf(_SC_CLK_TCK));
    std::ifstream status(concat("/proc/", process, "/status"));
    // The figure is in kB and stod ignores the unit after it: 204800 kB become 200 MB.
    while (std::getline(status, line))
        if (line.starts_with("VmRSS:"))
            times.rssMegabytes = std::stod(line.substr(6)) / 1024;
    return times;
}

} // namespace

void stopOnSignals() {
    struct sigaction action {};
    action.sa_handler = onSignal;
    // The handler goes after the first signal, so the first one ends the run in order and a second
    // one ends the process at once.
    action.sa_flags = SA_RESETHAND;
    for (const int signal : {SIGINT, SIGTERM})
        ::sigaction(signal, &action, nullptr);
}

bool LoadFigures::holds() const {
    return failures == 0 && readP99 < BOUND_MS && writeP99 < BOUND_MS && fanOutP99 < BOUND_MS;
}

// The service lives for this one run, so no step inherits the data or the memory of the one
// before.
LoadFigures runStudioLoad(const StudioLoad& load) {
    test::ServiceProcess service;
    return runStudioLoad(service, seedStudio(service, load), load);
}

LoadFigures runStudioLoad(const test::ServiceProcess& service, const Studio& studio, const StudioLoad& load,
                          const std::function<void()>& during) {
    // Every user holds two descriptors here.
    rlimit descriptors{};
    // Raises the soft limit as far as an ordinary process may, to the hard one. If that is still
    // too low, opening sockets fails and shows up as failures.
    if (::getrlimit(RLIMIT_NOFILE, &descriptors) == 0 && descriptors.rlim_cur < descriptors.rlim_max) {
        descriptors.rlim_cur = descriptors.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &descriptors);
    }

    Shared shared;
    shared.gatewayPort = service.port("domain");
    shared.channelPort = service.port("rtmp");
    shared.tls = SSL_CTX_new(TLS_client_method());
    const std::string certificate = service.stateFolder() + "/certificate.pem";
    // The service's certificate is the one thing trusted here; as verification is on, the
    // handshakes would fail without it.
    SSL_CTX_load_verify_locations(shared.tls, certificate.c_str(), nullptr);
    SSL_CTX_set_verify(shared.tls, SSL_VERIFY_PEER, nullptr);
    // The unsent rest of a request is a string that may move in memory between two tries of
    // SSL_write. By default OpenSSL refuses to repeat a write from another address; the second
    // mode permits it.
    SSL_CTX_set_mode(shared.tls, SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
    // Sessions go to newSessionSeen alone and are not kept in the context as well, since each user
    // has to resume his own.
    SSL_CTX_set_session_cache_mode(shared.tls, SSL_SESS_CACHE_CLIENT | SSL_SESS_CACHE_NO_INTERNAL_STORE);
    SSL_CTX_sess_set_new_cb(shared.tls, newSessionSeen);

    std::vector<User> users(studio.users.size());
    for (std::size_t index = 0; index < users.size(); ++index) {
        users[index].seeded = &studio.users[index];
        users[index].index = static_cast<int>(index);
    }
    // The drawers are on the busy project, and each chatter talks to the one after him there.
    const int busy = studio.membersOfProject.at(0);
    for (int index = 0; index < std::min(load.drawers, busy); ++index)
        users[index].drawer = true;
    // Chatters follow the drawers, and the last needs somebody after him. With 200 on the busy
    // project, 10 drawers and 20 chatters, users 10 to 29 write to users 11 to 30; with 12 on the
    // project only user 10 is left to chat. A bound of zero or less means no chat.
    for (int index = 0; index < std::min(load.chatters, busy - load.drawers - 1); ++index) {
        User& chatter = users[load.drawers + index];
        chatter.chatter = true;
        chatter.chatPartner = users[load.drawers + index + 1].seeded->user.id;
    }

    std::vector<std::unique_ptr<Loop>> loops;
    for (int loop = 0; loop < load.loops; ++loop) {
        std::vector<User*> mine;
        // Deals the users out in turn: of 4 loops the first gets 0, 4, 8 and so on. The busy
        // project's members have the lowest indexes, so each loop gets its share of them rather
        // than one loop getting them all.
        for (std::size_t index = loop; index < users.size(); index += load.loops)
            mine.push_back(&users[index]);
        loops.push_back(std::make_unique<Loop>(load, shared, std::move(mine)));
    }

    const Clock::time_point signInStart = Clock::now();
    std::vector<std::thread> threads;
    for (const auto& loop : loops)
        threads.emplace_back([&loop] { loop->run(); });
    const int everyone = static_cast<int>(users.size());
    // Ends when each user is either online or lost. Anyone still undecided at the time limit does
    // not stop the mix, but counts as a failure at the end unless he gets in later.
    while (!interrupted && shared.up + shared.lost < everyone && Clock::now() - signInStart < LONGEST_SIGN_IN)
        std::this_thread::sleep_for(2ms);

    LoadFigures figures;
    figures.users = static_cast<int>(users.size());
    figures.onBusyProject = busy;
    figures.signInSeconds = msBetween(signInStart, Clock::now()) / 1000;
    // Read here and again when the mix ends, so the cost of signing in stays out of the CPU
    // figures.
    const ProcessTimes before = timesOf(service.processId());
    const ProcessTimes ownBefore = timesOf(::getpid());
    const Clock::time_point mixStart = Clock::now();
    shared.mixStartTicks = mixStart.time_since_epoch().count();
    shared.phase = Phase::Mix;
    // Runs on this thread while the loops play the mix. If it takes longer than the duration, the
    // pause after it ends at once and the mix is as long as the callback.
    if (during) {
        // Whatever it throws, the loops end before it is passed on.
        try {
            during();
        } catch (...) {
            // The threads have to be joined before the exception leaves, as destroying a running
            // std::thread ends the program.
            shared.phase = Phase::Stop;
            for (std::thread& thread : threads)
                thread.join();
            // Connections still open hold references to the context, so it lasts until the loops
            // are destroyed on the way out.
            SSL_CTX_free(shared.tls);
            throw;
        }
    }
    pauseUntil(mixStart + load.duration);
    shared.phase = Phase::Drain;
    const ProcessTimes after = timesOf(service.processId());
    const ProcessTimes ownAfter = timesOf(::getpid());
    // The measured length, not the one asked for, since a signal may shorten the mix and the
    // callback may lengthen it.
    const double mixSeconds = msBetween(mixStart, Clock::now()) / 1000;
    pauseUntil(Clock::now() + LAST_PUSHES);
    shared.phase = Phase::Stop;
    for (std::thread& thread : threads)
        thread.join();

    std::vector<double> reads, writes, fanOuts;
    std::unordered_map<Id, std::pair<int, Clock::time_point>> lastArrival;
    std::vector<Comment> comments;
    for (const auto& loop : loops) {
        LoopResults& results = loop->results();
        reads.insert(reads.end(), results.readMs.begin(), results.readMs.end());
        writes.insert(writes.end(), results.writeMs.begin(), results.writeMs.end());
        comments.insert(comments.end(), results.comments.begin(), results.comments.end());
        for (const auto& [comment, when] : results.arrivals) {
            // A comment seen for the first time starts with a count of 0 and the clock's zero, so
            // any arrival is later.
            auto& [count, last] = lastArrival[comment];
            ++count;
            last = std::max(last, when);
        }
        figures.calls += results.calls;
        // Looked at before this loop's failures are added, so the words come from the first loop
        // that had any.
        if (figures.failures == 0)
            figures.firstFailure = results.firstFailure;
        figures.failures += results.failures;
    }
    // Takes in those who never came online and those whose channel was lost later, so a lost
    // channel counts here as well as in its loop.
    if (shared.up < everyone) {
        if (figures.failures == 0)
            figures.firstFailure = concat(everyone - shared.up, " users did not get in");
        figures.failures += everyone - shared.up;
    }
    for (const Comment& comment : comments) {
        const auto found = lastArrival.find(comment.id);
        // Everybody on the project except the author: of 30 members 29 must have heard. An author
        // alone on his project has nobody to reach, and his comment gives no fan-out.
        const int expected = studio.membersOfProject.at(comment.project) - 1;
        if (expected == 0)
            continue;
        // A comment that missed somebody is a failure and gives no time, as its last arrival would
        // look better than it was. The others give one time each, up to the member who heard last.
        if (found == lastArrival.end() || found->second.first < expected) {
            if (figures.failures++ == 0)
                figures.firstFailure = "A comment did not reach every member";
        } else
            fanOuts.push_back(msBetween(comment.sent, found->second.second));
    }
    figures.readP50 = test::percentile(reads, 0.5);
    figures.readP99 = test::percentile(reads, 0.99);
    figures.writeP50 = test::percentile(writes, 0.5);
    figures.writeP99 = test::percentile(writes, 0.99);
    figures.fanOutP99 = test::percentile(fanOuts, 0.99);
    const double cpuSeconds = after.cpuSeconds - before.cpuSeconds;
    // Relative to one core, so it can pass 100: 45 s of CPU time in a mix of 30 s are 150 %. Over
    // 90000 calls the same 45 s make 0.5 ms per call.
    figures.cpuPercent = 100 * cpuSeconds / mixSeconds;
    figures.loadCpuPercent = 100 * (ownAfter.cpuSeconds - ownBefore.cpuSeconds) / mixSeconds;
    figures.cpuMsPerCall = figures.calls ? 1000 * cpuSeconds / static_cast<double>(figures.calls) : 0;
    figures.rssMegabytes = after.rssMegabytes;
    // Closes the connections and frees the saved sessions before the context they came from is
    // released.
    loops.clear();
    SSL_CTX_free(shared.tls);
    return figures;
}

// The columns stand in the order in which tableRow fills them, so a change to one needs the same
// change in the other.
std::string tableHeader() {
    return "| users (busy project) | sign-in of all at once | read p50 / p99 | write p50 / p99 | push from the write "
           "to the last member, p99 | service CPU | CPU per call | RSS | failures | CPU of the simulated users |\n"
           "|---|---|---|---|---|---|---|---|---|---|";
}

std::string tableRow(const LoadFigures& figures) {
    char row[320];
    // snprintf cuts a row that would not fit rather than writing past the buffer.
    std::snprintf(row, sizeof row,
                  "| %d (%d) | %.1f s | %.1f / %.1f ms | %.1f / %.1f ms | %.1f ms | %.0f %% | %.2f ms | %.0f MB | %ld "
                  "| %.0f %% |",
                  figures.users, figures.onBusyProject, figures.signInSeconds, figures.readP50, figures.readP99,
                  figures.writeP50, figures.writeP99, figures.fanOutP99, figures.cpuPercent, figures.cpuMsPerCall,
                  figures.rssMegabytes, figures.failures, figures.loadCpuPercent);
    return row;
}

// Expects the counts in rising order, as it stops at the first that does not hold: if 200 and 500
// hold and 1000 does not, the knee is 500 and later counts are not tried. It is 0 when the first
// count already misses.
int findKnee(StudioLoad load, const std::vector<int>& counts, void (*report)(const LoadFigures&)) {
    int knee = 0;
    for (const int users : counts) {
        load.users = users;
        const LoadFigures figures = runStudioLoad(load);
        // A run that was cut short has no figures worth a row, and the knee stays at the last full
        // step.
        if (interrupted)
            break;
        // Comes before the test, so that the step that missed the bound is reported too.
        if (report)
            report(figures);
        if (!figures.holds())
            break;
        knee = users;
    }
    return knee;
}

} // namespace qb::load
