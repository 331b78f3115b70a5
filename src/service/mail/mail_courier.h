// Sends the mail of one state folder through the SMTP relay, from a spool that it retries with growing waits.
#pragma once

#include "service/mail/mail_relay.h"
#include "service/mail/outbox.h"
#include "service/state_folder.h"

#include <condition_variable>
#include <mutex>
#include <thread>

namespace qb::service {

struct DeliveryResult;
struct Mail;

class MailCourier {
public:
    MailCourier(const StateFolder& folder, MailRelay relay);
    MailCourier(const MailCourier&) = delete;
    /// What waits stays in the spool for the next start.
    ~MailCourier();

    /// Begins with whatever the spool holds from before.
    void start();
    /// Returns once the mail is in the spool. Safe on any thread.
    void post(const Mail& mail);

    const MailRelay& relay() const { return _relay; }

private:
    void run(const std::stop_token& stop);
    /// Tries what is due, and returns when the next is due.
    std::int64_t deliverDue(const std::stop_token& stop);
    /// Whether the mail still waits. Once the relay could not be reached, `unreachable` says why, and the rest wait.
    bool deliver(SpooledMail& mail, std::string& unreachable, const std::stop_token& stop);
    /// Whether the mail still waits, after the relay's answer.
    bool settle(SpooledMail& mail, const DeliveryResult& result);
    /// Whether it still waits: a mail deferred for too long is given up.
    bool defer(SpooledMail& mail, const std::string& reason);
    void giveUp(const SpooledMail& mail, const std::string& reason);
    std::int64_t waitAfter(int attempts) const;

    StateFolder _folder;
    MailRelay _relay;
    Outbox _outbox;
    std::mutex _mutex;
    std::condition_variable_any _posted;
    bool _hasNew = false;
    std::jthread _thread;
};

} // namespace qb::service
