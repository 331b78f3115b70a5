#include "features/transfers/upload/s3_post_data.h"

#include "base/clock.h"
#include "base/digest.h"
#include "base/numbers.h"
#include "base/text.h"
#include "platform/system/deployment.h"

namespace qb {

namespace {
constexpr int ACCOUNT_DIGITS = 3;
constexpr double RANDOM_RANGE = 100000;
} // namespace

StorageObjectKey::StorageObjectKey(Id accountId, const std::string& fileName)
    : sourceName(md5Hex(concat(fileName, toInt64(Clock::now()), randomNumber() * RANDOM_RANGE))),
      text(zeroPadded(accountId, ACCOUNT_DIGITS) + "/" + sourceName) {}

S3PostData::S3PostData(const StorageObjectKey& key)
    : fields{{"key", key.text},
             {"acl", "public-read"},
             {"AWSAccessKeyId", Deployment::current().uploadAccessKeyId},
             {"policy", Deployment::current().uploadPolicy},
             {"signature", Deployment::current().uploadSignature}} {}

} // namespace qb
