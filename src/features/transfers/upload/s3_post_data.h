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

/// The signed fields of the bucket's form, which the service gives this session for one account and a while.
struct UploadSigning {
    /// From an answer that carries them: that of a new file item, beside its data, or of "getUploadForm".
    static UploadSigning of(const Value& fields);

    /// Whether the form's policy has lapsed by `now`, or lapses within `margin` of it (milliseconds since 1970). A
    /// form without a policy that can be read counts as lapsed.
    static bool lapses(const HttpFields& form, double now, double margin);
    /// Puts these fields in the form's place.
    void signForm(HttpFields& form) const;

    std::string accessKeyId;
    std::string policy;
    std::string signature;
};

/// The text fields of the bucket's upload form.
struct S3PostData {
    S3PostData(const StorageObjectKey& key, const UploadSigning& signing);

    HttpFields fields;
};

} // namespace qb
