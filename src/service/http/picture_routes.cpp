/*
 * Takes uploaded pictures over POST and serves stored ones over GET. An upload route runs its
 * `take` function, which streams the form to a scratch file through `PictureUpload::receive` and
 * hands that file to a store function. The sender is looked up from the session cookie when the
 * form reaches its file, before any of the file is kept, and no transaction stays open while the
 * bytes arrive.
 */
#include "base/json.h"
#include "base/text.h"
#include "service/api/backend.h"
#include "service/http/routes.h"
#include "service/http/upload_form.h"
#include "service/media/pictures.h"
#include "service/system/program.h"

namespace qb::service {
namespace {

// 8 MiB, that is 8,388,608 bytes; a file of exactly this size still passes.
constexpr std::uint64_t LARGEST_PICTURE = 8 << 20;

struct PictureUpload {
    Backend& backend;
    const httplib::Request& request;
    const httplib::ContentReader& read;

    // The session goes into the call before `work` runs, since a check such as `require` depends
    // on who is calling.
    void asSender(const std::function<void(Call&)>& work) const {
        backend.transact([&](Call& call) {
            call.session = sessionWithSecret(call.sessions, call.db, sessionCookie(request.get_header_value("Cookie")));
            if (!call.user())
                throw Refusal::sessionExpired();
            work(call);
        });
    }

    std::string receive(const std::function<void(Call&)>& check,
                        std::string (*store)(const StateFolder&, const std::string&)) const {
        const StateFolder& folder = backend.site().folder;
        IncomingFile file(folder.newScratchPath());
        receiveForm(
            request, read,
            [&](const FormFields&) {
                asSender(check);
                return FileLimit{LARGEST_PICTURE};
            },
            file);
        try {
            return store(folder, file.path());
        } catch (const ProgramFailure&) {
            throw Refusal::invalid("This file cannot be read as a picture.");
        }
    }
};

std::string takeUserPicture(const PictureUpload& upload) {
    // A live session is all that is needed, so the check is empty: `asSender` has already refused
    // a caller without a user.
    return upload.receive([](Call&) {}, storeUserPicture);
}

std::string takeAccountLogo(const PictureUpload& upload) {
    const Id account = Value(upload.request.get_param_value("accountId")).toId();
    const auto manage = [&](Call& call) { call.require(Right::ManageAccount, Kind::Account, account); };
    const std::string name = upload.receive(manage, storeAccountLogo);
    // Asked again once the picture is in: the uploader may have lost the account while it came.
    upload.asSender([&](Call& call) {
        manage(call);
        call.db.run("UPDATE accounts SET logo = ? WHERE id = ?", name, account);
    });
    return toJson(Value::record({{"status", "OK"}, {"account", Value::record({{"accountlogo", name}})}}));
}

// Clients show a refusal only when it comes as the text of a successful answer.
auto answering(Backend& backend, std::string (*take)(const PictureUpload&)) {
    return [&backend, take](const httplib::Request& request, httplib::Response& response,
                            const httplib::ContentReader& read) {
        try {
            answerText(request, response, 200, take({backend, request, read}));
        } catch (const Refusal& refusal) {
            // Other exceptions go on to the server. A picture over the limit is answered with
            // "Error: The file is too large." and status 200, so the refusal's own 413 is dropped.
            answerText(request, response, 200, concat("Error: ", refusal.what()));
        }
    };
}

} // namespace

void routePictureUploads(HttpRoutes& server, Backend& backend) {
    // `{0,2}` repeats the last slash, so the address matches with none, one or two of them.
    server.Post("/upload/userpic/{0,2}", answering(backend, takeUserPicture));
    server.Post("/upload/accountLogo/{0,2}", answering(backend, takeAccountLogo));
}

void routePictures(HttpRoutes& server, Backend& backend) {
    server.Get(R"(/(s|m|accountlogo)/([a-z]{32}\.png))",
               [&](const httplib::Request& request, httplib::Response& response) {
                   answerFile(request, response,
                              picturePath(backend.site().folder, request.matches[1], request.matches[2]), "image/png");
               });
}

} // namespace qb::service
