#include "features/transfers/upload/s3_post_data.h"

#include "base/clock.h"
#include "base/digest.h"
#include "base/numbers.h"
#include "base/text.h"

namespace qb {

namespace {
constexpr int ACCOUNT_DIGITS = 3;
constexpr double RANDOM_RANGE = 100000;
} // namespace

StorageObjectKey::StorageObjectKey(Id accountId, const std::string& fileName)
    : sourceName(md5Hex(concat(fileName, toInt64(Clock::now()), randomNumber() * RANDOM_RANGE))),
      text(zeroPadded(accountId, ACCOUNT_DIGITS) + "/" + sourceName) {}

UploadSigning UploadSigning::of(const Value& fields) {
    return {fields["uploadAccessKeyId"].text(), fields["uploadPolicy"].text(), fields["uploadSignature"].text()};
}

S3PostData::S3PostData(const StorageObjectKey& key, const UploadSigning& signing)
    : fields{{"key", key.text},
             {"acl", "public-read"},
             {"AWSAccessKeyId", signing.accessKeyId},
             {"policy", signing.policy},
             {"signature", signing.signature}} {}

} // namespace qb
