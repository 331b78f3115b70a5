#include "platform/net/http.h"

#include "base/text.h"
#include "platform/net/http_exchange.h"
#include "platform/system/deployment.h"
#include "platform/system/pending_file.h"
#include "platform/system/worker.h"

#include <QCoreApplication>
#include <QFile>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QNetworkCookieJar>

#include <mutex>

namespace qb {
namespace {

class NoCookies : public QNetworkCookieJar {
    bool setCookiesFromUrl(const QList<QNetworkCookie>&, const QUrl&) override { return false; }
};

/// Runs as the application ends: unfinished downloads remove their files, and TLS is still there to close connections.
void closeNetworks() {
    HttpExchange::cancelAll();
    qDeleteAll(QCoreApplication::instance()->findChildren<QNetworkAccessManager*>(Qt::FindDirectChildrenOnly));
}

/// The application owns the result.
QNetworkAccessManager* createNetwork() {
    static std::once_flag registered;
    std::call_once(registered, qAddPostRoutine, closeNetworks);
    return new QNetworkAccessManager(QCoreApplication::instance());
}

QNetworkAccessManager& sharedNetwork() {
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

class Download : public HttpExchange {
public:
    Download(const std::string& url, const LocalFile& target, const HttpDone& onDone, const HttpProgress& onProgress)
        : HttpExchange({.url = url}, onDone, onProgress), _file(std::make_shared<PendingFile>(target)) {}

    void cancel() override {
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

class Stream : public HttpExchange {
public:
    Stream(const std::string& url, HttpPiece onPiece, const HttpDone& onDone)
        : HttpExchange({.url = url}, onDone, {}), _onPiece(std::move(onPiece)) {}

private:
    QNetworkReply* issue(QNetworkAccessManager& network, QNetworkRequest request) override {
        request.setRawHeader("Accept-Encoding", "identity");
        return _answer = network.get(request);
    }

    void receive(std::string_view bytes) override {
        _onPiece(bytes, _answer->header(QNetworkRequest::ContentLengthHeader).toLongLong());
    }

    HttpPiece _onPiece;
    QNetworkReply* _answer = nullptr;
};

class Upload : public HttpExchange {
public:
    Upload(const std::string& url, MultipartForm form, const HttpDone& onDone, const HttpProgress& onProgress)
        : HttpExchange({.method = "POST", .url = url}, onDone, onProgress), _form(std::move(form)) {}

private:
    static std::string quoted(const std::string& name) {
        return '"' + replaceAll(replaceAll(replaceAll(name, "\"", "%22"), "\r", "%0D"), "\n", "%0A") + '"';
    }

    static QHttpPart part(const std::string& disposition) {
        QHttpPart part;
        part.setRawHeader("Content-Disposition", QByteArray::fromStdString("form-data; name=" + disposition));
        return part;
    }

    static QHttpPart textPart(const std::string& name, const std::string& value) {
        QHttpPart text = part(quoted(name));
        text.setBody(QByteArray::fromStdString(value));
        return text;
    }

    QNetworkReply* issue(QNetworkAccessManager& network, QNetworkRequest request) override {
        auto body = std::make_unique<QHttpMultiPart>(QHttpMultiPart::FormDataType);
        auto* file = new QFile(QString::fromStdString(_form.file.path()), body.get());
        if (!_form.file || !file->open(QIODevice::ReadOnly)) {
            fail("The file cannot be read");
            return nullptr;
        }
        _fileSize = file->size();

        for (const auto& [name, value] : _form.fields)
            body->append(textPart(name, value));
        QHttpPart content = part(quoted(_form.fileField) + "; filename=" + quoted(_form.file.name()));
        content.setRawHeader("Content-Type", "application/octet-stream");
        content.setBodyDevice(file);
        body->append(content);

        QNetworkReply* reply = network.post(request, body.get());
        body.release()->setParent(reply);
        return reply;
    }

    bool sendsBody() const override { return true; }

    void watchProgress(QNetworkReply& reply) override {
        QObject::connect(&reply, &QNetworkReply::uploadProgress, &_listener, [this](qint64 sent, qint64 total) {
            const qint64 framing = total - _fileSize;
            if (total > 0 && sent > framing)
                report({sent - framing, _fileSize});
        });
    }

    MultipartForm _form;
    std::int64_t _fileSize = 0;
};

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
    return started(make<Upload>(url, form, onDone, onProgress));
}

std::vector<std::string> Http::runningTransfers() {
    return HttpExchange::describeRunning();
}

struct HttpSession::Connections {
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
    exchange->waitForAnswerWithoutLimit();
    return started(exchange, *_connections->network);
}

} // namespace qb
