/*
 * Spools mail on the caller's thread and delivers it on a thread of its own. `post` writes the
 * mail to the spool and then raises `_hasNew`; `run` has `deliverDue` go through the whole spool,
 * then sleeps until the earliest due time or the next post. The spool on the disk is the only
 * queue, so `_mutex` guards just the flag. A tried mail has its file removed, rewritten with a
 * later due time or, when the service stops, left as it was.
 */
#include "service/mail/mail_courier.h"

#include "base/text.h"
#include "service/mail.h"
#include "service/mail/message.h"
#include "service/mail/smtp_delivery.h"
#include "service/system/files.h"
#include "service/system/log.h"
#include "service/system/time.h"

#include <filesystem>
#include <limits>

namespace qb::service {
namespace {

constexpr std::int64_t LONGEST_WAIT_MS = HOUR_MS;
constexpr std::int64_t NOTHING_DUE = std::numeric_limits<std::int64_t>::max();

std::string secondsText(std::int64_t ms) {
    // Rounds up, so that 1500 ms reads "2 s" and a short wait never reads "0 s".
    return concat((ms + SECOND_MS - 1) / SECOND_MS, " s");
}

} // namespace

MailCourier::MailCourier(const StateFolder& folder, MailRelay relay)
    : _folder(folder), _relay(std::move(relay)), _outbox(folder.outbox()) {}

MailCourier::~MailCourier() {
    _thread = {};
}

void MailCourier::start() {
    _thread = std::jthread([this](const std::stop_token& stop) { run(stop); });
}

void MailCourier::post(const Mail& mail) {
    if (!isEnvelopeAddress(mail.to))
        return logFailure("mail", concat("not sent to \"", mail.to, "\", which is no address that can be mailed"));
    const std::int64_t now = nowMs();
    _outbox.add(mail.to, composeMessage(mail, _relay.from, now), now);
    // The flag is raised only after the mail is in the spool, so the pass that it wakes finds the
    // file.
    const std::lock_guard lock(_mutex);
    _hasNew = true;
    _posted.notify_one();
}

void MailCourier::run(const std::stop_token& stop) {
    while (!stop.stop_requested()) {
        std::int64_t due = NOTHING_DUE;
        try {
            due = deliverDue(stop);
        } catch (const std::exception& error) {
            // Such as a full disk: the spool is read again after the first wait.
            logFailure("mail", error.what());
            due = nowMs() + _relay.retrySeconds * SECOND_MS;
        }
        // A post during the pass has already set the flag, so the wait then returns at once
        // instead of missing it.
        std::unique_lock lock(_mutex);
        const auto wake = [&] { return _hasNew; };
        if (due == NOTHING_DUE)
            _posted.wait(lock, stop, wake);
        else
            _posted.wait_for(lock, stop, std::chrono::milliseconds(std::max<std::int64_t>(due - nowMs(), 0)), wake);
        _hasNew = false;
    }
}

std::int64_t MailCourier::deliverDue(const std::stop_token& stop) {
    std::int64_t next = NOTHING_DUE;
    std::string unreachable;
    for (SpooledMail& mail : _outbox.all()) {
        if (stop.stop_requested())
            break;
        // A mail that is not yet due is not tried, but its time still counts. `deliver` runs
        // first, so `dueMs` is read after `defer` has moved it.
        if (mail.dueMs > nowMs() || deliver(mail, unreachable, stop))
            next = std::min(next, mail.dueMs);
    }
    return next;
}

bool MailCourier::deliver(SpooledMail& mail, std::string& unreachable, const std::stop_token& stop) {
    // A relay that cannot be reached now would only keep each further mail waiting as long again.
    if (!unreachable.empty())
        return defer(mail, unreachable);
    const DeliveryResult result = deliverBySmtp(_relay, mail.to, mail.message, [&] { return stop.stop_requested(); });
    if (result.outcome == DeliveryResult::Unreachable)
        unreachable = result.reason;
    return settle(mail, result);
}

bool MailCourier::settle(SpooledMail& mail, const DeliveryResult& result) {
    switch (result.outcome) {
    case DeliveryResult::Sent:
        _outbox.remove(mail);
        return false;
    case DeliveryResult::Refused:
        giveUp(mail, concat("the relay refused it: ", result.reason));
        return false;
    case DeliveryResult::Deferred:
    case DeliveryResult::Unreachable:
        return defer(mail, result.reason);
    // No attempt is counted and the file is unchanged, so the mail is still due at the next start.
    case DeliveryResult::Stopped:
        break;
    }
    return true;
}

bool MailCourier::defer(SpooledMail& mail, const std::string& reason) {
    const std::int64_t now = nowMs();
    ++mail.attempts;
    // Measured from the queueing, so time in which the service was down counts too.
    if (now - mail.queuedMs >= _relay.giveUpSeconds * SECOND_MS) {
        giveUp(mail, concat("still not sent after ", mail.attempts, " attempts: ", reason));
        return false;
    }
    const std::int64_t wait = waitAfter(mail.attempts);
    mail.dueMs = now + wait;
    // The next pass reads the spool anew: without this write the mail would be due again at once.
    _outbox.update(mail);
    logFailure("mail", concat("to ", mail.to, " waits, tried again in ", secondsText(wait), ": ", reason));
    return true;
}

// The mail is kept where mail is kept without a relay, so that whoever runs the service can still pass it on.
void MailCourier::giveUp(const SpooledMail& mail, const std::string& reason) {
    const std::string kept =
        concat(_folder.mail(), "/undelivered-", std::filesystem::path(mail.path).stem().string(), ".eml");
    // Written before the spool file is removed, so that a crash in between leaves two copies and
    // not none.
    replaceFile(kept, mail.message);
    _outbox.remove(mail);
    logFailure("mail", concat("to ", mail.to, " given up, ", reason, "; it is kept in ", kept));
}

std::int64_t MailCourier::waitAfter(int attempts) const {
    const std::int64_t first = _relay.retrySeconds * SECOND_MS;
    std::int64_t wait = first;
    // With a first wait of 60 s, attempt 6 gives 1920 s and attempt 7 gives 3840 s, cut to 3600 s.
    // A first wait longer than an hour is kept as it is.
    for (int doubled = 1; doubled < attempts && wait < LONGEST_WAIT_MS; ++doubled)
        wait *= 2;
    return std::min(wait, std::max(LONGEST_WAIT_MS, first));
}

} // namespace qb::service
