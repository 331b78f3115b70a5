/*
 * Signs upload forms for a session and checks them when they come back, with a key derived afresh
 * from the site's key and the session's row, so no grant is stored here. `signUpload` gives the
 * access key, the policy and its signature; `admitUpload` goes back from access key to session to
 * signature before it says where the file may lie and how large it may be. The file then waits in
 * the bucket folder until `attachUpload` makes it a version's media.
 */
#include "service/media/bucket.h"

#include "base/digest.h"
#include "base/numbers.h"
#include "base/text.h"
#include "service/api/call.h"
#include "service/media/contents.h"
#include "service/media/conversion_queue.h"
#include "service/store/tasks.h"
#include "service/system/time.h"

#include <filesystem>
#include <limits>
#include <optional>

namespace qb::service {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view ACCESS_KEY_MARK = "QB";
constexpr int ACCESS_KEY_DIGITS = 18;
constexpr int ACCOUNT_DIGITS = 3;
constexpr std::size_t NAME_LENGTH = 32;
constexpr std::size_t LONGEST_ID = 10;

bool consistsOf(const std::string& text, const char* characters) {
    return !text.empty() && text.find_first_not_of(characters) == std::string::npos;
}

Refusal notSigned() {
    return Refusal(403, "The form is not signed for this bucket.");
}

std::string accessKeyOf(Id session) {
    return concat(ACCESS_KEY_MARK, zeroPadded(session, ACCESS_KEY_DIGITS));
}

Id sessionOfAccessKey(const std::string& accessKey) {
    if (!accessKey.starts_with(ACCESS_KEY_MARK))
        throw notSigned();
    const std::string digits = accessKey.substr(ACCESS_KEY_MARK.size());
    if (digits.size() != ACCESS_KEY_DIGITS || !consistsOf(digits, "0123456789"))
        throw notSigned();
    // Eighteen digits come to at most 999999999999999999, which 64 bits hold, so the number is
    // compared at full width before it is narrowed to an `Id`.
    const std::int64_t session = toInt64(parseInt(digits));
    if (session > std::numeric_limits<Id>::max())
        throw notSigned();
    return static_cast<Id>(session);
}

/// Each session signs with a key of its own, which ends with it: a form outlives no sign-out.
std::string signingKeyOf(const Site& site, const Row& session) {
    return hmacSha256Hex(site.bucketKey, concat("upload ", session.id(), " ", session.text("cookie_digest")));
}

std::string signatureOf(const std::string& key, const std::string& policy) {
    return toBase64(hmacSha1(key, policy));
}

Id accountOfKey(const std::string& key) {
    return static_cast<Id>(toInt64(parseInt(split(key, "/").front())));
}

/// What uploads not yet attached hold of the account's quota: a file waits in the bucket until it is attached.
std::uint64_t waitingUploadBytes(const Site& site, Id account) {
    // The dash ends the number: without it, account 1 would also count the files of account 12.
    const std::string prefix = concat(account, "-");
    std::uint64_t total = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(site.folder.bucket())) {
        if (!entry.path().filename().string().starts_with(prefix))
            continue;
        // An upload may be attached and removed between the listing and this call; it then counts
        // nothing instead of ending the sum with an exception.
        std::error_code goneMeanwhile;
        const std::uintmax_t size = entry.file_size(goneMeanwhile);
        if (!goneMeanwhile)
            total += size;
    }
    return total;
}

/// What the account's quota has left; none for an account without a limit.
std::optional<std::int64_t> freeSpaceOf(Database& db, Id account) {
    const std::int64_t quota = db.row("SELECT quota FROM accounts WHERE id = ?", account)->integer("quota");
    if (quota <= 0)
        return std::nullopt;
    return quota - usedSpace(db, account);
}

/// The most that one more upload may hold of the account's quota.
std::uint64_t roomFor(Database& db, const Site& site, Id account) {
    const std::optional<std::int64_t> free = freeSpaceOf(db, account);
    if (!free)
        return LARGEST_UPLOAD;
    const std::int64_t left = *free - static_cast<std::int64_t>(waitingUploadBytes(site, account));
    // An overdrawn account must give 0 before the cast, since a negative number made unsigned
    // would be huge and yield the full `LARGEST_UPLOAD`. With a quota of 100, 70 used and 40
    // waiting, `left` is -10 and the room 0.
    return std::min<std::uint64_t>(LARGEST_UPLOAD, static_cast<std::uint64_t>(std::max<std::int64_t>(0, left)));
}

