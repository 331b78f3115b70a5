#include "platform/net/http_exchange.h"

#include "base/event_loop.h"
#include "base/numbers.h"
#include "base/text.h"
#include "platform/net/trust.h"

#include <QNetworkAccessManager>
#include <algorithm>
#include <limits>

namespace qb {
namespace {

constexpr qint64 READ_BUFFER_BYTES = 1 << 20;
constexpr std::size_t MAX_BODY_BYTES = 512 << 20;
constexpr std::size_t MAX_FAILURE_BODY_BYTES = 1 << 20;
constexpr double WITHOUT_LIMIT = std::numeric_limits<double>::infinity();

std::vector<Ref<HttpExchange>> runningExchanges;

bool isSuccess(int status) {
    return status >= 200 && status < 300;
}

std::string failureOf(const QNetworkReply& reply, int status) {
    if (status != 0 && !isSuccess(status))
        return concat("HTTP status ", status);
    if (reply.error() == QNetworkReply::NoError)
        return status == 0 ? "No answer" : "";
    return reply.errorString().replace(reply.url().toString(), reply.url().host()).toStdString();
}

} // namespace

HttpExchange::HttpExchange(HttpRequest request, const HttpDone& onDone, const HttpProgress& onProgress)
    : _request(std::move(request)), _onDone(onDone.retained()), _onProgress(onProgress.retained()) {}

void HttpExchange::waitForAnswerWithoutLimit(double stallLimit) {
    _answerWaitsForever = true;
    _stallLimit = stallLimit;
}

void HttpExchange::start(QNetworkAccessManager& network) {
    runningExchanges.emplace_back(this);
    _startedAt = _lastHeard = Clock::elapsed();
    _lastHeardReally = Clock::realElapsed();
    // Addresses come from the service and from other users; "file:" must not reach the disk.
    const QUrl url(QString::fromStdString(_request.url));
    if (!url.isValid() || (url.scheme() != "http" && url.scheme() != "https"))
        return fail("Not an HTTP address");
    _network = &network;
    _server = url.adjusted(QUrl::RemoveUserInfo | QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment)
                  .toString()
                  .toStdString();
    _reply = issue(network, networkRequest(url));
    if (!_reply)
        return;
    _reply->setReadBufferSize(READ_BUFFER_BYTES);
    watchProgress(*_reply);
    watchForStall();
    heard();
    QObject::connect(_reply, &QNetworkReply::readyRead, &_listener, [this] {
        heardAnswer();
        drain();
    });
    QObject::connect(_reply, &QNetworkReply::finished, &_listener, [this] { EventLoop::turn([this] { conclude(); }); });
}

QNetworkRequest HttpExchange::networkRequest(const QUrl& url) const {
    QNetworkRequest request(url);
    for (const auto& [name, value] : _request.headers)
        request.setRawHeader(QByteArray::fromStdString(name), QByteArray::fromStdString(value));
    if (url.scheme() == "https")
        request.setSslConfiguration(trustedConfiguration(url.host()));
    // While it learns whether a new server speaks HTTP/2, Qt opens a single connection to it and queues the rest; a
    // request cancelled on that connection before it is encrypted leaves the queue waiting for ever. Every server that
    // the client talks to speaks HTTP/1.1.
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    // A redirect repeats headers and body, which may be secret.
    const bool isPlainFetch = _request.method == "GET" && _request.headers.empty();
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, isPlainFetch
                                                                       ? QNetworkRequest::NoLessSafeRedirectPolicy
                                                                       : QNetworkRequest::SameOriginRedirectPolicy);
    return request;
}

QNetworkReply* HttpExchange::issue(QNetworkAccessManager& network, QNetworkRequest request) {
    if (_request.method == "GET")
        return network.get(request);
    if (_request.method == "HEAD")
        return network.head(request);
    return network.sendCustomRequest(request, QByteArray::fromStdString(_request.method),
                                     QByteArray::fromStdString(_request.body));
}

