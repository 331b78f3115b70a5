/*
 * Writes the policy of an upload form as Base64 of JSON, and holds a posted form to such a policy.
 * Admission decodes the policy field, checks the expiry, then passes the conditions one by one to
 * an object that compares them with the form's fields and remembers which fields they name. That
 * memory lets a last step refuse fields that no condition covers, so it must follow all the
 * conditions. The signature is not examined here.
 */
#include "service/media/upload_policy.h"

#include "base/digest.h"
#include "base/json.h"
#include "base/text.h"
#include "base/value.h"
#include "service/refusal.h"
#include "service/system/time.h"

#include <ctime>
#include <set>

namespace qb::service {
namespace {

constexpr const char* EXPIRATION_FORMAT = "%Y-%m-%dT%H:%M:%S";

/// Fields that carry the form's signing, or that a sender marks as his own; no condition names them.
bool isExempt(const std::string& field) {
    static const std::set<std::string> SIGNING{"policy", "signature", "AWSAccessKeyId", "file"};
    return SIGNING.contains(field) || field.starts_with("x-ignore-");
}

Refusal violated(const std::string& reason) {
    return Refusal(403, "Invalid according to Policy: " + reason);
}

std::int64_t expirationOf(const Value& policy) {
    const std::string text = policy["expiration"].text();
    std::tm fields{};
    const char* end = strptime(text.c_str(), EXPIRATION_FORMAT, &fields);
    // strptime stops behind the seconds, so "2030-01-01T00:00:00.000Z" leaves ".000Z". What
    // follows the dot or the Z is not read, and a fraction of a second is dropped.
    if (!end || (*end != '.' && *end != 'Z'))
        throw violated("Policy has no valid expiration.");
    // timegm takes the fields as UTC, whatever the machine's time zone.
    return static_cast<std::int64_t>(timegm(&fields)) * SECOND_MS;
}

/// Checks one condition, and notes the fields that it names.
class Conditions {
public:
    explicit Conditions(const FormFields& fields) : _fields(fields) {}

    void check(const Value& condition) {
        // Equality is taken in this form alone, as in {"acl": "public-read"}; a list that begins
        // with "eq" is refused below.
        if (condition.isRecord() && condition.fields().size() == 1)
            return checkEqual(condition.fields().front().first, condition.fields().front().second.text());
        if (!condition.isList() || condition.size() != 3)
            throw violated("Policy has a condition that cannot be read.");
        const std::string operation = condition[std::size_t{0}].text();
        // Comes before the look at the name, because a range has a number there and no "$field".
        if (operation == "content-length-range")
            return checkRange(condition[1], condition[2]);
        const std::string name = condition[1].text();
        if (!name.starts_with('$'))
            throw violated("Policy has a condition that cannot be read.");
        if (operation == "starts-with")
            return checkPrefix(name.substr(1), condition[2].text());
        throw violated("Policy has a condition that cannot be read.");
    }

    /// Every field of the form must be named by a condition.
    void checkAllNamed() const {
        for (const auto& [field, value] : _fields)
            if (!isExempt(field) && !_named.contains(field))
                throw violated(concat("Extra input fields: ", field));
    }

    std::uint64_t largest() const { return _largest; }

private:
    void checkEqual(const std::string& field, const std::string& expected) {
        // The bucket is the address, not a field of the form.
        if (field == "bucket") {
            // This condition does not note the name, so it covers no form field called "bucket".
            if (expected != UploadPolicy::BUCKET)
                throw violated("Policy names another bucket.");
            return;
        }
        _named.insert(field);
        // A missing field counts as empty, so it meets a condition that expects an empty text.
        if (valueOf(field) != expected)
            throw violated(concat("Policy Condition failed: [\"eq\", \"$", field, "\", \"", expected, "\"]"));
    }

    void checkPrefix(const std::string& field, const std::string& prefix) {
        _named.insert(field);
        if (!valueOf(field).starts_with(prefix))
            throw violated(concat("Policy Condition failed: [\"starts-with\", \"$", field, "\", \"", prefix, "\"]"));
    }

    // The service's ranges begin at nothing.
    void checkRange(const Value& smallest, const Value& largest) {
        // A negative bound must be refused before the cast below, since casting -1.0 to an
        // unsigned type is undefined.
        if (!smallest.isNumber() || smallest.toNumber() != 0 || !largest.isNumber() || largest.toNumber() < 0)
            throw violated("Policy has a content-length-range that cannot be read.");
        _largest = static_cast<std::uint64_t>(largest.toNumber());
    }

    std::string valueOf(const std::string& field) const {
        const auto found = _fields.find(field);
        return found == _fields.end() ? std::string() : found->second;
    }

    const FormFields& _fields;
    std::set<std::string> _named;
    // Stays 0 when the policy has no range; of several ranges the last one counts.
    std::uint64_t _largest = 0;
};

} // namespace

std::string UploadPolicy::encoded() const {
    const Value document = Value::record(
        {{"expiration", utcText(_expiresMs, "%Y-%m-%dT%H:%M:%S.000Z")},
         {"conditions", Value::list({Value::record({{"bucket", BUCKET}}), Value::record({{"acl", ACL}}),
                                     Value::list({"starts-with", "$key", _keyPrefix}),
                                     Value::list({"content-length-range", 0.0, static_cast<double>(_largest)})})}});
    return toBase64(toJson(document));
}

std::uint64_t UploadPolicy::admit(const FormFields& fields, std::int64_t nowMs) {
    const auto policyField = fields.find("policy");
    // A form without a policy gives an empty value, which is no record and so is refused next.
    const Value policy = policyField == fields.end() ? Value() : parseJson(fromBase64(policyField->second));
    if (!policy.isRecord() || !policy["conditions"].isList())
        throw violated("Policy cannot be read.");
    // A policy that expires at this very millisecond is already refused.
    if (expirationOf(policy) <= nowMs)
        throw violated("Policy expired.");
    Conditions conditions(fields);
    for (const Value& condition : policy["conditions"].items())
        conditions.check(condition);
    conditions.checkAllNamed();
    return conditions.largest();
}

} // namespace qb::service
