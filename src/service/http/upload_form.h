// Receives a multipart form, streaming its part "file" to the disk.
#pragma once

#include "service/http/http_server.h"
#include "service/media/upload_policy.h"
#include "service/system/files.h"

namespace qb::service {

struct FormRules {
    std::uint64_t largestFile;
    /// Sees the fields that precede the file, and throws a Refusal before a byte of it is kept. Returns the largest
    /// file that these fields allow, up to `largestFile`.
    std::function<std::uint64_t(const FormFields&)> admit;
};

/// Throws a Refusal for a form that is refused, broken off, too large or without a file.
void receiveForm(const httplib::Request& request, const httplib::ContentReader& read, const FormRules& rules,
                 IncomingFile& file);

} // namespace qb::service
