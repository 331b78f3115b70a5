#include "base/event_loop.h"
#include "base/text.h"
#include "service/system/certificate.h"
#include "support/environment.h"
#include "support/raw_connection.h"
#include "support/service_process.h"

#include <gtest/gtest.h>

#include <csignal>

namespace qb::test {
namespace {

using namespace std::chrono_literals;

/// Waits, within a bound, until new connections are shown that certificate.
bool presents(int port, const std::string& certificate) {
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (std::chrono::steady_clock::now() < deadline)
        if (RawConnection(port, RawConnection::Tls::Version13).certificate() == certificate)
            return true;
    return false;
}

// A certificate that an authority signed is named by options; the deployment then names none, so that clients check
// it against the system's authorities. SIGHUP reads it again, and a file that holds no certificate changes nothing.
TEST(ServiceCertificate, TakesItsCertificateFromFilesAndReadsThemAgainOnHangUp) {
    TemporaryFolder folder;
    const std::string certificatePath = folder / "chain.pem";
    const std::string keyPath = folder / "key.pem";
    const service::Certificate first = service::makeCertificate("127.0.0.1");
    writeFile(certificatePath, first.certificatePem);
    writeFile(keyPath, first.privateKeyPem);
    ServiceProcess service({"--certificate", certificatePath, "--private-key", keyPath});
    const int port = service.port("domain");
    EXPECT_TRUE(service.deployment()["certificate"].isUndefined());
    EXPECT_TRUE(presents(port, first.certificatePem));

    const service::Certificate second = service::makeCertificate("127.0.0.1");
    writeFile(certificatePath, second.certificatePem);
    writeFile(keyPath, second.privateKeyPem);
    ::kill(service.processId(), SIGHUP);
    EXPECT_TRUE(presents(port, second.certificatePem));

    writeFile(certificatePath, "not a certificate");
    ::kill(service.processId(), SIGHUP);
    EXPECT_TRUE(EventLoop::runUntil([&] { return containsText(service.errors(), "reloading the certificate"); }));
    EXPECT_TRUE(presents(port, second.certificatePem));
}

} // namespace
} // namespace qb::test
