// The upload bucket: clients post a file under a key of their own making, then attach it to a version.
#pragma once

#include "base/value.h"

namespace qb::service {

class Call;
class Database;
struct Item;
struct Site;

/// The fields that make an upload form valid; clients get them with the deployment.
struct UploadGrant {
    std::string accessKeyId;
    std::string policy;
    std::string signature;
};

inline constexpr std::uint64_t LARGEST_UPLOAD = std::uint64_t{20} << 30;

UploadGrant uploadGrant(const Site& site);

/// Where the upload with that key, "<account id>/<32 hexadecimal digits>", lies. Refuses any other key.
std::string uploadPath(const Site& site, const std::string& key);

/// Refuses the call unless the account's quota has room for that many more bytes.
void requireRoom(Database& db, Id account, std::uintmax_t size);

/// Makes the upload named `sourceName` the media of a version, ends the file item's upload state and queues the
/// conversion. Refuses a name that nothing was uploaded under, and a file that the account has no room for.
Id attachUpload(Call& call, const Item& version, const std::string& fileName, const std::string& sourceName);

} // namespace qb::service
