// Serves the connections of one listening port with epoll. One thread accepts, shakes hands and reads request heads
// and small bodies, hands each request to a worker once it is in, and writes what the worker leaves as the socket
// drains. A connection kept alive after its answer waits for its next request on the workers' own epoll, where the
// worker that its request wakes reads and serves it itself, without the loop.
#pragma once

#include "service/http/connection.h"
#include "service/net/worker_pool.h"

#include <atomic>
#include <deque>
#include <map>
#include <memory>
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
    /// Requests served at once whose bodies, if any, are in: the workers, which also wait for the next requests of
    /// the connections kept alive.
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
    /// Reads what has come of the connection's request; for whichever thread holds it.
    static Reading readSome(Connection& connection);
    void readRequest(Connection& connection);
    /// On the loop.
    void carryOn(Connection& connection, Reading reading);
    /// Gives a request whose body is in to a worker.
    void dispatch(Connection& connection);
    /// A worker's thread: serves what the loop hands over and the next requests of connections that rest.
    void work();
    /// On a worker, told by the epoll that a resting connection's next request has begun to come.
    void wake(Connection& connection);
    /// Gives a request that reads its body as it comes to a reader, or has it wait for one of its holder's own.
    void streamBody(Connection& connection);
    /// A holder's streamed body is read: the next of its that waits takes its reader.
    void streamed(const std::string& holder);
    /// On a worker.
    void serve(Connection& connection);
    /// On a worker, once its answer is made: sends it and rests, or gives the connection back to the loop.
    void answered(Connection& connection);
    /// On a worker: the whole answer waits, and the connection with it, holding no worker, until its next step is
    /// handed to the workers.
    void awaitAnswer(Connection& connection);
    /// On a worker, the next step of an answer that waited.
    void resume(Connection& connection, const HttpRoutes::WholeStep& step);
    /// Sends what waits as far as the socket takes it at once; true when all went.
    static bool sendAll(Connection& connection);
    /// The answer is out and the connection is kept for a next request of which nothing has come yet.
    static bool nothingMoreToRead(const Connection& connection);
    /// From a worker: the connection waits for its next request, and a worker is told of it when it comes.
    void rest(Connection& connection);
    /// From a worker, once the deadline is set: what comes next of the request wakes a worker.
    void awaitRequest(Connection& connection);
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
    /// The workers wait on it, each for one event at a time: the connections that rest, and `_handed`.
    const int _resting;
    /// Counts the requests that the loop has handed to the workers and none has taken yet.
    const int _handed;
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
    /// A request for a worker, or the next step of an answer that waited.
    struct Handed {
        Connection* connection;
        HttpRoutes::WholeStep resumed;
    };
    std::mutex _handedLock;
    std::deque<Handed> _handedRequests;
    /// How the next steps of answers that wait reach the loop, from whichever thread tells them. A stop forgets the
    /// loop here, and the steps that come later are dropped with their connections.
    struct Steps {
        explicit Steps(ConnectionLoop* loop) : loop(loop) {}
        std::mutex lock;
        ConnectionLoop* loop;
    };
    std::shared_ptr<Steps> _steps = std::make_shared<Steps>(this);
    std::vector<std::thread> _workers;
    std::unique_ptr<WorkerPool> _bodyReaders;
    /// On a port with TLS only.
    std::unique_ptr<WorkerPool> _handshakes;
    std::thread _thread;
};

} // namespace qb::service
