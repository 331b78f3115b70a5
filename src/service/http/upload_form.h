// Receives a multipart form, streaming its part "file" to the disk.
#pragma once

#include "service/http/http_server.h"
#include "service/system/files.h"

namespace qb::service {

using FormFields = std::map<std::string, std::string>;

struct FormRules {
    std::uint64_t largestFile;
    /// Sees the fields that precede the file, and throws a Refusal before a byte of it is kept.
    std::function<void(const FormFields&)> admit;
};

/// Throws a Refusal for a form that is refused, broken off, too large or without a file.
void receiveForm(const httplib::Request& request, const httplib::ContentReader& read, const FormRules& rules,
                 IncomingFile& file);

} // namespace qb::service
