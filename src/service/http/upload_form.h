// Receives a multipart form, streaming its part "file" to the disk.
#pragma once

#include "service/http/http_server.h"
#include "service/media/upload_policy.h"
#include "service/system/files.h"

namespace qb::service {

/// Sees the fields that precede the file, and throws a Refusal before a byte of it is kept. Returns the largest file
/// that these fields allow.
using FormAdmission = std::function<std::uint64_t(const FormFields&)>;

/// Throws a Refusal for a form that is refused, broken off, too large or without a file.
void receiveForm(const httplib::Request& request, const httplib::ContentReader& read, const FormAdmission& admit,
                 IncomingFile& file);

} // namespace qb::service
