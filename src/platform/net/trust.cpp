/*
 * Builds the TLS settings for one host, choosing the authorities by whether the deployment brings
 * a certificate and whether the host is this machine.
 */
#include "platform/net/trust.h"

#include "platform/system/deployment.h"

#include <QHostAddress>
#include <QSslCertificate>

namespace qb {
namespace {

const QList<QSslCertificate>& deploymentCertificates() {
    static std::string parsedText;
    static QList<QSslCertificate> certificates;
    // The PEM text is parsed again only when the current deployment's text has changed.
    if (const std::string& text = Deployment::current().certificate; text != parsedText) {
        parsedText = text;
        certificates = QSslCertificate::fromData(QByteArray::fromStdString(text));
    }
    return certificates;
}

bool isThisMachine(const QString& host) {
    return host == "localhost" || QHostAddress(host).isLoopback();
}

} // namespace

QSslConfiguration trustedConfiguration(const QString& host) {
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setPeerVerifyMode(QSslSocket::VerifyPeer);
    configuration.setProtocol(QSsl::TlsV1_2OrLater);
    if (deploymentCertificates().isEmpty())
        return configuration;

    // This replaces the default list, so the system's authorities have to be added back below.
    configuration.setCaCertificates(deploymentCertificates());
    // Reading every authority is slow, and no public one vouches for a loopback address.
    if (!isThisMachine(host)) {
        static const QList<QSslCertificate> authorities = QSslConfiguration::systemCaCertificates();
        configuration.addCaCertificates(authorities);
    }
    return configuration;
}

} // namespace qb
