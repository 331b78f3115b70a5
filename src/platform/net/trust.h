#pragma once

#include <QSslConfiguration>

namespace qb {

/// How to speak TLS to a server: its certificate is always verified, against the system's authorities and the
/// deployment's certificate. For use inside platform/, on the main thread.
QSslConfiguration trustedConfiguration(const QString& host);

} // namespace qb
