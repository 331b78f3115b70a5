/*
 * Hands a mail to the site's courier if there is one, and otherwise writes it to a file of its
 * own.
 */
#include "service/mail.h"

#include "service/mail/mail_courier.h"
#include "service/mail/message.h"
#include "service/site.h"
#include "service/system/crypto.h"
#include "service/system/files.h"
#include "service/system/time.h"

namespace qb::service {
namespace {

constexpr const char* LOCAL_SENDER = "quillbrook@localhost";

} // namespace

void sendMail(const Site& site, const Mail& mail) {
    if (site.courier)
        return site.courier->post(mail);
    const std::int64_t now = nowMs();
    // The random part keeps mails of the same second from replacing each other.
    const std::string name = utcText(now, "%Y%m%d-%H%M%S-") + randomToken().substr(0, 6) + ".eml";
    replaceFile(site.folder.mail() + "/" + name, composeMessage(mail, LOCAL_SENDER, now));
}

} // namespace qb::service
