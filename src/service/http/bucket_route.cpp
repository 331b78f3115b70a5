/*
 * Takes uploads posted as a form to /bucket and answers in the manner of an object store. While
 * the form is received, admit checks its fields in a transaction and settles the size limit and
 * the target path; the file gathers under a scratch path and is moved to its target only once
 * receiveForm has returned.
 */
#include "base/rich_text.h"
#include "base/text.h"
#include "service/api/backend.h"
#include "service/http/routes.h"
#include "service/http/upload_form.h"
#include "service/media/bucket.h"

namespace qb::service {
namespace {

/// As object stores answer: an XML document with a code that says what went wrong, and a message for people.
void answerError(const httplib::Request& request, httplib::Response& response, int status, const std::string& code,
                 const std::string& message) {
    const std::string document = concat("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Error><Code>", code,
                                        "</Code><Message>", escaped(message).markup(), "</Message></Error>");
    // answerText comes first, since set_content then replaces the body's type with XML.
    answerText(request, response, status, document);
    response.set_content(document, "application/xml");
}

// Statuses without a case of their own share the last code, so the 409 for a key already in use is
// reported as InvalidArgument.
std::string codeFor(int status) {
    return status == 403 ? "AccessDenied" : status == 413 ? "EntityTooLarge" : "InvalidArgument";
}

} // namespace

void routeBucket(HttpRoutes& server, Backend& backend) {
    server.Post("/bucket/?", [&backend](const httplib::Request& request, httplib::Response& response,
                                        const httplib::ContentReader& read) {
        // Filled by admit during receiveForm, so its path may be read only after that call.
        AdmittedUpload admitted;
        const auto admit = [&](const FormFields& fields) {
            backend.transact([&](Call& call) { admitted = admitUpload(call.db, call.site, fields); });
            return FileLimit{admitted.largest, admitted.byQuota};
        };
        try {
            IncomingFile file(backend.site().folder.newScratchPath());
            receiveForm(request, read, admit, file);
            if (!file.keepAs(admitted.path))
                throw Refusal(409, "An upload with this key exists already.");
        } catch (const FormRefusal& refusal) {
            // A FormRefusal brings its own code, while a plain Refusal has one derived from its
            // status.
            return answerError(request, response, refusal.status(), refusal.code(), refusal.what());
        } catch (const Refusal& refusal) {
            return answerError(request, response, refusal.status(), codeFor(refusal.status()), refusal.what());
        }
        answerText(request, response, 200, "OK");
    });
}

} // namespace qb::service
