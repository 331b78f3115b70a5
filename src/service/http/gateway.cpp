#include "base/text.h"
#include "service/api/backend.h"
#include "service/http/http_server.h"
#include "service/http/routes.h"
#include "service/http/waiting_here.h"
#include "service/system/log.h"
#include "wire/remoting.h"

#include <future>
#include <memory>
#include <optional>

namespace qb::service {
namespace {

constexpr std::size_t LARGEST_REQUEST = 16 << 20;
/// Clients send one call a request. Each call may ask for a large answer, such as all of the user's data, so that a
/// request of thousands of them made the service hold a thousandfold answer.
constexpr std::size_t MOST_CALLS = 16;

Value envelope(int status, const std::string& message, const Value& data = nullptr, const Value& beside = {}) {
    Value answer = Value::record(
        {{"statusCode", status}, {"statusMessage", message}, {"data", data.isUndefined() ? Value(nullptr) : data}});
    for (const auto& [name, value] : beside.fields())
        answer.set(name, value);
    return answer;
}

/// The answer of a call that was refused, or that failed.
Value refusedAnswer(const std::string& target, const std::exception_ptr& refused) {
    try {
        std::rethrow_exception(refused);
    } catch (const Refusal& refusal) {
        return envelope(refusal.status(), refusal.what());
    } catch (const std::exception& error) {
        logFailure(target, error.what());
        return envelope(500, "The service could not complete the action.");
    }
}

/// Runs the method's handler with what its preparation found. `secret` follows the session through sign-in and
/// sign-out.
Value answerPrepared(Backend& backend, const Api::Method& method, const RemotingMessage& message, std::string& secret,
                     const Value& prepared) {
    try {
        Value answer;
        std::string chosenSecret;
        backend.serve(message.target, [&](Call& call) {
            call.session = sessionWithSecret(call.sessions, call.db, secret);
            if (!call.user() && !method.traits.openToVisitors)
                throw Refusal::sessionExpired();
            call.arguments = message.body.items();
            call.prepared = prepared;
            const Value data = method.handler(call);
            answer =
                method.traits.bareAnswer ? data : envelope(call.statusCode, call.statusMessage, data, call.besideData);
            chosenSecret = call.session.secret;
        });
        // Only once the call is committed: `serve` throws otherwise.
        secret = chosenSecret;
        return answer;
    } catch (...) {
        return refusedAnswer(message.target, std::current_exception());
    }
}

/// Checks that a preparation, if any, can begin: nothing when it can, or the answer that refuses the call.
std::optional<Value> refusalBeforePreparing(const Api::Method* method, const RemotingMessage& message) {
    if (!method)
        return envelope(501, "The service does not offer this action.");
    try {
        requireShortLists(message.body.items());
        return std::nullopt;
    } catch (...) {
        return refusedAnswer(message.target, std::current_exception());
    }
}

/// The calls of one request, answered in order, the session that one of them opens or ends going on to the next.
/// A call whose method prepares later leaves the request waiting for it, holding no worker meanwhile, and the calls
/// after it are answered once it is.
class GatewayCalls : public std::enable_shared_from_this<GatewayCalls> {
public:
    GatewayCalls(Backend& backend, RemotingPacket calls, std::string_view cookieHeader, std::string source)
        : _backend(backend), _calls(std::move(calls)), _presented(sessionCookie(cookieHeader)), _secret(_presented),
          _source(std::move(source)) {
        _answers.encoding = _calls.encoding;
    }

