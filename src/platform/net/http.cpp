/*
 * Creates every kind of HTTP transfer and starts it before handing it back. Requests, downloads
 * and streams are exchanges on one shared network manager, uploads are posts with their own
 * socket, and each session has a manager to itself. The application owns the managers, and a
 * routine run at its end cancels the transfers before it deletes them.
 */
#include "platform/net/http.h"

#include "base/text.h"
#include "platform/net/form_post.h"
#include "platform/net/http_exchange.h"
#include "platform/system/deployment.h"
#include "platform/system/pending_file.h"
#include "platform/system/worker.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QNetworkCookieJar>

#include <mutex>

namespace qb {
namespace {

// Only the shared manager gets this jar, so unrelated requests share no cookies. A session's
// manager keeps Qt's default jar, which carries cookies from one of its requests to the next.
class NoCookies : public QNetworkCookieJar {
    bool setCookiesFromUrl(const QList<QNetworkCookie>&, const QUrl&) override { return false; }
};

/// Runs as the application ends: unfinished downloads remove their files, and TLS is still there to close connections.
void closeNetworks() {
    // Transfers are cancelled first, while the managers that their replies came from still exist.
    HttpExchange::cancelAll();
    FormPost::cancelAll();
    qDeleteAll(QCoreApplication::instance()->findChildren<QNetworkAccessManager*>(Qt::FindDirectChildrenOnly));
}

// An upload's socket belongs to the application, which would otherwise delete it under a post that still listens to it.
void closeNetworksAtTheEnd() {
    static std::once_flag registered;
    // Qt would run the routine once for each time it was added, and this function is called for
    // every manager and upload.
    std::call_once(registered, qAddPostRoutine, closeNetworks);
}

/// The application owns the result.
QNetworkAccessManager* createNetwork() {
    closeNetworksAtTheEnd();
    return new QNetworkAccessManager(QCoreApplication::instance());
}

QNetworkAccessManager& sharedNetwork() {
    // Turns null when the application deletes the manager, so that a later call creates a new one
    // instead of using a dangling pointer.
    static QPointer<QNetworkAccessManager> network;
    static std::string trusted;
    if (!network) {
        network = createNetwork();
        network->setCookieJar(new NoCookies);
    }
    // Qt keeps what it knows of a server beyond the connections to it, the trust that they were made with included: a
    // service that comes back at the same address with another certificate would be refused.
    if (const std::string& certificate = Deployment::current().certificate; certificate != trusted) {
        trusted = certificate;
        network->clearConnectionCache();
    }
    return *network;
}

// Appends each piece to a pending file and commits it on a worker once the answer is complete. The
// transfer finishes only after the commit has succeeded; a failed write or commit fails it.
class Download : public HttpExchange {
public:
    Download(const std::string& url, const LocalFile& target, const HttpDone& onDone, const HttpProgress& onProgress)
        : HttpExchange({.url = url}, onDone, onProgress), _file(std::make_shared<PendingFile>(target)) {}

    void cancel() override {
        // A commit already under way holds its own reference to the file, so this does not take it
        // from under the worker.
        _file.reset();
        HttpExchange::cancel();
    }

private:
    static constexpr const char* CANNOT_WRITE = "The file cannot be written";

    QNetworkReply* issue(QNetworkAccessManager& network, QNetworkRequest request) override {
        if (!_file->isWritable()) {
            fail(CANNOT_WRITE);
            return nullptr;
        }
        // Asks for the bytes uncompressed. Setting this header by hand also turns off Qt's own
        // decompression, so the file gets just what the server sent.
        request.setRawHeader("Accept-Encoding", "identity");
        return network.get(request);
    }

    void receive(std::string_view bytes) override {
        if (!_file->append(bytes))
            fail(CANNOT_WRITE);
    }

    void complete() override {
        Worker::run([file = _file] { return file->commit(); },
                    {this, [this](bool saved) { saved ? finish() : fail(CANNOT_WRITE); }});
    }

