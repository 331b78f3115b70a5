// Receives a multipart form, streaming its part "file" to the disk.
#pragma once

#include "service/http/http_server.h"
#include "service/media/upload_policy.h"
#include "service/refusal.h"
#include "service/system/files.h"

namespace qb::service {

/// The largest file that a form's fields allow, and whether that is what its account's quota has left.
struct FileLimit {
    std::uint64_t largest = 0;
    bool byQuota = false;
};

/// Sees the fields that precede the file, and throws a Refusal before a byte of it is kept.
using FormAdmission = std::function<FileLimit(const FormFields&)>;

/// A refusal with the error code that object stores give for it, which a client can tell apart.
class FormRefusal : public Refusal {
public:
    static constexpr const char* QUOTA_EXCEEDED = "QuotaExceeded";

    FormRefusal(int status, std::string code, const std::string& message)
        : Refusal(status, message), _code(std::move(code)) {}

    const std::string& code() const { return _code; }

private:
    std::string _code;
};

/// Throws a Refusal for a form that is refused, broken off, too large or without a file.
void receiveForm(const httplib::Request& request, const httplib::ContentReader& read, const FormAdmission& admit,
                 IncomingFile& file);

} // namespace qb::service
