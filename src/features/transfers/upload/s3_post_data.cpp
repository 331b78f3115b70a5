/*
 * Makes the fields of the signed form that a file is posted to the bucket with. The key names the
 * stored object, the signing comes from the service's answer, and S3PostData joins the two. An
 * upload that has waited too long is found by `lapses` and given new values by `signForm`.
 */
#include "features/transfers/upload/s3_post_data.h"

#include "base/clock.h"
#include "base/digest.h"
#include "base/json.h"
#include "base/numbers.h"
#include "base/text.h"

#include <ctime>

namespace qb {

namespace {

constexpr int ACCOUNT_DIGITS = 3;
constexpr double RANDOM_RANGE = 100000;

/// The value of the form's field of that name; none when it has none.
template <typename Form> auto fieldOf(Form& form, std::string_view name) -> decltype(&form.front().second) {
    for (auto& [field, value] : form)
        if (field == name)
            return &value;
    return nullptr;
}

/// When the policy lapses, in milliseconds since 1970; 0 when it cannot be read.
double expiryOf(const std::string& policy) {
    const std::string expiration = parseJson(fromBase64(policy))["expiration"].text();
    std::tm fields{};
    // Whatever follows the seconds, such as a fraction or a Z, is not read.
    if (!strptime(expiration.c_str(), "%Y-%m-%dT%H:%M:%S", &fields))
        return 0;
    // `timegm` reads the time as UTC; `mktime` would shift it by the local zone.
    return static_cast<double>(timegm(&fields)) * 1000;
}

} // namespace

// The time and a random number go into the hash with the name, so two uploads of "a.png" get
// different objects. Account 7 gives a key of "007/" and the hash.
StorageObjectKey::StorageObjectKey(Id accountId, const std::string& fileName)
    : sourceName(md5Hex(concat(fileName, toInt64(Clock::now()), randomNumber() * RANDOM_RANGE))),
      text(zeroPadded(accountId, ACCOUNT_DIGITS) + "/" + sourceName) {}

UploadSigning UploadSigning::of(const Value& fields) {
    return {fields["uploadAccessKeyId"].text(), fields["uploadPolicy"].text(), fields["uploadSignature"].text()};
}

bool UploadSigning::lapses(const HttpFields& form, double now, double margin) {
    const std::string* policy = fieldOf(form, "policy");
    try {
        // A policy that ends at 12:10 counts as lapsed at 12:00 with a margin of 15 minutes, and
        // an unreadable date, being 0, does so too.
        return !policy || expiryOf(*policy) <= now + margin;
    } catch (const std::exception&) {
        // A policy that cannot be parsed is treated as lapsed, so that a new one is asked for.
        return true;
    }
}

void UploadSigning::signForm(HttpFields& form) const {
    for (const auto& [name, value] :
         {std::pair{"AWSAccessKeyId", accessKeyId}, std::pair{"policy", policy}, std::pair{"signature", signature}})
        if (std::string* field = fieldOf(form, name))
            *field = value;
}

S3PostData::S3PostData(const StorageObjectKey& key, const UploadSigning& signing)
    : fields{{"key", key.text},
             {"acl", "public-read"},
             {"AWSAccessKeyId", signing.accessKeyId},
             {"policy", signing.policy},
             {"signature", signing.signature}} {}

} // namespace qb
