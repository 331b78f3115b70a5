/*
 * Makes a new key and self-signed certificate at each call, and turns a certificate into the text
 * by which a peer is known. OpenSSL builds the objects and Qt receives them as DER bytes. As the
 * identity is a digest of the certificate, a new configuration also means a new identity.
 */
#include "platform/net/peer_certificate.h"

#include <QSslConfiguration>
#include <QSslKey>
#include <openssl/x509.h>

namespace qb {

namespace {

// 31,536,000 seconds, which still fits a `long` of 32 bits.
constexpr long VALID_SECONDS = 365L * 24 * 60 * 60;

using Key = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using Certificate = std::unique_ptr<X509, decltype(&X509_free)>;

// The first call, without a buffer, returns the length; the second writes. The encoder moves the
// pointer it is given past the output, hence the separate `cursor`.
template <class T> QByteArray toDer(const T* object, int (*encode)(const T*, unsigned char**)) {
    QByteArray der(encode(object, nullptr), 0);
    auto* cursor = reinterpret_cast<unsigned char*>(der.data());
    encode(object, &cursor);
    return der;
}

// Signing comes last because the signature covers the names, dates and public key set before it.
// The chain stops at the first step that fails.
bool selfSign(X509* certificate, EVP_PKEY* key) {
    X509_NAME* name = X509_get_subject_name(certificate);
    const auto* commonName = reinterpret_cast<const unsigned char*>("Quillbrook peer");
    return X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, commonName, -1, -1, 0) &&
           X509_set_issuer_name(certificate, name) && ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1) &&
           X509_gmtime_adj(X509_getm_notBefore(certificate), 0) &&
           X509_gmtime_adj(X509_getm_notAfter(certificate), VALID_SECONDS) && X509_set_pubkey(certificate, key) &&
           X509_sign(certificate, key, EVP_sha256());
}

} // namespace

QSslConfiguration makePeerConfiguration() {
    const Key key(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"), EVP_PKEY_free);
    const Certificate certificate(X509_new(), X509_free);
    if (!key || !certificate || !selfSign(certificate.get(), key.get()))
        throw std::runtime_error("Cannot make a peer certificate.");

    QSslConfiguration configuration;
    configuration.setProtocol(QSsl::TlsV1_3OrLater);
    // The handshake still proves that the other end holds the key; `RtmpLink` then checks the identity.
    configuration.setPeerVerifyMode(QSslSocket::QueryPeer);
    configuration.setCaCertificates({});
    configuration.setLocalCertificate(QSslCertificate(toDer(certificate.get(), i2d_X509), QSsl::Der));
    // `QSsl::Ec` has to agree with the kind of key generated above.
    configuration.setPrivateKey(QSslKey(toDer(key.get(), i2d_PrivateKey), QSsl::Ec, QSsl::Der));
    return configuration;
}

// The 32 bytes of the digest become 64 lower-case digits. `PeerNode::dial` compares identities as
// text, so this form must be the same at both ends.
std::string peerIdentityOf(const QSslCertificate& certificate) {
    return certificate.isNull() ? "" : certificate.digest(QCryptographicHash::Sha256).toHex().toStdString();
}

} // namespace qb
