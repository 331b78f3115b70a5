#pragma once

#include <string>

class QSslCertificate;
class QSslConfiguration;

/// The certificates by which peers know each other. Nobody vouches for one: its digest is the identity that is asked
/// for.
namespace qb {

/// TLS settings for both ends of a peer link, with a new key and its self-signed certificate.
QSslConfiguration makePeerConfiguration();

/// The SHA-256 of the certificate in hexadecimal, or empty when there is none.
std::string peerIdentityOf(const QSslCertificate& certificate);

} // namespace qb
