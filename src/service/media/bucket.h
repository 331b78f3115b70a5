// The upload bucket: clients post a file under a key of their own making, then attach it to a version.
#pragma once

#include "base/value.h"
#include "service/media/upload_policy.h"

namespace qb::service {

class Call;
class Database;
struct Item;
struct Site;

/// The signed fields of an upload form, which let one session post into one account's folder for a while.
struct UploadGrant {
    std::string accessKeyId;
    std::string policy;
    std::string signature;

    /// As answers carry them: "uploadAccessKeyId", "uploadPolicy" and "uploadSignature".
    Value fields() const;
};

inline constexpr std::uint64_t LARGEST_UPLOAD = std::uint64_t{20} << 30;
/// Uploads wait in a client's queue behind the others before they begin, so a grant outlasts a long queue.
inline constexpr std::int64_t UPLOAD_GRANT_LIFETIME_MS = std::int64_t{12} * 3600 * 1000;

/// A form for the caller's session to upload into the account, as large as its quota still allows. Refuses unless
/// he may add files somewhere in that account.
UploadGrant grantUpload(Call& call, Id account);
/// That policy, signed for the session. Throws when the session is not open.
UploadGrant signUpload(Database& db, const Site& site, Id session, const UploadPolicy& policy);

/// The folder of an account's uploads, as keys begin with it.
std::string keyPrefixOf(Id account);

struct AdmittedUpload {
    /// Where the file is to be kept.
    std::string path;
    /// The largest file that its policy and the account's quota allow.
    std::uint64_t largest = 0;
    /// Whether that is what the quota has left, rather than what the policy or the bucket allow.
    bool byQuota = false;
};

/// What a posted form may store, if it is signed for an open session whose user may still add files to the account
/// of its key, and if the form meets its policy. Refuses it otherwise, before a byte of the file is kept.
AdmittedUpload admitUpload(Database& db, const Site& site, const FormFields& fields);

/// Where the upload with that key, "<account id>/<32 hexadecimal digits>", lies. Refuses any other key.
std::string uploadPath(const Site& site, const std::string& key);

/// Refuses the call unless the account's quota has room for that many more bytes.
void requireRoom(Database& db, Id account, std::uintmax_t size);

/// Makes the upload named `sourceName` the media of a version, ends the file item's upload state and queues the
/// conversion. Refuses a name that nothing was uploaded under, and a file that the account has no room for.
Id attachUpload(Call& call, const Item& version, const std::string& fileName, const std::string& sourceName);

} // namespace qb::service