void HttpExchange::watchProgress(QNetworkReply& reply) {
    QObject::connect(&reply, &QNetworkReply::downloadProgress, &_listener, [this](qint64 loaded) {
        // At the end Qt gives the count as the total, also where the server told none.
        const qint64 total = _reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
        if (isSuccess(status()))
            report({loaded, total});
    });
}

// Qt waits for ever on a connection that a listener accepted and never answers, or on a server that died after half
// an answer without closing it; the user would look at a load that neither ends nor fails. Bytes in either direction,
// headers included, count as life, so a slow line is never cut. Qt holds back progress reports, but not the bytes.
// A request that waits for one of the few connections to its server lives on the life of the transfers that hold
// them, which their own watches end; one that waits while none of ours holds one waits for nothing.
// Once the whole request is out, its answer may rightly be long in coming while the service works on it.
void HttpExchange::watchForStall() {
    QObject::connect(_reply, &QNetworkReply::socketStartedConnecting, &_listener, [this] { wentOut(); });
    // Qt says this once the head has gone out; a body follows it.
    QObject::connect(_reply, &QNetworkReply::requestSent, &_listener, [this] {
        _headSent = true;
        wentOut();
    });
    QObject::connect(_reply, &QNetworkReply::uploadProgress, &_listener, [this](qint64 sent, qint64 total) {
        // After the body Qt reports 0 of 0; a body sent again after a reconnection starts from 0 of its size.
        if (total > 0)
            _bodySent = sent == total;
        heard();
    });
    QObject::connect(_reply, &QNetworkReply::metaDataChanged, &_listener, [this] { heardAnswer(); });
}

// Qt tells of the request's going out in its own time, and more than once; its silence counts from the first word,
// unless a later one brings the shorter limit of a body that is going out.
void HttpExchange::wentOut() {
    if (!std::exchange(_wentOut, true) || needsAlarm())
        heard();
}

void HttpExchange::heardAnswer() {
    _answering = true;
    heard();
}

void HttpExchange::heard() {
    _lastHeard = Clock::elapsed();
    _lastHeardReally = Clock::realElapsed();
    if (needsAlarm())
        watchFor(silenceLimit());
}

// The alarm that a longer limit set would come too late for a shorter one.
bool HttpExchange::needsAlarm() const {
    return !_stallCheck.pending() || _watchedFor > silenceLimit();
}

// A remote call's connection is being made until its head has gone out; another transfer's, which is cut at the
// longer limit, may also wait for the server to take it.
double HttpExchange::silenceLimit() const {
    const bool sendingBody = _headSent && !_bodySent && sendsBody();
    if (_answering || sendingBody || !(_answerWaitsForever ? _headSent : _wentOut))
        return _stallLimit;
    return _answerWaitsForever ? WITHOUT_LIMIT : ANSWER_WAIT_LIMIT_MS;
}

// A remote call waits through the driver's jumps of the clock, which no network could answer in.
double HttpExchange::silence() const {
    const double silence = Clock::elapsed() - _lastHeard;
    return _answerWaitsForever ? std::min(silence, Clock::realElapsed() - _lastHeardReally) : silence;
}

bool HttpExchange::waitsBehindOthers() const {
    return !_wentOut && std::ranges::any_of(runningExchanges, [this](const Ref<HttpExchange>& other) {
        return other != this && other->_reply && other->_wentOut && other->_network == _network &&
               other->_server == _server;
    });
}

void HttpExchange::watchFor(double silence) {
    _watchedFor = silenceLimit();
    _stallCheck.cancel();
    if (silence != WITHOUT_LIMIT)
        _stallCheck = delay(silence, {this, &HttpExchange::checkStall});
}

// The alarm looks back at the last sign of life rather than being moved on by every piece.
void HttpExchange::checkStall() {
    if (!_reply)
        return;
    if (waitsBehindOthers()) {
        _lastHeard = Clock::elapsed();
        _lastHeardReally = Clock::realElapsed();
    }
    if (const double silent = silence(); silent < silenceLimit())
        return watchFor(silenceLimit() - silent);
    fail(STALLED);
}

