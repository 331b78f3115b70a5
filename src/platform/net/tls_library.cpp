/*
 * Starts OpenSSL without its exit handler, which only the first initialisation decides.
 */
#include "platform/net/tls_library.h"

#include <openssl/crypto.h>

namespace qb {

void leaveTlsToTheSystemAtExit() {
    OPENSSL_init_crypto(OPENSSL_INIT_NO_ATEXIT, nullptr);
}

} // namespace qb
