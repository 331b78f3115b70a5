#include "service/mail.h"

#include "service/state_folder.h"
#include "service/system/crypto.h"
#include "service/system/files.h"
#include "service/system/time.h"

#include <algorithm>

namespace qb::service {
namespace {

std::string header(const std::string& name, std::string value) {
    std::ranges::replace_if(
        value, [](char c) { return c == '\r' || c == '\n'; }, ' ');
    return name + ": " + value + "\n";
}

} // namespace

void sendMail(const StateFolder& folder, const Mail& mail) {
    const std::int64_t now = nowMs();
    const std::string name = utcText(now, "%Y%m%d-%H%M%S-") + randomToken().substr(0, 6) + ".eml";
    replaceFile(folder.mail() + "/" + name, header("From", "Quillbrook <quillbrook@localhost>") +
                                                header("To", mail.to) + header("Subject", mail.subject) +
                                                header("Date", utcText(now, "%a, %d %b %Y %H:%M:%S +0000")) +
                                                header("Content-Type", "text/plain; charset=utf-8") + "\n" + mail.body);
}

} // namespace qb::service
