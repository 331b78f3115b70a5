#include "platform/net/form_post.h"

#include "base/digest.h"
#include "base/event_loop.h"
#include "base/numbers.h"
#include "base/text.h"
#include "platform/net/trust.h"

#include <QCoreApplication>
#include <QSslSocket>
#include <QUrl>
#include <algorithm>

namespace qb {
namespace {

/// What is read from the file at once.
constexpr qint64 PIECE_BYTES = 256 << 10;
/// What may wait in the socket's own buffers, plain and encrypted, beyond what the kernel holds: enough that the line
/// never runs dry between two turns of the loop, little enough that memory stays flat for any size of file.
constexpr qint64 MOST_QUEUED_BYTES = 1 << 20;
constexpr std::size_t MAX_BODY_BYTES = 512 << 20;
constexpr std::size_t MAX_FAILURE_BODY_BYTES = 1 << 20;
constexpr const char* UNREADABLE = "The file cannot be read";

std::vector<Ref<FormPost>> runningPosts;

bool isSuccess(int status) {
    return status >= 200 && status < 300;
}

std::string quoted(const std::string& name) {
    return '"' + replaceAll(replaceAll(replaceAll(name, "\"", "%22"), "\r", "%0D"), "\n", "%0A") + '"';
}

std::string partHead(const std::string& boundary, const std::string& disposition) {
    return "--" + boundary + "\r\nContent-Disposition: form-data; name=" + disposition + "\r\n";
}

/// The path and query of the address, and its host and port as the Host header gives them.
std::string requestLine(const QUrl& url) {
    std::string target = url.path(QUrl::FullyEncoded).toStdString();
    if (target.empty())
        target = "/";
    if (url.hasQuery())
        target += '?' + url.query(QUrl::FullyEncoded).toStdString();
    return "POST " + target + " HTTP/1.1\r\n";
}

std::string authority(const QUrl& url) {
    std::string host = url.host(QUrl::FullyEncoded).toStdString();
    if (host.find(':') != std::string::npos)
        host = '[' + host + ']';
    return url.port() < 0 ? host : concat(host, ":", url.port());
}

} // namespace

FormPost::FormPost(std::string url, MultipartForm form, const HttpDone& onDone, const HttpProgress& onProgress)
    : _url(std::move(url)), _form(std::move(form)), _onDone(onDone.retained()), _onProgress(onProgress.retained()),
      _answer(MAX_BODY_BYTES) {}

FormPost::~FormPost() {
    dropSocket();
}

void FormPost::start() {
    runningPosts.emplace_back(this);
    _startedAt = _lastHeard = Clock::elapsed();
    // Addresses come from the service and from other users; "file:" must not reach the disk.
    const QUrl url(QString::fromStdString(_url));
    const bool encrypted = url.scheme() == "https";
    if (!url.isValid() || (!encrypted && url.scheme() != "http") || url.host().isEmpty())
        return fail("Not an HTTP address");
    _file.setFileName(QString::fromStdString(_form.file.path()));
    if (!_form.file || !_file.open(QIODevice::ReadOnly))
        return fail(UNREADABLE);
    _fileSize = _file.size();

    std::string headers;
    for (const auto& [name, value] : _form.headers) {
        if (name.find_first_of(":\r\n") != std::string::npos || value.find_first_of("\r\n") != std::string::npos)
            return fail("Not an HTTP header");
        headers += concat("\r\n", name, ": ", value);
    }

    const std::string boundary = "QuillbrookFormBoundary" + randomHex(16);
    const std::string parts = partsBeforeFile(boundary);
    _tail = "\r\n--" + boundary + "--\r\n";
    const std::int64_t length = std::ssize(parts) + _fileSize + std::ssize(_tail);
    _head = requestLine(url) + "Host: " + authority(url) + headers +
            "\r\nContent-Type: multipart/form-data; boundary=" + boundary + concat("\r\nContent-Length: ", length) +
            "\r\nConnection: close\r\n\r\n" + parts;
    _total = std::ssize(_head) + _fileSize + std::ssize(_tail);
    // A socket may fail while it is being connected, and the post must then end without an alarm still set.
    heard();
    connectSocket(url.host(), url.port(encrypted ? 443 : 80), encrypted);
}

std::string FormPost::partsBeforeFile(const std::string& boundary) const {
    std::string parts;
    for (const auto& [name, value] : _form.fields)
        parts += partHead(boundary, quoted(name)) + "\r\n" + value + "\r\n";
    return parts + partHead(boundary, quoted(_form.fileField) + "; filename=" + quoted(_form.file.name())) +
           "Content-Type: application/octet-stream\r\n\r\n";
}

// The socket's handlers run as turns of their own; none of them runs inside a call that this class makes.
void FormPost::connectSocket(const QString& host, int port, bool encrypted) {
    // The application holds it, so that one still waiting to be deleted as the application ends goes with it.
    _socket = new QSslSocket(QCoreApplication::instance());
    const auto on = [this](auto signal, void (FormPost::*step)()) {
        QObject::connect(_socket, signal, &_listener,
                         [this, step] { EventLoop::turn([this, step] { (this->*step)(); }); });
    };
    if (encrypted)
        on(&QSslSocket::encrypted, &FormPost::onConnected);
    else
        on(&QSslSocket::connected, &FormPost::onConnected);
    on(&QSslSocket::bytesWritten, &FormPost::onWritten);
    on(&QSslSocket::encryptedBytesWritten, &FormPost::onWritten);
    on(&QSslSocket::readyRead, &FormPost::onReadable);
    on(&QSslSocket::disconnected, &FormPost::onClosed);
    on(&QSslSocket::errorOccurred, &FormPost::onClosed);
    if (!encrypted)
        return _socket->connectToHost(host, static_cast<quint16>(port));
    // Anyone on the way can cut an encrypted connection: only the server's own word that it closes ends an answer.
    _closeEndsAnswer = false;
    QObject::connect(_socket, &QSslSocket::alertReceived, &_listener,
                     [this](QSsl::AlertLevel, QSsl::AlertType type, const QString&) {
                         if (type == QSsl::AlertType::CloseNotify)
                             _closeEndsAnswer = true;
                     });
    _socket->setSslConfiguration(trustedConfiguration(host));
    _socket->connectToHostEncrypted(host, static_cast<quint16>(port));
}

void FormPost::onConnected() {
    if (!_socket)
        return;
    // The form's last few bytes must not wait for the server's acknowledgement of the ones before.
    _socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    _stage = Stage::SENDING;
    heard();
    pump();
}

void FormPost::onWritten() {
    if (!_socket || _stage == Stage::CONNECTING)
        return;
    if (_stage == Stage::SENDING && _handed == _total && queued() == 0)
        _stage = Stage::SENT;
    heard();
    reportProgress();
    pump();
}

void FormPost::onReadable() {
    if (!_socket)
        return;
    const QByteArray bytes = _socket->readAll();
    if (bytes.isEmpty())
        return;
    if (!_answer.add({bytes.constData(), static_cast<std::size_t>(bytes.size())}))
        return fail("The server's answer cannot be read");
    if (_answer.hasHead())
        _stage = Stage::ANSWERING;
    heard();
    if (_answer.complete() || hasEnoughOfTheAnswer())
        conclude();
}

// A server that goes on answering for ever must not hold the upload: of a failure only the start is kept, and a
// success whose body outgrows the limit has failed already.
bool FormPost::hasEnoughOfTheAnswer() const {
    const std::size_t most = isSuccess(_answer.answer().status) ? MAX_BODY_BYTES : MAX_FAILURE_BODY_BYTES;
    return _answer.hasHead() && _answer.bodyBytes() > static_cast<std::int64_t>(most);
}

// A server that answers before it has read the whole form cannot have stored the file, whatever it says. Encrypted,
// only the plain bytes count: encrypted ones may still wait behind the connection's own closing words.
bool FormPost::formIsOut() const {
    return _handed == _total && _socket->bytesToWrite() == 0;
}

// A server may close the connection as soon as it has answered, or end the answer by closing it; a connection that
// breaks down, or an encrypted one that stops without the server's word that it closes, ends no answer.
void FormPost::onClosed() {
    if (!_socket)
        return;
    onReadable();
    if (!_socket)
        return;
    const bool failed = _socket->error() != QAbstractSocket::UnknownSocketError &&
                        _socket->error() != QAbstractSocket::RemoteHostClosedError;
    if (!failed && _closeEndsAnswer && _answer.closed())
        return conclude();
    if (_answer.hasHead())
        return fail("The answer was cut short");
    fail(failed ? _socket->errorString().toStdString() : "The server closed the connection");
}

void FormPost::pump() {
    if (std::exchange(_pumping, true))
        return;
    while (_socket && _stage == Stage::SENDING && _handed < _total && queued() < MOST_QUEUED_BYTES)
        if (!writeNext())
            break;
    _pumping = false;
}

bool FormPost::writeNext() {
    const std::int64_t fileStart = std::ssize(_head);
    const std::int64_t fileEnd = fileStart + _fileSize;
    if (_handed < fileStart)
        return write(std::string_view(_head).substr(static_cast<std::size_t>(_handed)));
    if (_handed >= fileEnd)
        return write(std::string_view(_tail).substr(static_cast<std::size_t>(_handed - fileEnd)));

    _piece.resize(static_cast<std::size_t>(std::min<std::int64_t>(PIECE_BYTES, fileEnd - _handed)));
    const qint64 read = _file.read(_piece.data(), std::ssize(_piece));
    if (read <= 0) {
        fail(UNREADABLE);
        return false;
    }
    return write(std::string_view(_piece).substr(0, static_cast<std::size_t>(read)));
}

bool FormPost::write(std::string_view bytes) {
    const qint64 written = _socket->write(bytes.data(), std::ssize(bytes));
    if (written != std::ssize(bytes)) {
        fail(_socket->errorString().toStdString());
        return false;
    }
    _handed += written;
    return true;
}

qint64 FormPost::queued() const {
    return _socket->bytesToWrite() + _socket->encryptedBytesToWrite();
}

// What has left the socket's buffers counts as sent. Encrypted, the bytes that wait grow by the framing of TLS, which
// must not make the count go back.
void FormPost::reportProgress() {
    const std::int64_t left = _handed - queued() - std::ssize(_head);
    const std::int64_t sent = std::clamp<std::int64_t>(left, _reported.bytesLoaded, _fileSize);
    if (sent > 0)
        report({sent, _fileSize});
}

void FormPost::report(TransferProgress progress) {
    if (std::exchange(_reported, progress) != progress)
        EventLoop::post([self = Ref<FormPost>(this), progress] { self->_onProgress(progress); });
}

void FormPost::conclude() {
    _response = std::move(_answer.answer());
    if (!isSuccess(_response.status)) {
        _response.body.resize(std::min(_response.body.size(), MAX_FAILURE_BODY_BYTES));
        return fail(concat("HTTP status ", _response.status));
    }
    if (_answer.overflowed())
        return fail("The answer is too large");
    if (!formIsOut())
        return fail("The server answered before it had the file");
    if (_fileSize > 0)
        report({_fileSize, _fileSize});
    dropSocket();
    finish();
}

void FormPost::fail(std::string error) {
    _response.error = std::move(error);
    dropSocket();
    finish();
}

// Callbacks run in turns of their own, where they may cancel or start transfers.
void FormPost::finish() {
    if (std::exchange(_ended, true))
        return;
    EventLoop::post([self = Ref<FormPost>(this)] {
        const HttpDone onDone = self->_onDone;
        self->cancel();
        onDone(self->_response);
    });
}

void FormPost::cancel() {
    dropSocket();
    _onDone = {};
    _onProgress = {};
    std::erase(runningPosts, this);
}

void FormPost::cancelAll() {
    for (const Ref<FormPost>& post : std::exchange(runningPosts, {}))
        post->cancel();
}

bool FormPost::running() const {
    return std::ranges::any_of(runningPosts, [this](const Ref<FormPost>& post) { return post == this; });
}

void FormPost::dropSocket() {
    _stallCheck.cancel();
    _file.close();
    QSslSocket* socket = std::exchange(_socket, nullptr);
    if (!socket)
        return;
    socket->disconnect(&_listener);
    socket->abort();
    socket->deleteLater();
}

void FormPost::heard() {
    _lastHeard = Clock::elapsed();
    if (!_stallCheck.pending() || _watchedFor > silenceLimit())
        watchFor(silenceLimit());
}

double FormPost::silenceLimit() const {
    const bool moving = _stage == Stage::SENDING || _stage == Stage::ANSWERING;
    return moving ? STALL_LIMIT_MS : ANSWER_WAIT_LIMIT_MS;
}

void FormPost::watchFor(double silence) {
    _watchedFor = silenceLimit();
    _stallCheck.cancel();
    _stallCheck = delay(silence, {this, &FormPost::checkStall});
}

// The alarm looks back at the last sign of life rather than being moved on by every piece.
void FormPost::checkStall() {
    if (!_socket)
        return;
    if (const double silent = Clock::elapsed() - _lastHeard; silent < silenceLimit())
        return watchFor(silenceLimit() - silent);
    fail(STALLED);
}

std::vector<std::string> FormPost::describeRunning() {
    std::vector<std::string> lines;
    for (const Ref<FormPost>& post : runningPosts)
        lines.push_back(post->describe());
    return lines;
}

// Where the form went and how far it got; the address loses its query, which may carry a secret.
std::string FormPost::describe() const {
    const QUrl url(QString::fromStdString(_url));
    const std::string place = url.adjusted(QUrl::RemoveQuery | QUrl::RemoveUserInfo).toString().toStdString();
    const double now = Clock::elapsed();
    return concat("POST ", place, ": ", stageText(), ", started ", toFixed((now - _startedAt) / 1000, 1),
                  " s ago, last heard ", toFixed((now - _lastHeard) / 1000, 1), " s ago");
}

std::string FormPost::stageText() const {
    if (!_socket)
        return "its answer is being handed over";
    switch (_stage) {
    case Stage::CONNECTING:
        return "connecting";
    case Stage::SENDING:
        return "sending its body";
    case Stage::SENT:
        return "sent, waiting for the answer";
    case Stage::ANSWERING:
        return concat("answering with status ", _answer.answer().status, ", ", _answer.bodyBytes(),
                      " bytes of its body in");
    }
    return {};
}

} // namespace qb
