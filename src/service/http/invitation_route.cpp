#include "base/rich_text.h"
#include "base/text.h"
#include "service/api/backend.h"
#include "service/handlers/invitations.h"
#include "service/handlers/password_check.h"
#include "service/http/http_server.h"
#include "service/http/routes.h"
#include "service/http/waiting_here.h"
#include "service/refusal.h"
#include "service/system/crypto.h"

#include <algorithm>
#include <future>
#include <memory>

namespace qb::service {
namespace {

/// A form with one password is far smaller.
constexpr std::size_t LARGEST_FORM = 4096;
constexpr std::size_t LONGEST_PASSWORD = 1024;
constexpr std::string_view PASSWORD_FIELD = "password";
/// The password typed twice, since one typed wrong would become the account's.
constexpr std::string_view AGAIN_FIELD = "again";

constexpr const char* GONE_TEXT = "<p>This invitation has expired or has been accepted already.</p>";
constexpr const char* WITHDRAWN_TEXT = "<p>This invitation can no longer be accepted: its places have changed. "
                                       "Ask for a new one.</p>";

std::string html(std::string_view text) {
    return escaped(text).markup();
}

void answerPage(httplib::Response& response, int status, const std::string& body) {
    response.status = status;
    response.set_content(concat("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Quillbrook</title></head>"
                                "<body>",
                                body, "</body></html>"),
                         "text/html; charset=utf-8");
}

// Opening the link shows the form and grants nothing, since mail programs open links of their own accord.
std::string invitationForm(const InvitationPage& invitation, std::string_view problem = {}) {
    return concat("<p>", html(invitation.inviter), " has invited ", html(invitation.email), " to the account \"",
                  html(invitation.account), "\".</p>", problem.empty() ? "" : concat("<p>", html(problem), "</p>"),
                  "<form method=\"post\"><p><label>The password of your Quillbrook account, or one to choose if you "
                  "have none yet: <input type=\"password\" name=\"",
                  PASSWORD_FIELD, "\" autocomplete=\"new-password\"></label></p>",
                  "<p><label>The same password again: <input type=\"password\" name=\"", AGAIN_FIELD,
                  "\" autocomplete=\"new-password\"></label></p>",
                  "<p><button type=\"submit\">Accept the invitation</button></p></form>");
}

std::string acceptedText(const InvitationPage& invitation) {
    return concat("<p>You have joined the account \"", html(invitation.account), "\". Sign in to Quillbrook with ",
                  html(invitation.email), " and this password to find it. You can close this page.</p>");
}

// A form's blanks come as "+", its own "+" escaped.
std::string decodedFormText(std::string_view text) {
    std::string spaced(text);
    std::ranges::replace(spaced, '+', ' ');
    return percentDecoded(spaced);
}

/// The field of an URL-encoded form; empty when it is missing.
std::string formField(std::string_view body, std::string_view name) {
    for (const std::string& pair : split(body, "&"))
        if (const std::size_t equals = pair.find('='); equals != std::string::npos && pair.substr(0, equals) == name)
            return decodedFormText(std::string_view(pair).substr(equals + 1));
    return {};
}

void showInvitation(Backend& backend, const std::string& token, httplib::Response& response) {
    std::optional<InvitationPage> invitation;
    backend.transact([&](Call& call) { invitation = readInvitation(call, token); });
    if (!invitation)
        return answerPage(response, 404, GONE_TEXT);
    answerPage(response, 200, invitationForm(*invitation));
}

/// The password is checked against the account's as a sign-in checks it, under the same limits for the address and
/// the caller's source, since each post costs two hashes, which only so many may compute at once. The library's reader
/// took the form, so that the check waits on this worker, in a place of `WaitingHere`, while the guard and then the
/// threads that hash take it in turn, as they take the gateway's.
TypedPassword preparePassword(Backend& backend, const std::string& address, const std::string& source,
                              const std::string& readHash, const std::string& password) {
    const std::optional<WaitingHere::Place> place = WaitingHere::take(source);
    if (!place)
        throw Refusal::tooManyAtOnce();
    // Shared with the steps, so that a step that a stop drops breaks the promise rather than leaving this worker
    // waiting for good.
    auto checked = std::make_shared<std::promise<Value>>();
    std::future<Value> answered = checked->get_future();
    const HashCost cost = backend.site().hashCost;
    backend.passwordGuard().admit(
        address, source, password,
        [&backend, source, readHash, password, cost, checked](std::unique_ptr<PasswordGuard::Attempt> admitted,
                                                              std::exception_ptr refused) {
            if (refused)
                return checked->set_exception(refused);
            const std::shared_ptr<PasswordGuard::Attempt> attempt = std::move(admitted);
            hashLater(
                backend, source,
                [attempt, readHash, password, cost] {
                    const bool matches = passwordMatches(readHash, password, cost);
                    attempt->settle(matches);
                    return Value::record({{"matches", matches}, {"newHash", hashPassword(password, cost)}});
                },
                [checked](Value result, std::exception_ptr failed) {
                    if (failed)
                        checked->set_exception(failed);
                    else
                        checked->set_value(std::move(result));
                });
        });
    const Value result = answered.get();
    return {.readHash = readHash, .matchesRead = result["matches"].truthy(), .newHash = result["newHash"].text()};
}

void answerInvitation(Backend& backend, const std::string& token, const std::string& source,
                      httplib::Response& response, const httplib::ContentReader& read) {
    std::string body;
    if (!read([&](const char* data, std::size_t size) { return body.append(data, size).size() <= LARGEST_FORM; }))
        return answerPage(response, 413, "<p>The form is too large.</p>");
    const std::string password = formField(body, PASSWORD_FIELD);
    const bool given = !isBlank(password) && password.size() <= LONGEST_PASSWORD;
    const bool typed = given && formField(body, AGAIN_FIELD) == password;
    // The password is checked and hashed outside the store's lock, which no other caller should wait for.
    std::optional<TypedPassword> prepared;
    if (typed) {
        std::optional<std::string> readHash;
        std::string address;
        backend.transact([&](Call& call) {
            readHash = invitedPasswordHash(call, token);
            if (const std::optional<InvitationPage> page = readInvitation(call, token))
                address = page->email;
        });
        if (!readHash)
            return answerPage(response, 404, GONE_TEXT);
        try {
            prepared = preparePassword(backend, address, source, *readHash, password);
        } catch (const Refusal& refusal) {
            return answerPage(response, refusal.status(), concat("<p>", html(refusal.what()), "</p>"));
        }
    }
    std::optional<InvitationPage> invitation;
    try {
        backend.transact([&](Call& call) {
            invitation = prepared ? acceptInvitation(call, token, *prepared) : readInvitation(call, token);
        });
    } catch (const Refusal&) {
        return answerPage(response, 409, WITHDRAWN_TEXT);
    }
    if (!invitation)
        return answerPage(response, 404, GONE_TEXT);
    if (!typed)
        return answerPage(response, 422,
                          invitationForm(*invitation, given ? "Please re-enter password" : "Please enter password"));
    answerPage(response, 200, acceptedText(*invitation));
}

} // namespace

void routeInvitations(HttpRoutes& server, Backend& backend) {
    constexpr const char* PATH = "/confirm/([a-z]+)";
    server.Get(PATH, [&backend](const httplib::Request& request, httplib::Response& response) {
        showInvitation(backend, request.matches[1], response);
    });
    server.Post(PATH, [&backend](const httplib::Request& request, httplib::Response& response,
                                 const httplib::ContentReader& read) {
        answerInvitation(backend, request.matches[1], request.remote_addr, response, read);
    });
}

} // namespace qb::service
