/*
 * Runs a Python SMTP server as a child process and reads the mail it gets from numbered JSON files
 * in a temporary folder. The constructor puts a certificate and its key there, and `start` then
 * waits for the line "ready". `next` and `received` both go through `take`, which counts in
 * `_taken` the messages given out, so none is given twice. `stop` and `start` leave the folder,
 * the port and that count as they are.
 */
#include "support/smtp_server.h"

#include "base/json.h"
#include "base/text.h"
#include "service/system/certificate.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace qb::test {
namespace {

constexpr double START_SECONDS = 60;
/// Debian's interpreter, which has the server's package; another python3 may come first in PATH.
constexpr const char* PYTHON = "/usr/bin/python3";

} // namespace

std::string ReceivedMail::header(const std::string& name) const {
    const std::string start = toLowerCase(name) + ":";
    // Only what comes before the first empty line is searched, so a body line that looks like a
    // header does not match. With "Subject: Hi" and the name "SUBJECT", both sides are compared in
    // lower case, but the value comes back as "Hi".
    for (const std::string& line : split(data.substr(0, data.find("\r\n\r\n")), "\r\n"))
        if (toLowerCase(line).starts_with(start))
            return trimmed(line.substr(start.size()));
    return {};
}

std::string ReceivedMail::body() const {
    const std::size_t end = data.find("\r\n\r\n");
    return end == std::string::npos ? std::string() : join(split(data.substr(end + 4), "\r\n"), "\n");
}

SmtpServer::SmtpServer(Settings settings) : _settings(std::move(settings)), _port(PortLease::any()) {
    // The certificate is made for the address that `relayOptions` gives as host. It and the folder
    // for mail must exist before `start`, which hands their paths to the server.
    const service::Certificate made = service::makeCertificate("127.0.0.1");
    writeFile(_folder / "certificate.pem", made.certificatePem);
    writeFile(_folder / "key.pem", made.privateKeyPem);
    std::filesystem::create_directory(_folder / "received");
    start();
}

SmtpServer::~SmtpServer() {
    stop();
}

std::vector<std::string> SmtpServer::relayOptions() const {
    // The server's own certificate is also the authority that the service checks it against.
    std::vector<std::string> options{"--smtp-host", "127.0.0.1",          "--smtp-port",  concat(port()),
                                     "--smtp-tls",  _settings.tls,        "--smtp-ca",    _folder / "certificate.pem",
                                     "--smtp-from", "review@studio.test", "--smtp-retry", "1"};
    if (!_settings.user.empty())
        options.insert(options.end(), {"--smtp-user", _settings.user});
    return options;
}

void SmtpServer::start() {
    std::vector<std::string> command{PYTHON,          programPath("smtp-server.py"), "--port", concat(port()),
                                     "--folder",      _folder / "received",          "--tls",  _settings.tls,
                                     "--certificate", _folder / "certificate.pem",   "--key",  _folder / "key.pem"};
    if (!_settings.user.empty())
        command.insert(command.end(), {"--user", _settings.user, "--password", _settings.password});
    for (const std::string& refusal : _settings.refusals)
        command.insert(command.end(), {"--refuse", replaceAll(refusal, " ", "_")});
    _process = std::make_unique<PipedProcess>(command, PipedProcess::Environment{}, _folder / "errors.log");
    if (_process->readLine(START_SECONDS) != "ready")
        throw std::runtime_error("The SMTP server did not start: " + readFile(_folder / "errors.log"));
}

void SmtpServer::stop() {
    // Without a process there is nothing to finish, so a test may call `stop` and leave the second
    // call to the destructor.
    if (_process)
        _process->finish(START_SECONDS);
    _process.reset();
}

std::optional<ReceivedMail> SmtpServer::take(double seconds) {
    // The number has six digits and starts from 1: with `_taken` at 0 the file is
    // "received/000001.json".
    const std::string path =
        _folder / concat("received/", std::string(6 - concat(_taken + 1).size(), '0'), _taken + 1, ".json");
    // The server tells of each message by a line, written once its file is there.
    while (!std::filesystem::exists(path))
        if (!_process || !_process->readLine(seconds))
            return std::nullopt;
    const Value record = parseJson(readFile(path));
    ++_taken;
    std::vector<std::string> to;
    for (const Value& address : record["to"].items())
        to.push_back(address.text());
    return ReceivedMail{record["from"].text(), to, record["user"].text(), record["tls"].truthy(),
                        record["data"].text()};
}

ReceivedMail SmtpServer::next(double seconds) {
    std::optional<ReceivedMail> mail = take(seconds);
    // `ADD_FAILURE` does not end the test, so the caller goes on with an empty mail.
    if (!mail)
        ADD_FAILURE() << "No mail reached the SMTP server within " << seconds
                      << " s; it said: " << readFile(_folder / "errors.log");
    return mail.value_or(ReceivedMail{});
}

std::vector<ReceivedMail> SmtpServer::received() {
    std::vector<ReceivedMail> mails;
    // With no time to wait, this ends at the first number that has no file yet.
    while (std::optional<ReceivedMail> mail = take(0))
        mails.push_back(std::move(*mail));
    return mails;
}

} // namespace qb::test