    std::shared_ptr<PendingFile> _file;
};

// Passes the body on piece by piece, each with the length that the answer declares for the whole.
class Stream : public HttpExchange {
public:
    Stream(const std::string& url, HttpPiece onPiece, const HttpDone& onDone)
        : HttpExchange({.url = url}, onDone, {}), _onPiece(std::move(onPiece)) {}

private:
    QNetworkReply* issue(QNetworkAccessManager& network, QNetworkRequest request) override {
        // Without compression, Content-Length counts the same bytes that the pieces add up to.
        request.setRawHeader("Accept-Encoding", "identity");
        return _answer = network.get(request);
    }

    void receive(std::string_view bytes) override {
        // The length is 0 when the server declares none, so a receiver cannot take it for the size
        // of an empty body.
        _onPiece(bytes, _answer->header(QNetworkRequest::ContentLengthHeader).toLongLong());
    }

    HttpPiece _onPiece;
    QNetworkReply* _answer = nullptr;
};

// The default argument is evaluated at each call that omits it, so every start on the shared
// manager first checks for a changed certificate.
Ref<HttpTransfer> started(const Ref<HttpExchange>& exchange, QNetworkAccessManager& network = sharedNetwork()) {
    exchange->start(network);
    return exchange;
}

} // namespace

Ref<HttpTransfer> Http::send(const HttpRequest& request, HttpDone onDone, HttpProgress onProgress) {
    return started(make<HttpExchange>(request, onDone, onProgress));
}

Ref<HttpTransfer> Http::get(const std::string& url, HttpDone onDone, HttpProgress onProgress) {
    return send({.url = url}, std::move(onDone), std::move(onProgress));
}

Ref<HttpTransfer> Http::download(const std::string& url, const LocalFile& target, HttpDone onDone,
                                 HttpProgress onProgress) {
    return started(make<Download>(url, target, onDone, onProgress));
}

Ref<HttpTransfer> Http::stream(const std::string& url, HttpPiece onPiece, HttpDone onDone) {
    return started(make<Stream>(url, std::move(onPiece), onDone));
}

Ref<HttpTransfer> Http::upload(const std::string& url, const MultipartForm& form, HttpDone onDone,
                               HttpProgress onProgress) {
    // An upload uses no network manager, so it has to register the closing routine itself in case
    // it is the first transfer.
    closeNetworksAtTheEnd();
    const auto post = make<FormPost>(url, form, onDone, onProgress);
    // Even a post that fails at once, such as for an unreadable file, reports through the event
    // loop, so onDone runs after the caller has the transfer.
    post->start();
    return post;
}

std::vector<std::string> Http::runningTransfers() {
    std::vector<std::string> lines = HttpExchange::describeRunning();
    std::ranges::move(FormPost::describeRunning(), std::back_inserter(lines));
    return lines;
}

struct HttpSession::Connections {
    // The application may delete the manager before the session ends; the pointer is then null and
    // the session's destructor leaves it alone.
    QPointer<QNetworkAccessManager> network = createNetwork();
};

HttpSession::HttpSession() : _connections(std::make_unique<Connections>()) {}

HttpSession::~HttpSession() {
    if (_connections->network)
        _connections->network->deleteLater();
}

Ref<HttpTransfer> HttpSession::send(const HttpRequest& request, HttpDone onDone) {
    const HttpDone holdingSession(this,
                                  [onDone = onDone.retained()](const HttpResponse& response) { onDone(response); });
    const auto exchange = make<HttpExchange>(request, holdingSession, nullptr);
    // Set before the start, so that the exchange's wait for an answer is unlimited from the
    // beginning.
    exchange->waitForAnswerWithoutLimit();
    // The session's own manager keeps its connections and cookies apart from those of other
    // transfers.
    return started(exchange, *_connections->network);
}

} // namespace qb
