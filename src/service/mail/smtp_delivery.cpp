/*
 * Sends one mail over SMTP with libcurl and sorts the result into an outcome by which the caller
 * drops, keeps or retries the mail. `deliverBySmtp` sets up a new handle for each mail, blocks
 * until the transfer ends, and has `resultOf` judge curl's code and the relay's last reply.
 * Meanwhile libcurl calls back to `readUpload` for the text and to `askWhetherStopping` for an
 * early end. Both work through pointers to what `deliverBySmtp` holds, which has to live until the
 * transfer returns.
 */
#include "service/mail/smtp_delivery.h"

#include "base/text.h"
#include "service/mail/mail_relay.h"
#include "service/mail/message.h"

#include <curl/curl.h>

#include <cstring>
#include <memory>
#include <mutex>
#include <unistd.h>

namespace qb::service {
namespace {

constexpr long CONNECT_TIMEOUT_SECONDS = 20;
// A relay that takes less than this for a minute is taken to hang.
constexpr long LOWEST_SPEED_BYTES = 10;
constexpr long LOW_SPEED_SECONDS = 60;
constexpr long FIRST_PASSING_REFUSAL = 400;
constexpr long FIRST_LASTING_REFUSAL = 500;
constexpr long LAST_REFUSAL = 599;
/// The relay closes the connection, as it does when it is too busy or about to stop.
constexpr long RELAY_CLOSING = 421;

/// What is left to upload.
struct Upload {
    std::string_view rest;
};

// Gives out the text piece by piece: 100 bytes through a buffer of 64 go as 64 and then 36. A
// return of 0 means the end to libcurl.
std::size_t readUpload(char* buffer, std::size_t size, std::size_t count, void* upload) {
    std::string_view& rest = static_cast<Upload*>(upload)->rest;
    const std::size_t length = std::min(size * count, rest.size());
    std::memcpy(buffer, rest.data(), length);
    rest.remove_prefix(length);
    return length;
}

// Anything but 0 makes libcurl abort the transfer with CURLE_ABORTED_BY_CALLBACK, which `resultOf`
// reports as Stopped.
int askWhetherStopping(void* stopping, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return (*static_cast<const std::function<bool()>*>(stopping))() ? 1 : 0;
}

std::string relayUrl(const MailRelay& relay) {
    // Only a numeric IPv6 address has a colon. Without brackets its end would run into the port:
    // "::1" with port 25 becomes "[::1]:25".
    const bool numericV6 = relay.host.find(':') != std::string::npos;
    const std::string host = numericV6 ? concat("[", relay.host, "]") : relay.host;
    char name[256] = "localhost";
    ::gethostname(name, sizeof name - 1);
    // The path is the name that the service gives of itself in its greeting.
    return concat(relay.tls == RelayTls::Implicit ? "smtps://" : "smtp://", host, ":", relay.portOrDefault(), "/",
                  name);
}

void initialiseCurlOnce() {
    // Deliveries that start at the same time wait here until the one set-up is done.
    static std::once_flag done;
    std::call_once(done, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

void setRelay(CURL* curl, const MailRelay& relay) {
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    // libcurl copies its string options, so this temporary may go at once.
    curl_easy_setopt(curl, CURLOPT_URL, relayUrl(relay).c_str());
    // CURLUSESSL_ALL fails the transfer when the relay offers no STARTTLS, rather than going on
    // unencrypted. Implicit TLS needs no option, as "smtps" in the URL asks for it.
    if (relay.tls == RelayTls::StartTls)
        curl_easy_setopt(curl, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
    if (!relay.certificateAuthority.empty())
        curl_easy_setopt(curl, CURLOPT_CAINFO, relay.certificateAuthority.c_str());
    if (!relay.user.empty()) {
        curl_easy_setopt(curl, CURLOPT_USERNAME, relay.user.c_str());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, relay.password.c_str());
    }
    // Keeps libcurl from using signals for its timeouts, which would affect the whole process and
    // its other threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, CONNECT_TIMEOUT_SECONDS);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, LOWEST_SPEED_BYTES);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, LOW_SPEED_SECONDS);
}

// Without any reply `reply` is 0, which falls below 400 and so counts as unreachable, as does a
// connection lost after a good reply.
DeliveryResult::Outcome outcomeOf(CURLcode code, long reply) {
    // A refused sign-in is a mistake in the settings, which may be mended while the mail waits.
    if (code == CURLE_LOGIN_DENIED || reply == RELAY_CLOSING || reply < FIRST_PASSING_REFUSAL || reply > LAST_REFUSAL)
        return DeliveryResult::Unreachable;
    // What remains is 400 to 599 without 421: 450 defers the mail, 550 refuses it.
    return reply < FIRST_LASTING_REFUSAL ? DeliveryResult::Deferred : DeliveryResult::Refused;
}

DeliveryResult resultOf(CURL* curl, CURLcode code, const char* details) {
    if (code == CURLE_OK)
        return {};
    if (code == CURLE_ABORTED_BY_CALLBACK)
        return {DeliveryResult::Stopped, "the service stops"};
    long reply = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &reply);
    // libcurl's own text for this transfer says more than the general one for the code, but may be
    // empty.
    std::string reason = *details ? details : curl_easy_strerror(code);
    if (reply)
        reason += concat(" (reply ", reply, ")");
    return {outcomeOf(code, reply), reason};
}

} // namespace

DeliveryResult deliverBySmtp(const MailRelay& relay, const std::string& to, const std::string& message,
                             const std::function<bool()>& stopping) {
    initialiseCurlOnce();
    const std::unique_ptr<CURL, void (*)(CURL*)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl)
        return {DeliveryResult::Unreachable, "cannot start a transfer"};
    setRelay(curl.get(), relay);

    const std::string sender = concat("<", relay.from, ">");
    curl_easy_setopt(curl.get(), CURLOPT_MAIL_FROM, sender.c_str());
    // Unlike strings, the list is not copied by libcurl, so it is held here until the transfer is
    // over.
    const std::unique_ptr<curl_slist, void (*)(curl_slist*)> recipients(
        curl_slist_append(nullptr, concat("<", to, ">").c_str()), curl_slist_free_all);
    curl_easy_setopt(curl.get(), CURLOPT_MAIL_RCPT, recipients.get());

    // libcurl doubles a point that begins a line, and ends the data with a line of one point.
    const std::string text = withCrLf(message);
    Upload upload{text};
    curl_easy_setopt(curl.get(), CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_READFUNCTION, readUpload);
    curl_easy_setopt(curl.get(), CURLOPT_READDATA, &upload);
    // The size after the line ends were converted, since that is what `readUpload` hands out.
    curl_easy_setopt(curl.get(), CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(text.size()));

    // libcurl calls the progress function only when this is off.
    curl_easy_setopt(curl.get(), CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl.get(), CURLOPT_XFERINFOFUNCTION, askWhetherStopping);
    curl_easy_setopt(curl.get(), CURLOPT_XFERINFODATA, &stopping);

    char details[CURL_ERROR_SIZE] = "";
    curl_easy_setopt(curl.get(), CURLOPT_ERRORBUFFER, details);
    return resultOf(curl.get(), curl_easy_perform(curl.get()), details);
}

} // namespace qb::service
