#include "service/api/backend.h"
#include "service/http/routes.h"
#include "service/http/upload_form.h"
#include "service/media/bucket.h"

namespace qb::service {
namespace {

void requireSigned(const Site& site, FormFields& fields) {
    const UploadGrant grant = uploadGrant(site);
    if (fields["AWSAccessKeyId"] != grant.accessKeyId || fields["policy"] != grant.policy ||
        !sameSecret(fields["signature"], grant.signature) || fields["acl"] != "public-read")
        throw Refusal(403, "The form is not signed for this bucket.");
}

} // namespace

void routeBucket(httplib::Server& server, Backend& backend) {
    server.Post("/bucket/?", [&site = backend.site()](const httplib::Request& request, httplib::Response& response,
                                                      const httplib::ContentReader& read) {
        std::string path;
        const auto admit = [&](FormFields fields) {
            requireSigned(site, fields);
            path = uploadPath(site, fields["key"]);
        };
        IncomingFile file(site.folder.newScratchPath());
        receiveForm(request, read, {LARGEST_UPLOAD, admit}, file);
        if (!file.keepAs(path))
            throw Refusal(409, "An upload with this key exists already.");
        answerText(request, response, 200, "OK");
    });
}

} // namespace qb::service
