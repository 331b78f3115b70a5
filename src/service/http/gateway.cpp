#include "base/text.h"
#include "service/api/backend.h"
#include "service/http/http_server.h"
#include "service/http/routes.h"
#include "service/system/log.h"
#include "wire/remoting.h"

#include <optional>

namespace qb::service {
namespace {

constexpr std::size_t LARGEST_REQUEST = 16 << 20;
/// Clients send one call a request. Each call may ask for a large answer, such as all of the user's data, so that a
/// request of thousands of them made the service hold a thousandfold answer.
constexpr std::size_t MOST_CALLS = 16;

std::string sessionCookie(std::string_view header) {
    const std::string prefix = concat(SESSION_KEY, "=");
    for (const std::string& cookie : split(header, ";")) {
        if (const std::string pair = trimmed(cookie); pair.starts_with(prefix))
            return pair.substr(prefix.size());
    }
    return {};
}

Value envelope(int status, const std::string& message, const Value& data = nullptr, const Value& beside = {}) {
    Value answer = Value::record(
        {{"statusCode", status}, {"statusMessage", message}, {"data", data.isUndefined() ? Value(nullptr) : data}});
    for (const auto& [name, value] : beside.fields())
        answer.set(name, value);
    return answer;
}

/// `secret` follows the session through sign-in and sign-out; `source` is the caller's network address.
Value answerCall(Backend& backend, const RemotingMessage& message, std::string& secret, const std::string& source) {
    const Api::Method* method = backend.api().findMethod(message.target);
    if (!method)
        return envelope(501, "The service does not offer this action.");
    try {
        requireShortLists(message.body.items());
        const Value prepared =
            method->traits.prepare ? method->traits.prepare({backend, message.body.items(), source, secret}) : Value();
        Value answer;
        std::string chosenSecret;
        backend.serve(message.target, [&](Call& call) {
            call.session = sessionWithSecret(call.sessions, call.db, secret);
            if (!call.user() && !method->traits.openToVisitors)
                throw Refusal::sessionExpired();
            call.arguments = message.body.items();
            call.prepared = prepared;
            const Value data = method->handler(call);
            answer =
                method->traits.bareAnswer ? data : envelope(call.statusCode, call.statusMessage, data, call.besideData);
            chosenSecret = call.session.secret;
        });
        // Only once the call is committed: `serve` throws otherwise.
        secret = chosenSecret;
        return answer;
    } catch (const Refusal& refusal) {
        return envelope(refusal.status(), refusal.what());
    } catch (const std::exception& error) {
        logFailure(message.target, error.what());
        return envelope(500, "The service could not complete the action.");
    }
}

/// The calls of a request's body, or nothing when the request is to be refused.
std::optional<RemotingPacket> callsIn(std::string_view body) {
    RemotingPacket calls;
    try {
        calls = decodeRemoting(asBytes(body));
    } catch (const WireError&) {
        return std::nullopt;
    }
    if (calls.messages.size() > MOST_CALLS)
        return std::nullopt;
    return calls;
}

RemotingPacket readCalls(const httplib::Request& request, const httplib::ContentReader& read) {
    // A web page cannot send this type to another site unasked.
    if (!request.get_header_value("Content-Type").starts_with(REMOTING_CONTENT_TYPE))
        throw Refusal(415, "Remote calls are expected.");
    std::string body;
    const bool whole =
        read([&](const char* data, std::size_t size) { return body.append(data, size).size() <= LARGEST_REQUEST; });
    if (!whole)
        throw Refusal(413, "The request is incomplete or too large.");
    RemotingPacket calls;
    try {
        calls = decodeRemoting(asBytes(body));
    } catch (const WireError& error) {
        throw Refusal(400, error.what());
    }
    if (calls.messages.size() > MOST_CALLS)
        throw Refusal(413, "The request holds too many calls.");
    return calls;
}

struct Answers {
    Bytes body;
    /// The Set-Cookie header, when the session changed.
    std::string cookie;
};

Answers answerCalls(Backend& backend, const RemotingPacket& calls, std::string_view cookieHeader,
                    const std::string& source) {
    const std::string presented = sessionCookie(cookieHeader);
    std::string secret = presented;
    RemotingPacket answers{.encoding = calls.encoding};
    for (const RemotingMessage& message : calls.messages)
        answers.messages.push_back(RemotingMessage::resultOf(message, answerCall(backend, message, secret, source)));
    Answers answered{encodeRemoting(answers), {}};
    if (secret != presented)
        answered.cookie =
            concat(SESSION_KEY, "=", secret, "; Path=/; Secure; HttpOnly", secret.empty() ? "; Max-Age=0" : "");
    return answered;
}

} // namespace

void routeGateway(HttpRoutes& server, Backend& backend) {
    server.Post("/", [&](const httplib::Request& request, httplib::Response& response,
                         const httplib::ContentReader& read) {
        const RemotingPacket calls = readCalls(request, read);
        const Answers answers = answerCalls(backend, calls, request.get_header_value("Cookie"), request.remote_addr);
        if (!answers.cookie.empty())
            response.set_header("Set-Cookie", answers.cookie);
        response.set_content(reinterpret_cast<const char*>(answers.body.data()), answers.body.size(),
                             std::string(REMOTING_CONTENT_TYPE));
    });
    // Nearly every request: one that the connection held whole, whose body holds calls that can be answered. The
    // others, refused, go to the route above, which refuses them as it always did.
    server.Whole("/", std::string(REMOTING_CONTENT_TYPE),
                 [&](const HttpRoutes::WholeRequest& request, HttpRoutes::WholeAnswer& answer) {
                     const std::optional<RemotingPacket> calls = callsIn(request.body);
                     if (!calls)
                         return false;
                     Answers answers = answerCalls(backend, *calls, request.cookie, request.remoteAddress);
                     answer.body = std::move(answers.body);
                     answer.cookie = std::move(answers.cookie);
                     return true;
                 });
}

} // namespace qb::service
