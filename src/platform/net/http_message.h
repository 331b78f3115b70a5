#pragma once

#include "platform/system/local_file.h"

#include <utility>

/// What goes into an HTTP transfer, and what comes out of it.
namespace qb {

using HttpFields = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
    std::string method = "GET";
    std::string url;
    HttpFields headers;
    std::string body;
};

/// A form of text fields followed by one file.
struct MultipartForm {
    HttpFields fields;
    LocalFile file;
    std::string fileField = "file";
    /// Headers of the request beside those of the form, such as a cookie.
    HttpFields headers;
};

struct HttpResponse {
    /// 0 when no answer came.
    int status = 0;
    HttpFields headers;
    /// Empty for a download that went into its file.
    std::string body;
    /// Why the transfer failed, a failure status included. It never quotes the address, which may hold a token.
    std::string error;

    bool ok() const { return error.empty(); }
    /// Case does not count. Empty when there is none.
    std::string header(std::string_view name) const;
};

struct TransferProgress {
    std::int64_t bytesLoaded = 0;
    /// 0 while unknown.
    std::int64_t bytesTotal = 0;

    double fraction() const {
        return bytesTotal > 0 ? static_cast<double>(bytesLoaded) / static_cast<double>(bytesTotal) : 0;
    }
    bool operator==(const TransferProgress&) const = default;
};

/// "name=value&name=value", escaped: a query, or the body of a posted form.
std::string formEncoded(const HttpFields& fields);

} // namespace qb
