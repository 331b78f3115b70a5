#include "service/mail/outbox.h"

#include "base/json.h"
#include "base/numbers.h"
#include "base/text.h"
#include "service/system/crypto.h"
#include "service/system/files.h"
#include "service/system/log.h"
#include "service/system/time.h"

#include <algorithm>
#include <filesystem>

namespace qb::service {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view SPOOL_EXTENSION = ".json";
/// A file of the spool that holds no mail is set aside under this extension, once.
constexpr std::string_view SET_ASIDE_EXTENSION = ".bad";

std::string textOf(const SpooledMail& mail) {
    return toJson(Value::record({{"to", mail.to},
                                 {"message", mail.message},
                                 {"queued", static_cast<double>(mail.queuedMs)},
                                 {"attempts", mail.attempts},
                                 {"due", static_cast<double>(mail.dueMs)}}));
}

std::optional<SpooledMail> read(const fs::path& path) {
    const Value fields = parseJson(readFile(path));
    if (!fields.isRecord() || fields["to"].text().empty())
        return std::nullopt;
    return SpooledMail{path,
                       fields["to"].text(),
                       fields["message"].text(),
                       fields["queued"].toInt64(),
                       fields["attempts"].toInt(),
                       fields["due"].toInt64()};
}

} // namespace

void Outbox::add(const std::string& to, const std::string& message, std::int64_t nowMs) const {
    // Names sort in the order of queueing.
    const std::string path = _folder + "/" + utcText(nowMs, "%Y%m%d-%H%M%S-") + concat(nowMs % SECOND_MS, "-") +
                             randomToken().substr(0, 8) + std::string(SPOOL_EXTENSION);
    replaceFile(path, textOf({path, to, message, nowMs, 0, nowMs}));
    // The file's new name is in its folder.
    flushToDisk(_folder);
}

std::vector<SpooledMail> Outbox::all() const {
    std::vector<fs::path> paths;
    for (const fs::directory_entry& entry : fs::directory_iterator(_folder))
        if (entry.path().extension() == SPOOL_EXTENSION)
            paths.push_back(entry.path());
    std::ranges::sort(paths);
    std::vector<SpooledMail> mails;
    for (const fs::path& path : paths) {
        if (std::optional<SpooledMail> mail = read(path)) {
            mails.push_back(std::move(*mail));
            continue;
        }
        // Such as one cut short by a full disk or changed by hand, which would otherwise be read again at every turn.
        const std::string aside = path.string() + std::string(SET_ASIDE_EXTENSION);
        fs::rename(path, aside);
        logFailure("mail",
                   concat("the spool file ", path.string(), " holds no mail that can be sent; it is kept as ", aside));
    }
    return mails;
}

void Outbox::update(const SpooledMail& mail) const {
    replaceFile(mail.path, textOf(mail));
}

void Outbox::remove(const SpooledMail& mail) const {
    std::error_code goneAlready;
    fs::remove(mail.path, goneAlready);
}

} // namespace qb::service
