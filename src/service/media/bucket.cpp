#include "service/media/bucket.h"

#include "base/digest.h"
#include "base/text.h"
#include "service/api/call.h"
#include "service/media/conversion_queue.h"
#include "service/store/tasks.h"

#include <filesystem>

namespace qb::service {
namespace {

constexpr std::size_t ACCESS_KEY_LENGTH = 20;
constexpr std::size_t NAME_LENGTH = 32;
constexpr std::size_t LONGEST_ID = 10;

bool consistsOf(const std::string& text, const char* characters) {
    return !text.empty() && text.find_first_not_of(characters) == std::string::npos;
}

} // namespace

void requireRoom(Database& db, Id account, std::uintmax_t size) {
    const std::int64_t quota = db.row("SELECT quota FROM accounts WHERE id = ?", account)->integer("quota");
    if (quota > 0 && usedSpace(db, account) + static_cast<std::int64_t>(size) > quota)
        throw Refusal::invalid("The account does not have enough free space for this file.");
}

UploadGrant uploadGrant(const Site& site) {
    const std::string policy =
        toBase64(concat(R"({"conditions":[{"bucket":"bucket"},{"acl":"public-read"},["starts-with","$key",""],)",
                        R"(["content-length-range",0,)", LARGEST_UPLOAD, "]]}"));
    return {toUpperCase(sha256Hex("access key:" + site.bucketKey).substr(0, ACCESS_KEY_LENGTH)), policy,
            toBase64(hmacSha1(site.bucketKey, policy))};
}

std::string uploadPath(const Site& site, const std::string& key) {
    const std::vector<std::string> pieces = split(key, "/");
    if (pieces.size() != 2 || !consistsOf(pieces[0], "0123456789") || pieces[0].size() > LONGEST_ID ||
        !consistsOf(pieces[1], "0123456789abcdefABCDEF") || pieces[1].size() != NAME_LENGTH)
        throw Refusal::invalid("This is not the name of an upload.");
    return concat(site.folder.bucket(), "/", toInt64(parseInt(pieces[0])), "-", toLowerCase(pieces[1]));
}

Id attachUpload(Call& call, const Item& version, const std::string& fileName, const std::string& sourceName) {
    const std::string path = uploadPath(call.site, concat(version.account, "/", sourceName));
    if (!std::filesystem::exists(path))
        throw Refusal::invalid("The uploaded file did not arrive. Please upload it again.");
    requireRoom(call.db, version.account, std::filesystem::file_size(path));

    const Id media = attachMedia(call.db, call.site.folder, version.id, call.user(), fileName, path);
    setUploadStatus(call.db, version.task, UploadStatus::None);
    queueConversion(call, media);
    call.afterCommit([path] { std::remove(path.c_str()); });
    return media;
}

} // namespace qb::service
