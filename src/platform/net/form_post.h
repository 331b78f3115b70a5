#pragma once

#include "base/clock.h"
#include "platform/net/http.h"
#include "platform/net/http_answer_reader.h"

#include <QFile>
#include <QObject>
#include <QPointer>

class QSslSocket;

namespace qb {

/// Posts a multipart form that ends in a file, over a connection of its own, and streams the file from disk in large
/// pieces. Qt's client hands a body to its network thread a small piece at a time and wakes both threads for each,
/// which held a large upload to a fraction of what the line carries.
///
/// Its limits on silence are those of every transfer: `STALL_LIMIT_MS` while the body goes out and once the answer
/// has begun, `ANSWER_WAIT_LIMIT_MS` while the connection is made and while the service puts the file away.
class FormPost : public HttpTransfer {
public:
    FormPost(std::string url, MultipartForm form, const HttpDone& onDone, const HttpProgress& onProgress);
    ~FormPost() override;

    void start();
    bool running() const override;
    void cancel() override;

    static void cancelAll();
    /// For `Http::runningTransfers`.
    static std::vector<std::string> describeRunning();

private:
    enum class Stage { CONNECTING, SENDING, SENT, ANSWERING };

    std::string partsBeforeFile(const std::string& boundary) const;
    void connectSocket(const QString& host, int port, bool encrypted);
    void onConnected();
    void onWritten();
    void onReadable();
    void onClosed();
    bool hasEnoughOfTheAnswer() const;
    /// The whole form has been handed to the socket, and none of it waits there to go out.
    bool formIsOut() const;
    /// Writes until enough waits in the socket, or all of the form is out.
    void pump();
    bool writeNext();
    bool write(std::string_view bytes);
    qint64 queued() const;
    void reportProgress();
    void report(TransferProgress progress);
    void conclude();
    void fail(std::string error);
    void finish();
    void dropSocket();
    void heard();
    double silenceLimit() const;
    void watchFor(double silence);
    void checkStall();
    std::string describe() const;
    std::string stageText() const;

    std::string _url;
    MultipartForm _form;
    HttpDone _onDone;
    HttpProgress _onProgress;
    HttpResponse _response;
    HttpAnswerReader _answer;
    QFile _file;
    std::int64_t _fileSize = 0;
    /// The request's head and the form up to the file's first byte, and the form's end after its last.
    std::string _head;
    std::string _tail;
    std::int64_t _total = 0;
    /// Bytes of the request given to the socket.
    std::int64_t _handed = 0;
    std::string _piece;
    QPointer<QSslSocket> _socket;
    /// The context of connections to the socket.
    QObject _listener;
    Stage _stage = Stage::CONNECTING;
    TransferProgress _reported;
    /// Whether the connection's close may end an answer: a plain one's does, an encrypted one's once the server has
    /// said that it closes.
    bool _closeEndsAnswer = true;
    bool _pumping = false;
    bool _ended = false;
    /// On the clock's elapsed time.
    double _startedAt = 0;
    double _lastHeard = 0;
    /// The limit for which the pending alarm was set.
    double _watchedFor = 0;
    DelayedCall _stallCheck;
};

} // namespace qb
