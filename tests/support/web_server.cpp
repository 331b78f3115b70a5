/*
 * Runs an httplib server on a port of the loopback address, plain or with a certificate made on
 * the spot. The constructor only creates the server; the first call of url binds it, starts the
 * listening thread and waits until it runs. The destructor goes the other way: it stops the
 * server, shuts down connections that are still open, and only then joins the thread.
 */
#include "support/web_server.h"

#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <arpa/inet.h>
#include <cstdlib>
#include <filesystem>
#include <sys/socket.h>
#include <sys/stat.h>

namespace qb::test {
namespace {

constexpr long DAY_SECONDS = 24 * 60 * 60;

template <class T> using Owned = std::unique_ptr<T, void (*)(T*)>;

Owned<X509> selfSigned(EVP_PKEY* key) {
    Owned<X509> certificate(X509_new(), X509_free);
    X509* x509 = certificate.get();
    X509_set_version(x509, X509_VERSION_3);
    // Valid from a day ago until a day ahead, so a clock that differs a little between the two
    // sides does not matter.
    X509_gmtime_adj(X509_getm_notBefore(x509), -DAY_SECONDS);
    X509_gmtime_adj(X509_getm_notAfter(x509), DAY_SECONDS);
    X509_NAME_add_entry_by_txt(X509_get_subject_name(x509), "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("test"), -1, -1, 0);
    X509_set_issuer_name(x509, X509_get_subject_name(x509));
    // Clients that connect to an address compare it with this extension, not with the common name
    // "test".
    const Owned<X509_EXTENSION> address(X509V3_EXT_conf_nid(nullptr, nullptr, NID_subject_alt_name, "IP:127.0.0.1"),
                                        X509_EXTENSION_free);
    X509_add_ext(x509, address.get(), -1);
    X509_set_pubkey(x509, key);
    X509_sign(x509, key, EVP_sha256());
    return certificate;
}

std::string pemOf(X509* certificate) {
    const Owned<BIO> memory(BIO_new(BIO_s_mem()), BIO_free_all);
    PEM_write_bio_X509(memory.get(), certificate);
    char* text = nullptr;
    // The pointer leads into the BIO's own buffer, so the text is copied into the string before
    // the BIO is freed on return.
    const long length = BIO_get_mem_data(memory.get(), &text);
    return {text, text + length};
}

// Tells the server's end of a connection from the process's other descriptors. The client's end
// has the port as its peer, not as its local port, and the listening socket has no peer, so
// getpeername fails for it.
bool isServedOn(int descriptor, int port) {
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || !S_ISSOCK(status.st_mode))
        return false;
    sockaddr_in local{};
    sockaddr_in peer{};
    socklen_t size = sizeof local;
    if (::getsockname(descriptor, reinterpret_cast<sockaddr*>(&local), &size) != 0 || local.sin_family != AF_INET ||
        ntohs(local.sin_port) != port)
        return false;
    size = sizeof peer;
    return ::getpeername(descriptor, reinterpret_cast<sockaddr*>(&peer), &size) == 0;
}

/// The server's threads wait a few seconds for the first request of a connection, and its end waits for them: a
/// client that opened a connection and never used it, as Qt does for a request cancelled early, would hold it up.
void hangUpConnectionsOn(int port) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error)) {
        const int descriptor = std::atoi(entry.path().filename().c_str());
        if (isServedOn(descriptor, port))
            ::shutdown(descriptor, SHUT_RDWR);
    }
}

} // namespace

WebServer::WebServer(Security security) {
    if (security == Security::TLS)
        useTls();
    else
        _server = std::make_unique<httplib::Server>();
    // An idle connection that is kept open would hold up the end of the test.
    _server->set_keep_alive_max_count(1);
}

WebServer::~WebServer() {
    _server->stop();
    if (_thread.joinable()) {
        hangUpConnectionsOn(_port);
        _thread.join();
    }
}

void WebServer::useTls() {
    const Owned<EVP_PKEY> key(EVP_EC_gen("P-256"), EVP_PKEY_free);
    const Owned<X509> certificate = selfSigned(key.get());
    _certificate = pemOf(certificate.get());
    _server = std::make_unique<httplib::SSLServer>(certificate.get(), key.get());
}

SSL_CTX* WebServer::tlsContext() const {
    // The certificate is filled in only by useTls, which also makes the server an SSLServer, so
    // the cast holds whenever the text is not empty.
    return _certificate.empty() ? nullptr : static_cast<httplib::SSLServer*>(_server.get())->ssl_context();
}

std::string WebServer::url(const std::string& path) {
    if (!_thread.joinable()) {
        _port = _server->bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server->listen_after_bind(); });
        // Returning only once the server runs means that a destructor which follows at once stops
        // a running server.
        while (!_server->is_running())
            std::this_thread::yield();
    }
    return (_certificate.empty() ? "http" : "https") + ("://127.0.0.1:" + std::to_string(_port)) + path;
}

} // namespace qb::test
