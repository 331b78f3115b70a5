// Serves the connections of one listening port from one thread with epoll: it accepts, shakes hands and reads
// request heads and small bodies, hands each request to a worker once it is in, and writes what the worker leaves as
// the socket drains.
#pragma once

#include "service/http/connection.h"
#include "service/net/worker_pool.h"

#include <atomic>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

namespace qb::service {

class HttpRoutes;
class TlsContext;

struct ConnectionLimits {
    /// Open connections of one holder (`holderOf`); more are closed as they come.
    std::size_t perAddress = 256;
    /// Requests served at once whose bodies, if any, are in.
    std::size_t workers = 64;
    /// Requests served at once that read a large body as it comes; they have workers of their own, so that slow or
    /// silent senders of uploads cannot take the workers that remote calls need.
    std::size_t bodyReaders = 16;
    /// Of those, the most that one holder has at once; its others wait for them, so that a few slow senders from one
    /// address cannot hold every reader while uploads from others wait.
    std::size_t bodyReadersPerAddress = 4;
};

class ConnectionLoop {
public:
    /// Takes the listening socket; `tls` is null on a plain port. Both others outlive this.
    ConnectionLoop(int listening, HttpRoutes& routes, TlsContext* tls, ConnectionLimits limits);
    /// Closes every connection; requests under way end first.
    ~ConnectionLoop();
    ConnectionLoop(const ConnectionLoop&) = delete;
    ConnectionLoop& operator=(const ConnectionLoop&) = delete;

    void start();

private:
    using Clock = Connection::Clock;

    void run();
    void acceptAll();
    void admit(int socket, std::string peer, int peerPort, std::string holder);
    void onReady(Connection& connection);
    /// Hands the next step of the handshake to a handshake thread.
    void shakeHands(Connection& connection);
    /// On the loop, once the step is back.
    void shookHands(Connection& connection, Transport::Want want);
    void readRequest(Connection& connection);
    void dispatch(Connection& connection, WorkerPool& workers);
    /// Gives a request that reads its body as it comes to a reader, or has it wait for one of its holder's own.
    void streamBody(Connection& connection);
    /// A holder's streamed body is read: the next of its that waits takes its reader.
    void streamed(const std::string& holder);
    /// On a worker.
    void serve(Connection& connection);
    /// Sends what waits as far as the socket takes it at once; true when all went.
    static bool sendAll(Connection& connection);
    /// The answer is out and the connection is kept for a next request of which nothing has come yet.
    static bool nothingMoreToRead(const Connection& connection);
    /// From a worker: the connection waits for its next request, and the loop is told of it only when it comes.
    void rest(Connection& connection);
    /// From a worker or a handshake thread: the loop takes the connection back.
    void giveBack(Connection& connection);
    void takeReturned();
    void writeAnswer(Connection& connection);
    /// False when the streamed body cannot be read.
    bool fillFromBody(Connection& connection);
    void awaitNextRequest(Connection& connection);
    void linger(Connection& connection);
    void drain(Connection& connection);
    void watch(Connection& connection, Transport::Want want);
    void close(Connection& connection);
    void sweep();

    const int _listening;
    HttpRoutes& _routes;
    TlsContext* const _tls;
    const ConnectionLimits _limits;
    const int _epoll;
    const int _wake;
    std::atomic<bool> _stopping = false;
    bool _acceptPaused = false;
    Clock::time_point _nextSweep;
    std::unordered_map<int, std::unique_ptr<Connection>> _connections;
    /// Open connections by holder.
    std::map<std::string, std::size_t> _perAddress;
    /// Streamed bodies being read, and the requests that wait to read theirs, by holder.
    std::map<std::string, std::size_t> _streaming;
    std::map<std::string, std::deque<Connection*>> _waitingToStream;
    std::mutex _returnedLock;
    std::vector<Connection*> _returned;
    std::unique_ptr<WorkerPool> _workers;
    std::unique_ptr<WorkerPool> _bodyReaders;
    /// On a port with TLS only.
    std::unique_ptr<WorkerPool> _handshakes;
    std::thread _thread;
};

} // namespace qb::service
