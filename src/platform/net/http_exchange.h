#pragma once

#include "base/clock.h"
#include "platform/net/http.h"

#include <QNetworkReply>
#include <QPointer>

class QNetworkAccessManager;

namespace qb {

/// One request and its answer. Subclasses change what is sent, or where the answer's body goes.
class HttpExchange : public HttpTransfer {
public:
    HttpExchange(HttpRequest request, const HttpDone& onDone, const HttpProgress& onProgress);

    /// For answers that may rightly take the server as long as it needs: the wait from the request's last byte to the
    /// answer's first has no limit. Getting a connection, sending and a begun answer still fail at `stallLimit` of
    /// silence, counted only as it is really waited through, so that a test's jumps of the clock cut nothing.
    void waitForAnswerWithoutLimit(double stallLimit = STALL_LIMIT_MS);

    void start(QNetworkAccessManager& network);
    bool running() const override;
    void cancel() override;
    static void cancelAll();
    /// For `Http::runningTransfers`.
    static std::vector<std::string> describeRunning();

protected:
    /// Null when the transfer has failed before it began.
    virtual QNetworkReply* issue(QNetworkAccessManager& network, QNetworkRequest request);
    virtual void watchProgress(QNetworkReply& reply);
    /// A piece of the body of a successful answer.
    virtual void receive(std::string_view bytes);
    /// The whole of a successful answer has arrived.
    virtual void complete() { finish(); }
    /// Whether a body follows the request's head.
    virtual bool sendsBody() const { return !_request.body.empty(); }

    void report(TransferProgress progress);
    void fail(std::string error);
    void finish();

    /// The context of connections to the reply.
    QObject _listener;

private:
    QNetworkRequest networkRequest(const QUrl& url) const;
    int status() const;
    void drain();
    void conclude();
    void dropReply();
    /// Bytes went out or came in.
    void heard();
    /// Bytes of the answer, headers included, came in.
    void heardAnswer();
    double silenceLimit() const;
    /// How long it has heard nothing, as its limit counts it.
    double silence() const;
    /// No alarm is pending, or the pending one was set for a longer limit than holds now.
    bool needsAlarm() const;
    void watchForStall();
    /// Sets the alarm for this much more silence.
    void watchFor(double silence);
    /// The request has left for its server, rather than wait for a connection to it.
    void wentOut();
    /// It waits for a connection that another transfer to its server holds.
    bool waitsBehindOthers() const;
    void checkStall();
    std::string describe() const;
    std::string stage() const;

    HttpRequest _request;
    /// Where its connection comes from: the network, and the scheme, host and port.
    const QNetworkAccessManager* _network = nullptr;
    std::string _server;
    HttpResponse _response;
    HttpDone _onDone;
    HttpProgress _onProgress;
    TransferProgress _reported;
    /// The bytes of a successful answer's body, against the length that its header announced.
    std::int64_t _received = 0;
    QPointer<QNetworkReply> _reply;
    double _stallLimit = STALL_LIMIT_MS;
    bool _answerWaitsForever = false;
    bool _headSent = false;
    bool _bodySent = false;
    bool _answering = false;
    bool _wentOut = false;
    /// The limit for which the pending alarm was set.
    double _watchedFor = 0;
    /// On the clock's elapsed time.
    double _startedAt = 0;
    double _lastHeard = 0;
    double _lastHeardReally = 0;
    DelayedCall _stallCheck;
};

} // namespace qb
