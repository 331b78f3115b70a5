#pragma once

#include "base/value.h"

namespace qb {

struct AMFServiceStatusCode {
    AMFServiceStatusCode() = delete;

    static constexpr unsigned OK = 200;
    static constexpr unsigned INCORRECT_LOGIN = 400;
    static constexpr unsigned SESSION_EXPIRED = 401;
    static constexpr unsigned NO_STRATUS_ID = 402;
    static constexpr unsigned NO_PERMISSIONS = 403;
    static constexpr unsigned NO_COPY_PERMISSIONS = 404;
    /// For Dropbox and for Box; `grantUrl` in the answer's data is the page that grants access.
    static constexpr unsigned NO_DROPBOX_ACCESS = 15401;
    static constexpr unsigned DROPBOX_ACCESS_DISABLED = 15404;
};

/// The answer to a remote call. Records with an `itemType` have become value objects.
struct AMFResult {
    explicit AMFResult(Value answer);

    bool ok() const { return statusCode == AMFServiceStatusCode::OK; }

    /// 0 when the answer is no envelope.
    unsigned statusCode;
    std::string statusMessage;
    Value data;
    /// The answer as a whole, for the few methods that put something beside the envelope's fields, or in its place.
    Value whole;
};

} // namespace qb
