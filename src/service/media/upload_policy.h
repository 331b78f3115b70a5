// The policy of an upload form: until when, under which keys and how large a file one may post. The service signs
// it; the bucket holds the form to each of its conditions, as object stores do.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace qb::service {

using FormFields = std::map<std::string, std::string>;

class UploadPolicy {
public:
    /// The name that a policy's "bucket" condition must give.
    static constexpr const char* BUCKET = "bucket";
    static constexpr const char* ACL = "public-read";

    UploadPolicy(std::int64_t expiresMs, std::string keyPrefix, std::uint64_t largest)
        : _expiresMs(expiresMs), _keyPrefix(std::move(keyPrefix)), _largest(largest) {}

    /// The Base64 of its JSON document, which the form carries and the signature covers.
    std::string encoded() const;

    /// The largest file that the form's policy allows, if it has not expired by `nowMs` and the form meets every
    /// condition of it, and has no field that it does not name. Refuses the form otherwise (403).
    static std::uint64_t admit(const FormFields& fields, std::int64_t nowMs);

private:
    std::int64_t _expiresMs;
    std::string _keyPrefix;
    std::uint64_t _largest;
};

} // namespace qb::service