    /// Answers the calls from the next on: all of them, into the answer, or up to one that prepares later, which
    /// leaves the answer waiting.
    void answer(HttpRoutes::WholeAnswer& whole) {
        while (!allAnswered()) {
            const RemotingMessage& message = next();
            const Api::Method* method = _backend.api().findMethod(message.target);
            if (const std::optional<Value> refused = refusalBeforePreparing(method, message)) {
                add(*refused);
                continue;
            }
            if (method->traits.prepareLater) {
                whole.waits = [calls = shared_from_this(), method](HttpRoutes::Resume resume) {
                    calls->prepareLater(*method, std::move(resume));
                };
                return;
            }
            add(answerNow(*method, message));
        }
        whole.body = encodeRemoting(_answers);
        // The Set-Cookie header, when the session changed.
        if (_secret != _presented)
            whole.cookie =
                concat(SESSION_KEY, "=", _secret, "; Path=/; Secure; HttpOnly", _secret.empty() ? "; Max-Age=0" : "");
    }

    /// Answers every call on this thread, which waits for those that prepare later, each in a place of
    /// `WaitingHere`: a request that the library's reader took cannot wait without its worker.
    HttpRoutes::WholeAnswer answerAll() {
        HttpRoutes::WholeAnswer whole;
        answer(whole);
        while (const auto waits = std::exchange(whole.waits, {})) {
            const std::optional<WaitingHere::Place> place = WaitingHere::take(_source);
            if (!place) {
                add(refusedAnswer(next().target, std::make_exception_ptr(Refusal::tooManyAtOnce())));
                answer(whole);
                continue;
            }
            std::promise<HttpRoutes::WholeStep> stepped;
            waits([&stepped](HttpRoutes::WholeStep step) { stepped.set_value(std::move(step)); });
            stepped.get_future().get()(whole);
        }
        return whole;
    }

private:
    bool allAnswered() const { return _answers.messages.size() == _calls.messages.size(); }
    const RemotingMessage& next() const { return _calls.messages[_answers.messages.size()]; }
    void add(const Value& answer) { _answers.messages.push_back(RemotingMessage::resultOf(next(), answer)); }
    Preparation preparation(const RemotingMessage& message) const {
        return {_backend, message.body.items(), _source, _secret};
    }

    Value answerNow(const Api::Method& method, const RemotingMessage& message) {
        Value prepared;
        if (method.traits.prepare) {
            try {
                prepared = method.traits.prepare(preparation(message));
            } catch (...) {
                return refusedAnswer(message.target, std::current_exception());
            }
        }
        return answerPrepared(_backend, method, message, _secret, prepared);
    }

    void prepareLater(const Api::Method& method, HttpRoutes::Resume resume) {
        const RemotingMessage& message = next();
        const auto done = [calls = shared_from_this(), &method, resume](Value prepared, std::exception_ptr refused) {
            resume([calls, &method, prepared = std::move(prepared), refused](HttpRoutes::WholeAnswer& whole) {
                const RemotingMessage& message = calls->next();
                calls->add(refused ? refusedAnswer(message.target, refused)
                                   : answerPrepared(calls->_backend, method, message, calls->_secret, prepared));
                calls->answer(whole);
            });
        };
        try {
            method.traits.prepareLater(preparation(message), done);
        } catch (...) {
            done({}, std::current_exception());
        }
    }

    Backend& _backend;
    const RemotingPacket _calls;
    const std::string _presented;
    std::string _secret;
    const std::string _source;
    RemotingPacket _answers;
};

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

} // namespace

std::string sessionCookie(std::string_view header) {
    const std::string prefix = concat(SESSION_KEY, "=");
    for (const std::string& cookie : split(header, ";")) {
        if (const std::string pair = trimmed(cookie); pair.starts_with(prefix))
            return pair.substr(prefix.size());
    }
    return {};
}

void routeGateway(HttpRoutes& server, Backend& backend) {
    server.Post("/",
                [&](const httplib::Request& request, httplib::Response& response, const httplib::ContentReader& read) {
                    const HttpRoutes::WholeAnswer answers =
                        std::make_shared<GatewayCalls>(backend, readCalls(request, read),
                                                       request.get_header_value("Cookie"), request.remote_addr)
                            ->answerAll();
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
                     std::make_shared<GatewayCalls>(backend, std::move(*calls), request.cookie, request.remoteAddress)
                         ->answer(answer);
                     return true;
                 });
}

} // namespace qb::service
