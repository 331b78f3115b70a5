#pragma once

#include "base/callback.h"
#include "platform/net/http_message.h"

namespace qb {

using HttpDone = Callback<const HttpResponse&>;
using HttpPiece = std::function<void(std::string_view bytes, std::int64_t total)>;
using HttpProgress = Callback<TransferProgress>;

/// A running request. It keeps itself and the owners of its callbacks alive, so hold it only to cancel it.
/// `onDone` is called once, in a later turn, for success and failure alike.
class HttpTransfer : public Object {
public:
    /// While it waits for a connection that none of the other transfers to its server holds, while its body is going
    /// out, and once its answer has begun, a transfer that hears nothing for this long fails with `STALLED`, however
    /// slowly it moved before.
    static constexpr double STALL_LIMIT_MS = 30'000;
    /// From when it goes out, a connection begun for it, to its answer, its body aside, it fails only after this long
    /// without a byte in either direction: the service makes some answers on demand (a video cut at a seek point, a
    /// stock picture), gives such work up to two minutes, and a request may first wait its turn at the store behind
    /// remote calls, which have no limit at all.
    static constexpr double ANSWER_WAIT_LIMIT_MS = 180'000;
    static constexpr const char* STALLED = "The server stopped answering";

    virtual bool running() const = 0;
    /// No callback follows.
    virtual void cancel() = 0;
};

/// Requests to http and https addresses; any other scheme fails. Certificates are always verified, and no cookie is
/// kept.
class Http {
public:
    Http() = delete;

    /// The answer's body is held in memory. Progress counts what arrives.
    static Ref<HttpTransfer> send(const HttpRequest& request, HttpDone onDone, HttpProgress onProgress = {});
    static Ref<HttpTransfer> get(const std::string& url, HttpDone onDone, HttpProgress onProgress = {});

    /// Streams into `target`, which appears, or is replaced, only once it is whole. When the server tells the size, the
    /// last progress before success is exactly 1.
    static Ref<HttpTransfer> download(const std::string& url, const LocalFile& target, HttpDone onDone,
                                      HttpProgress onProgress = {});

    /// Hands the body over piece by piece, each with the whole size (0 when the server tells none), and keeps nothing.
    /// `onPiece` runs inside the network code, so it only stores what it gets.
    static Ref<HttpTransfer> stream(const std::string& url, HttpPiece onPiece, HttpDone onDone);

    /// Posts the form, streaming its file from disk. Progress counts the bytes of the file.
    static Ref<HttpTransfer> upload(const std::string& url, const MultipartForm& form, HttpDone onDone,
                                    HttpProgress onProgress = {});

    /// A line for each transfer under way, of any session: what it asked for, and how far it got how long ago.
    static std::vector<std::string> runningTransfers();
};

/// A conversation with one server: it has connections of its own, so it never waits behind other transfers, and keeps
/// the server's cookies, in memory only. A remote call may take the server as long as it needs once the request is
/// out; getting a connection for it, sending it and hearing its answer fail at `STALL_LIMIT_MS` of silence, counted
/// in real time only, since tests jump the clock while calls are under way.
class HttpSession : public Object {
public:
    HttpSession();
    ~HttpSession() override;

    Ref<HttpTransfer> send(const HttpRequest& request, HttpDone onDone);

private:
    struct Connections;

    std::unique_ptr<Connections> _connections;
};

} // namespace qb
