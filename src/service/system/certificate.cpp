/*
 * Makes a self-signed P-256 certificate with its key as PEM text, and tells whether an existing
 * one is unexpired and names a host. OpenSSL objects are held by owning pointers, and failures
 * passed to check() become exceptions, so nothing leaks on the way out. The fields and extensions
 * must be set before the signature, which covers them.
 */
#include "service/system/certificate.h"

#include "service/system/crypto.h"

#include <arpa/inet.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <memory>
#include <stdexcept>

namespace qb::service {
namespace {

constexpr long DAY_SECONDS = 24 * 60 * 60;
constexpr long VALID_DAYS = 3650;

// The deleter is not called for null, so a failed allocation can be wrapped first and checked
// afterwards.
template <class T> using Owned = std::unique_ptr<T, void (*)(T*)>;

void check(bool succeeded) {
    if (!succeeded)
        throw std::runtime_error("Cannot make the service's certificate");
}

bool isAddress(const std::string& host) {
    in_addr address{};
    return inet_pton(AF_INET, host.c_str(), &address) == 1;
}

void addExtension(X509* certificate, int nid, const std::string& value) {
    X509V3_CTX context{};
    X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
    const Owned<X509_EXTENSION> extension(X509V3_EXT_conf_nid(nullptr, &context, nid, value.c_str()),
                                          X509_EXTENSION_free);
    // X509_add_ext adds a copy, so the extension made here is still ours to free.
    check(extension && X509_add_ext(certificate, extension.get(), -1));
}

// Each installation has a name of its own, so that a client can trust several at once.
void nameAsItsOwnIssuer(X509* certificate) {
    const std::string text = "Quillbrook service " + randomToken().substr(0, 8);
    // Points into the certificate, so the entry added below changes it directly, and there is
    // nothing to free.
    X509_NAME* name = X509_get_subject_name(certificate);
    check(X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(text.c_str()), -1,
                                     -1, 0));
    check(X509_set_issuer_name(certificate, name));
}

template <class Write> std::string pemText(Write write) {
    const Owned<BIO> memory(BIO_new(BIO_s_mem()), BIO_free_all);
    check(memory && write(memory.get()));
    char* data = nullptr;
    // `data` points into the memory of the BIO; the returned string copies it before the BIO is
    // freed.
    const long size = BIO_get_mem_data(memory.get(), &data);
    return {data, static_cast<std::size_t>(size)};
}

} // namespace

Certificate makeCertificate(const std::string& host) {
    const Owned<EVP_PKEY> key(EVP_EC_gen("P-256"), EVP_PKEY_free);
    const Owned<X509> owned(X509_new(), X509_free);
    X509* certificate = owned.get();
    check(key && certificate && X509_set_version(certificate, X509_VERSION_3));
    ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
    // Starts a day in the past, so that a client whose clock is up to a day slow accepts it too.
    X509_gmtime_adj(X509_getm_notBefore(certificate), -DAY_SECONDS);
    // 3650 * 86400 is 315,360,000 seconds, which fits even a long of 32 bits.
    X509_gmtime_adj(X509_getm_notAfter(certificate), VALID_DAYS * DAY_SECONDS);
    check(X509_set_pubkey(certificate, key.get()));
    nameAsItsOwnIssuer(certificate);
    addExtension(certificate, NID_basic_constraints, "critical,CA:FALSE");
    addExtension(certificate, NID_ext_key_usage, "serverAuth");
    addExtension(certificate, NID_subject_alt_name,
                 std::string("DNS:localhost,IP:127.0.0.1,") + (isAddress(host) ? "IP:" : "DNS:") + host);
    // Returns the size of the signature, or 0 on failure.
    check(X509_sign(certificate, key.get(), EVP_sha256()) > 0);

    // With no cipher given, the private key is written unencrypted, so whoever stores it must
    // restrict who can read it.
    return {pemText([&](BIO* to) { return PEM_write_bio_X509(to, certificate); }), pemText([&](BIO* to) {
                return PEM_write_bio_PrivateKey(to, key.get(), nullptr, nullptr, 0, nullptr, nullptr);
            })};
}

bool certificateCovers(const std::string& certificatePem, const std::string& host) {
    const Owned<BIO> memory(BIO_new_mem_buf(certificatePem.data(), static_cast<int>(certificatePem.size())),
                            BIO_free_all);
    const Owned<X509> certificate(PEM_read_bio_X509(memory.get(), nullptr, nullptr, nullptr), X509_free);
    // Text that is not a certificate gives null and so false. The comparison gives 0 on an error,
    // which counts as expired.
    if (!certificate || X509_cmp_current_time(X509_get0_notAfter(certificate.get())) <= 0)
        return false;
    // Both checks can return negative values for errors, so only 1 is a match.
    return isAddress(host) ? X509_check_ip_asc(certificate.get(), host.c_str(), 0) == 1
                           : X509_check_host(certificate.get(), host.data(), host.size(), 0, nullptr) == 1;
}

} // namespace qb::service