void requireUploader(Database& db, Id user, Id account) {
    if (!Access(db).managesFilesIn(user, account))
        throw Refusal::forbidden();
}

} // namespace

Value UploadGrant::fields() const {
    return Value::record(
        {{"uploadAccessKeyId", accessKeyId}, {"uploadPolicy", policy}, {"uploadSignature", signature}});
}

std::string keyPrefixOf(Id account) {
    return zeroPadded(account, ACCOUNT_DIGITS) + "/";
}

UploadGrant grantUpload(Call& call, Id account) {
    requireUploader(call.db, call.user(), account);
    const UploadPolicy policy(nowMs() + UPLOAD_GRANT_LIFETIME_MS, keyPrefixOf(account),
                              roomFor(call.db, call.site, account));
    return signUpload(call.db, call.site, call.session.id, policy);
}

UploadGrant signUpload(Database& db, const Site& site, Id session, const UploadPolicy& policy) {
    const std::optional<Row> row = signedInSession(db, session);
    if (!row)
        throw Refusal::sessionExpired();
    const std::string encoded = policy.encoded();
    return {accessKeyOf(session), encoded, signatureOf(signingKeyOf(site, *row), encoded)};
}

AdmittedUpload admitUpload(Database& db, const Site& site, const FormFields& fields) {
    const auto field = [&](const char* name) {
        const auto found = fields.find(name);
        return found == fields.end() ? std::string() : found->second;
    };
    const std::optional<Row> session = signedInSession(db, sessionOfAccessKey(field("AWSAccessKeyId")));
    if (!session || !sameSecret(field("signature"), signatureOf(signingKeyOf(site, *session), field("policy"))))
        throw notSigned();
    const std::string path = uploadPath(site, field("key"));
    const std::uint64_t largest = UploadPolicy::admit(fields, nowMs());
    const Id account = accountOfKey(field("key"));
    // The right to add files is asked again, since it may have been lost after the form was
    // signed.
    requireUploader(db, session->id("user_id"), account);
    const std::uint64_t room = roomFor(db, site, account);
    // If the policy allows 5 GiB and the quota has 3 left, the result is 3 and `byQuota` is true.
    // Equal limits count as the quota's, but a room of `LARGEST_UPLOAD` is the bucket's own limit.
    return {path, std::min(largest, room), room <= largest && room < LARGEST_UPLOAD};
}

// Leaves out the uploads that still wait in the bucket: the one that `attachUpload` measures is
// among them and would count twice.
void requireRoom(Database& db, Id account, std::uintmax_t size) {
    const std::optional<std::int64_t> free = freeSpaceOf(db, account);
    if (free && static_cast<std::int64_t>(size) > *free)
        throw Refusal::invalid("The account does not have enough free space for this file.");
}

std::string uploadPath(const Site& site, const std::string& key) {
    const std::vector<std::string> pieces = split(key, "/");
    if (pieces.size() != 2 || !consistsOf(pieces[0], "0123456789") || pieces[0].size() > LONGEST_ID ||
        !consistsOf(pieces[1], "0123456789abcdefABCDEF") || pieces[1].size() != NAME_LENGTH)
        throw Refusal::invalid("This is not the name of an upload.");
    // Keys that differ only in leading zeros or letter case lead to one file, whose name begins
    // with the plain account number that `waitingUploadBytes` looks for.
    return concat(site.folder.bucket(), "/", toInt64(parseInt(pieces[0])), "-", toLowerCase(pieces[1]));
}

Id attachUpload(Call& call, const Item& version, const std::string& fileName, const std::string& sourceName) {
    // The account comes from the version, so a caller can name only uploads posted to that
    // account.
    const std::string path = uploadPath(call.site, concat(version.account, "/", sourceName));
    if (!std::filesystem::exists(path))
        throw Refusal::invalid("The uploaded file did not arrive. Please upload it again.");
    requireRoom(call.db, version.account, std::filesystem::file_size(path));

    const Id media = attachMedia(call.db, call.site.folder, version.id, call.user(), fileName, path);
    // Comes before `queueConversion`, whose push to the users reads whether an upload is pending.
    setUploadStatus(call.db, version.task, UploadStatus::None);
    queueConversion(call, media);
    // Only a commit removes the upload, so a call that fails later leaves it to be attached again.
    // The media folder has its own link or copy by then.
    call.afterCommit([path] { std::remove(path.c_str()); });
    return media;
}

} // namespace qb::service
