#include "service/net/tls_context.h"

#include "service/system/log.h"

#include <algorithm>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/tls1.h>
#include <stdexcept>

namespace qb::service {
namespace {

constexpr unsigned char SESSION_CONTEXT[] = "quillbrook";
/// Sessions that reconnecting clients may resume without a full handshake.
constexpr long SESSIONS_KEPT = 20000;
constexpr long SESSION_SECONDS = 2 * 60 * 60;

/// Key exchanges as strong as the P-256 certificate that the service makes itself, at some 0.1 ms of CPU for a
/// handshake. P-384, which the library computes without fast paths, costs 3 ms, which a machine whose own settings
/// put it first spent on every connection: half of the service's time while a studio signed in.
constexpr char CHEAP_KEY_EXCHANGES[] = "X25519:P-256";
/// Also for a client that offers neither of those.
constexpr char ALL_KEY_EXCHANGES[] = "X25519:P-256:P-384:P-521";
/// Their numbers in the hello's list of groups.
constexpr unsigned CHEAP_GROUPS[] = {0x001d, 0x0017};

bool offersCheapKeyExchange(SSL* tls) {
    const unsigned char* list = nullptr;
    std::size_t size = 0;
    if (SSL_client_hello_get0_ext(tls, TLSEXT_TYPE_supported_groups, &list, &size) != 1 || size < 2)
        return false;
    // Two bytes of length, then two for each group.
    const std::size_t end = std::min<std::size_t>(size, 2 + (std::size_t(list[0]) << 8 | list[1]));
    for (std::size_t at = 2; at + 1 < end; at += 2) {
        const unsigned group = unsigned(list[at]) << 8 | list[at + 1];
        if (std::ranges::find(CHEAP_GROUPS, group) != std::end(CHEAP_GROUPS))
            return true;
    }
    return false;
}

// The library takes the first key that the client sent whose group it offers, whatever its own order. So a client
// that could do a cheap exchange is offered only those, and one that sent a key of another group first is asked
// again for one of them.
int chooseKeyExchange(SSL* tls, int*, void*) {
    if (offersCheapKeyExchange(tls))
        SSL_set1_groups_list(tls, CHEAP_KEY_EXCHANGES);
    return SSL_CLIENT_HELLO_SUCCESS;
}

std::string lastTlsError() {
    char text[256] = "unknown reason";
    if (const unsigned long error = ERR_get_error())
        ERR_error_string_n(error, text, sizeof text);
    ERR_clear_error();
    return text;
}

SSL_CTX* loadContext(const std::string& certificate, const std::string& key) {
    SSL_CTX* context = SSL_CTX_new(TLS_server_method());
    if (!context)
        throw std::runtime_error(lastTlsError());
    SSL_CTX_set_min_proto_version(context, TLS1_2_VERSION);
    SSL_CTX_set1_groups_list(context, ALL_KEY_EXCHANGES);
    SSL_CTX_set_client_hello_cb(context, chooseKeyExchange, nullptr);
    // Idle connections are many, so their buffers go back while they wait.
    SSL_CTX_set_mode(context,
                     SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER | SSL_MODE_RELEASE_BUFFERS);
    // A record's header and its body in one read from the socket, and what follows it too, where each record took
    // two reads; the connections ask the transport for what it holds before they wait on the socket.
    SSL_CTX_set_read_ahead(context, 1);
    // Both kinds of resumption: a cache for clients that offer a session id, tickets for the others.
    SSL_CTX_set_session_cache_mode(context, SSL_SESS_CACHE_SERVER);
    SSL_CTX_sess_set_cache_size(context, SESSIONS_KEPT);
    SSL_CTX_set_timeout(context, SESSION_SECONDS);
    SSL_CTX_set_session_id_context(context, SESSION_CONTEXT, sizeof SESSION_CONTEXT - 1);
    if (SSL_CTX_use_certificate_chain_file(context, certificate.c_str()) != 1 ||
        SSL_CTX_use_PrivateKey_file(context, key.c_str(), SSL_FILETYPE_PEM) != 1 ||
        SSL_CTX_check_private_key(context) != 1) {
        const std::string reason = lastTlsError();
        SSL_CTX_free(context);
        throw std::runtime_error("Cannot use the certificate " + certificate + ": " + reason);
    }
    return context;
}

} // namespace

TlsContext::TlsContext(std::string certificatePath, std::string privateKeyPath)
    : _certificatePath(std::move(certificatePath)), _privateKeyPath(std::move(privateKeyPath)),
      _context(loadContext(_certificatePath, _privateKeyPath)) {}

TlsContext::~TlsContext() {
    SSL_CTX_free(_context);
}

bool TlsContext::reload() {
    try {
        SSL_CTX* fresh = loadContext(_certificatePath, _privateKeyPath);
        const std::lock_guard lock(_lock);
        SSL_CTX_free(std::exchange(_context, fresh));
        return true;
    } catch (const std::runtime_error& error) {
        logFailure("reloading the certificate", std::string(error.what()) + "; the one before stays in use");
        return false;
    }
}

SSL* TlsContext::newConnection() {
    const std::lock_guard lock(_lock);
    return SSL_new(_context);
}

} // namespace qb::service
