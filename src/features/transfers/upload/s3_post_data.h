#pragma once

#include "base/value.h"
#include "platform/net/http_message.h"

namespace qb {

/// Where an upload lies in the bucket: its account's folder, and a name that no other upload has.
struct StorageObjectKey {
    StorageObjectKey(Id accountId, const std::string& fileName);

    std::string sourceName;
    std::string text;
};

/// The text fields of the bucket's upload form.
struct S3PostData {
    explicit S3PostData(const StorageObjectKey& key);

    HttpFields fields;
};

} // namespace qb