void HttpExchange::report(TransferProgress progress) {
    if (std::exchange(_reported, progress) != progress)
        EventLoop::post([self = Ref<HttpExchange>(this), progress] { self->_onProgress(progress); });
}

int HttpExchange::status() const {
    return _reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

void HttpExchange::drain() {
    const QByteArray bytes = _reply->isOpen() ? _reply->readAll() : QByteArray();
    const std::string_view piece(bytes.constData(), bytes.size());
    if (isSuccess(status())) {
        _received += std::ssize(piece);
        receive(piece);
    } else if (_response.body.size() < MAX_FAILURE_BODY_BYTES)
        _response.body += piece;
}

void HttpExchange::receive(std::string_view bytes) {
    if (_response.body.size() + bytes.size() > MAX_BODY_BYTES)
        return fail("The answer is too large");
    _response.body += bytes;
}

void HttpExchange::conclude() {
    drain();
    if (!_reply)
        return;
    _response.status = status();
    for (const auto& [name, value] : _reply->rawHeaderPairs())
        _response.headers.emplace_back(name.toStdString(), value.toStdString());
    if (std::string failure = failureOf(*_reply, _response.status); !failure.empty())
        return fail(std::move(failure));
    // A connection that the server closes early can end without an error of its own.
    const qint64 announced = _reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
    if (_request.method != "HEAD" && announced > 0 && _received < announced)
        return fail("The answer was cut short");
    dropReply();
    complete();
}

void HttpExchange::fail(std::string error) {
    _response.error = std::move(error);
    dropReply();
    finish();
}

// Callbacks run in turns of their own, where they may cancel or start transfers without Qt's network code on the stack.
void HttpExchange::finish() {
    EventLoop::post([self = Ref<HttpExchange>(this)] {
        const HttpDone onDone = self->_onDone;
        self->cancel();
        onDone(self->_response);
    });
}

void HttpExchange::cancel() {
    dropReply();
    _onDone = {};
    _onProgress = {};
    std::erase(runningExchanges, this);
}

void HttpExchange::cancelAll() {
    for (const Ref<HttpExchange>& exchange : std::exchange(runningExchanges, {}))
        exchange->cancel();
}

std::vector<std::string> HttpExchange::describeRunning() {
    std::vector<std::string> lines;
    for (const Ref<HttpExchange>& exchange : runningExchanges)
        lines.push_back(exchange->describe());
    return lines;
}

// Where the request went and how far it got; the address loses its query, which may carry a secret.
std::string HttpExchange::describe() const {
    const QUrl url(QString::fromStdString(_request.url));
    const std::string place = url.adjusted(QUrl::RemoveQuery | QUrl::RemoveUserInfo).toString().toStdString();
    const double now = Clock::elapsed();
    return concat(_request.method, " ", place, ": ", stage(), ", started ", toFixed((now - _startedAt) / 1000, 1),
                  " s ago, last heard ", toFixed((now - _lastHeard) / 1000, 1), " s ago",
                  _answerWaitsForever ? ", no limit on the wait for its answer" : "");
}

std::string HttpExchange::stage() const {
    if (!_reply)
        return "its answer is being handed over";
    if (_answering)
        return concat("answering with status ", status(), ", ", _received, " bytes of its body in");
    if (_headSent && !_bodySent && sendsBody())
        return "sending its body";
    if (_headSent)
        return "sent, waiting for the answer";
    return _wentOut ? "connecting" : "waiting for a connection";
}

bool HttpExchange::running() const {
    return std::find(runningExchanges.begin(), runningExchanges.end(), this) != runningExchanges.end();
}

void HttpExchange::dropReply() {
    _stallCheck.cancel();
    QNetworkReply* reply = std::exchange(_reply, nullptr);
    if (!reply)
        return;
    reply->disconnect(&_listener);
    reply->abort();
    reply->deleteLater();
}

} // namespace qb
