// Shares the threads of one HTTP port among its connections, so that an idle connection never keeps another waiting.
#pragma once

#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>

namespace httplib {
struct Request;
class TaskQueue;
} // namespace httplib

namespace qb::service {

/// The library serves each connection on a thread of its own, from its first request until it closes, and a kept-alive
/// connection keeps its thread while it waits for its next request. Connections that wait for a thread are counted,
/// and while any do, idle connections are hung up, those idle longest first: their clients open another for their next
/// request, as they do after an idle time limit.
class ConnectionThreads {
public:
    explicit ConnectionThreads(std::size_t threads);

    /// A pool of that many threads that tells this of each connection that it begins and ends to serve; the library
    /// owns it, and this outlives it.
    httplib::TaskQueue* newPool();
    /// Once the port listens.
    void setPort(int port) { _port = port; }

    /// A request has been read on its connection.
    void asked(const httplib::Request& request);
    /// A request's answer is about to be written, its request read to the end.
    void answering(const httplib::Request& request);
    /// A request has been answered, and its connection waits for the next one.
    void answered(const httplib::Request& request);

private:
    using Clock = std::chrono::steady_clock;

    /// The connection that this thread serves, and what is known of it.
    struct Served {
        std::string peer;
        /// As the library numbers it, and closes it only once this thread has done with it.
        int socket = -1;
        /// The bytes that had come on it when its last answer began.
        std::optional<std::uint64_t> received;
    };
    struct Idle {
        Clock::time_point since;
        std::optional<std::uint64_t> received;
    };

    void queued();
    void ended();
    /// Under `_lock`.
    Served& serving(const std::string& peer);
    /// The descriptor of this thread's connection, looked for once.
    int socketServed(const std::string& peer);
    /// Hangs up as many idle connections as others wait, under `_lock`.
    void makeRoom();

    const std::size_t _threads;
    int _port = 0;
    std::mutex _lock;
    /// Connections given to the pool and not yet ended, some of them waiting for a thread.
    std::size_t _open = 0;
    /// Connections are known by the client's address and port.
    std::map<std::string, Idle> _idle;
    std::map<std::thread::id, Served> _served;
    /// Hung up, and still on their threads until these see it.
    std::set<std::string> _hungUp;
};

} // namespace qb::service
