#include "service/api/backend.h"
#include "service/http/routes.h"
#include "service/http/upload_form.h"
#include "service/media/bucket.h"

namespace qb::service {

void routeBucket(HttpRoutes& server, Backend& backend) {
    server.Post("/bucket/?", [&backend](const httplib::Request& request, httplib::Response& response,
                                        const httplib::ContentReader& read) {
        AdmittedUpload admitted;
        const auto admit = [&](const FormFields& fields) {
            backend.transact([&](Call& call) { admitted = admitUpload(call.db, call.site, fields); });
            return admitted.largest;
        };
        IncomingFile file(backend.site().folder.newScratchPath());
        receiveForm(request, read, admit, file);
        if (!file.keepAs(admitted.path))
            throw Refusal(409, "An upload with this key exists already.");
        answerText(request, response, 200, "OK");
    });
}

} // namespace qb::service
