/*
 * Plays Google's sign-in and calendar services on a local HTTP server, with all accounts, tokens
 * and events kept in memory. Consent yields a code, the token path trades it for tokens, and the
 * calendar paths accept a request only with an access token that is still in the list. Handlers
 * run on the server's threads while a test calls the public methods from its own, so `_mutex`
 * guards the shared state. Helpers differ in whether they take that lock or expect it to be held,
 * which matters for every change here. Each handled request is logged first and gets its status
 * once the answer is written.
 */
#include "support/google_fake.h"

#include "support/environment.h"

#include "base/json.h"
#include "base/lists.h"
#include "base/rich_text.h"
#include "base/text.h"

#include <algorithm>
#include <cstdlib>

namespace qb::test {
namespace {

constexpr const char* JSON = "application/json";
// httplib matches the whole path, so this pattern does not take the longer paths of single events.
// The first group is the calendar's id; in the pattern for one event the second is the event's id.
constexpr const char* EVENTS = R"(/calendar/v3/calendars/([^/]+)/events)";
constexpr const char* EVENT = R"(/calendar/v3/calendars/([^/]+)/events/([^/]+))";
constexpr const char* CALENDAR = R"(/calendar/v3/calendars/([^/]+))";

// Percent-encodes all but letters, digits and "-._~", byte by byte: a space, 0x20, becomes "%20".
std::string encoded(const std::string& text) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string out;
    // Unsigned, because a negative char would be invalid for isalnum and would give a negative
    // index into HEX.
    for (const unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += HEX[c >> 4];
            out += HEX[c & 15];
        }
    }
    return out;
}

void answerJson(httplib::Response& response, int status, const Value& body) {
    response.status = status;
    response.set_content(toJson(body), JSON);
}

// The nested form that the API paths answer with; the token path instead answers with a plain
// string under "error".
Value error(int code, const std::string& message) {
    return Value::record({{"error", Value::record({{"code", code}, {"message", message}})}});
}

/// Google merges a PATCH member by member.
void patch(Value& target, const Value& members) {
    // Members that the change does not name stay as they are. A nested record is set as a whole,
    // not merged deeper.
    for (const auto& [key, value] : members.fields())
        target.set(key, value);
}

} // namespace

GoogleFake::GoogleFake() {
    addOAuthPaths();
    addCalendarPaths();
    // Called once the answer has been written.
    _server->set_logger(
        [this](const httplib::Request& request, const httplib::Response& response) { noteAnswer(request, response); });
}

GoogleFake::~GoogleFake() {
    // A handler may still be waiting to answer a held user info request; it must be let go before
    // the server and the mutex are torn down.
    holdUserInfo(false);
}

std::string GoogleFake::url(const std::string& path) {
    return _server.url(path);
}

// Every address but the redirect points at this server, and both client ids are the same, so
// either kind of client is accepted.
Value GoogleFake::settings(const std::string& redirectUrl) {
    return Value::record({{"clientId", clientId},
                          {"iosClientId", clientId},
                          {"clientSecret", clientSecret},
                          {"authUrl", url("/o/oauth2/auth")},
                          {"tokenUrl", url("/o/oauth2/token")},
                          {"revokeUrl", url("/o/oauth2/revoke")},
                          {"apiUrl", url()},
                          {"userInfoUrl", url("/oauth2/v1/userinfo")},
                          {"redirectUrl", redirectUrl}});
}

std::string GoogleFake::writeSettings(const std::string& file) {
    Value all = settings("");
    // The file has no redirect address, not even an empty one.
    all.remove("redirectUrl");
    writeFile(file, toJson(all));
    return file;
}

void GoogleFake::setAccount(Account account) {
    const std::lock_guard lock(_mutex);
    _account = std::move(account);
}

// Callers hold `_mutex`, which protects the counter. The "x" keeps the counter apart from the
// random part: "ev", 1 and 23 give "ev1x23", where without it 12 and 3 would give the same id.
std::string GoogleFake::newId(const std::string& prefix) {
    return concat(prefix, ++_counter, "x", std::rand() % 100000);
}

// Takes the lock itself, so handlers call it before they lock.
void GoogleFake::log(const httplib::Request& request) {
    Request logged{.line = request.method + " " + request.path, .body = request.body};
    for (const auto& [name, value] : request.headers)
        logged.headers[name] = value;
    for (const auto& [name, value] : request.params)
        logged.query += (logged.query.empty() ? "" : "&") + name + "=" + value;
    const std::lock_guard lock(_mutex);
    _requests.push_back(std::move(logged));
}

void GoogleFake::noteAnswer(const httplib::Request& request, const httplib::Response& response) {
    const std::string line = request.method + " " + request.path;
    const std::lock_guard lock(_mutex);
    // The logger gets no link to the logged entry, so the oldest unanswered one with the same
    // method and path is taken. Requests with the same line that are under way together are thus
    // told apart only by their order. A status of 0 means not answered yet.
    const auto waiting = std::ranges::find_if(
        _requests, [&](const Request& logged) { return logged.answered == 0 && logged.line == line; });
    if (waiting != _requests.end())
        waiting->answered = response.status;
}

// Gives the address to which Google would send the browser after the user's decision. For
// "response_type=token" the result lies in the fragment, after "#"; otherwise a code follows "?".
// It locks for itself when it issues something, so the caller must not hold `_mutex`.
std::string GoogleFake::answerConsent(const std::string& authAddress, bool allow) {
    const std::size_t mark = authAddress.find('?');
    httplib::Params query;
    // An address without a "?" is read as an empty query, and every parameter then comes back
    // empty.
    httplib::detail::parse_query_text(mark == std::string::npos ? "" : authAddress.substr(mark + 1), query);
    const auto param = [&](const char* key) {
        const auto found = query.find(key);
        return found == query.end() ? std::string() : found->second;
    };
    const bool implicit = param("response_type") == "token";
    // Parsing decoded the state, so it is encoded again; a "&" within it would otherwise begin
    // another parameter.
    const std::string state = param("state").empty() ? "" : "&state=" + encoded(param("state"));
    const std::string separator = implicit ? "#" : "?";
    // An unknown client is answered like a refusal, and neither leaves a code or a token behind.
    if (!allow || param("client_id") != clientId)
        return param("redirect_uri") + separator + "error=access_denied" + state;
    const std::lock_guard lock(_mutex);
    if (implicit) {
        const Value token = tokenAnswer(false);
        return concat(param("redirect_uri"), "#access_token=", token["access_token"].text(),
                      "&token_type=Bearer&expires_in=3600", state);
    }
    const std::string code = newId("code");
    // Remembers the redirect address, because the token path accepts the code only together with
    // the same one.
    _codes[code] = param("redirect_uri");
    return param("redirect_uri") + "?code=" + code + state;
}

std::string GoogleFake::issueAccessToken() {
    const std::lock_guard lock(_mutex);
    return tokenAnswer(false)["access_token"].text();
}

// Must be called with `_mutex` held. Only the exchange of a code asks for a refresh token; the
// answer to a refresh carries a new access token alone, so the client has to keep the refresh
// token that it has.
Value GoogleFake::tokenAnswer(bool withRefresh, std::string refreshToken) {
    const std::string access = newId("ya29.");
    _accessTokens.push_back(access);
    // The lifetime is only announced: `authorised` looks at the list and not at a token's age.
    Value answer = Value::record({{"access_token", access}, {"token_type", "Bearer"}, {"expires_in", 3600}});
    if (withRefresh) {
        refreshToken = newId("1//refresh");
        _refreshTokens.push_back(refreshToken);
        answer.set("refresh_token", refreshToken);
    }
    return answer;
}

void GoogleFake::addOAuthPaths() {
    _server->Get("/o/oauth2/auth", [this](const httplib::Request& request, httplib::Response& response) {
        log(request);
        // The target still carries the query, which the path lacks.
        const std::string address = url(request.target);
        // Both outcomes are worked out when the page is made, so a code or token is issued even if
        // the user then follows the link to deny.
        const std::string allow = answerConsent(address, true);
        const std::string deny = answerConsent(address, false);
        std::string email;
        {
            // Locked only now, since `answerConsent` takes the same lock.
            const std::lock_guard lock(_mutex);
            email = _account.email;
        }
        // The page goes on by itself, as if the user had allowed at once.
        const std::string script = concat("<script>location.replace(\"", allow, "\");</script>");
        response.set_content(concat("<!DOCTYPE html><html><head><title>Sign in</title></head><body>",
                                    "<h1>Quillbrook wants to use your Google Account</h1><p>", escaped(email).markup(),
                                    "</p><a id=\"allow\" href=\"", escaped(allow).markup(),
                                    "\">Allow</a> <a id=\"deny\" href=\"", escaped(deny).markup(), "\">Deny</a>",
                                    script, "</body></html>"),
                             "text/html");
    });
    _server->Post("/o/oauth2/token", [this](const httplib::Request& request, httplib::Response& response) {
        log(request);
        // Held to the end, because `tokenAnswer` relies on it and a code must not be spent by two
        // requests at once.
        const std::lock_guard lock(_mutex);
        if (request.get_param_value("client_id") != clientId ||
            request.get_param_value("client_secret") != clientSecret)
            return answerJson(response, 401, Value::record({{"error", "invalid_client"}}));
        const std::string grant = request.get_param_value("grant_type");
        if (grant == "authorization_code") {
            const auto code = _codes.find(request.get_param_value("code"));
            // A wrong redirect address is refused without using up the code.
            if (code == _codes.end() || code->second != request.get_param_value("redirect_uri"))
                return answerJson(response, 400, Value::record({{"error", "invalid_grant"}}));
            // A code works once; a second exchange gets invalid_grant.
            _codes.erase(code);
            return answerJson(response, 200, tokenAnswer(true));
        }
        const std::string refresh = request.get_param_value("refresh_token");
        // A revoked refresh token and an unknown kind of grant end in the same answer.
        if (grant != "refresh_token" || !qb::contains(_refreshTokens, refresh))
            return answerJson(response, 400, Value::record({{"error", "invalid_grant"}}));
        answerJson(response, 200, tokenAnswer(false));
    });
    _server->Get("/o/oauth2/revoke", [this](const httplib::Request& request, httplib::Response& response) {
        log(request);
        const std::lock_guard lock(_mutex);
        const std::string token = request.get_param_value("token");
        _revoked.push_back(token);
        // The token may be of either kind, so both lists are searched. Revoking a refresh token
        // leaves the access tokens issued before it in force, and an unknown token is also
        // answered with 200.
        std::erase(_refreshTokens, token);
        std::erase(_accessTokens, token);
        response.status = 200;
    });
    _server->Get("/oauth2/v1/userinfo", [this](const httplib::Request& request, httplib::Response& response) {
        log(request);
        if (!authorised(request))
            return answerJson(response, 401, error(401, "Invalid Credentials"));
        std::unique_lock lock(_mutex);
        // Waiting gives up the mutex, so other requests and the test go on meanwhile. The account
        // is read afterwards, so a change made during the hold shows in the answer.
        _released.wait(lock, [this] { return !_userInfoHeld; });
        answerJson(response, 200,
                   Value::record({{"email", _account.email},
                                  {"given_name", _account.givenName},
                                  {"family_name", _account.familyName},
                                  {"verified_email", true}}));
    });
}

bool GoogleFake::authorised(const httplib::Request& request) {
    const std::string header = request.get_header_value("Authorization");
    const std::lock_guard lock(_mutex);
    // "Bearer " has seven characters, and the token is what follows them.
    return header.starts_with("Bearer ") && qb::contains(_accessTokens, header.substr(7));
}

// The page token is the index of the first event as text. With five events and a page size of 2,
// the tokens run from empty to "2" to "4", and the last page holds one event and names no next
// one. Must be called with `_mutex` held.
Value GoogleFake::eventPage(const Calendar& calendar, const std::string& pageToken, int& status) {
    const std::size_t start = pageToken.empty() ? 0 : std::stoul(pageToken);
    // Pages count from 0: with a page size of 2, token "4" asks for page 2.
    if (_failingPage && start / _pageSize == *_failingPage) {
        status = 503;
        return error(503, "Backend Error");
    }
    Value items = Value::list();
    for (std::size_t i = start; i < calendar.events.size() && i < start + _pageSize; ++i)
        items.push(calendar.events[i]);
    Value page = Value::record({{"kind", "calendar#events"}, {"items", items}});
    if (start + _pageSize < calendar.events.size())
        page.set("nextPageToken", std::to_string(start + _pageSize));
    status = 200;
    return page;
}

void GoogleFake::addCalendarPaths() {
    // Each answers 401 without a token that was handed out, and 503 while failing; the "key" is never checked.
    const auto guarded = [this](auto handler) {
        // Captures the handler by copy, since the route outlives this method. The order matters:
        // `log` and `authorised` lock for themselves and come first, then the handler runs with
        // `_mutex` held and must not call them or lock again. A bad token gets 401 even while the
        // service is failing.
        return [this, handler](const httplib::Request& request, httplib::Response& response) {
            log(request);
            if (!authorised(request))
                return answerJson(response, 401, error(401, "Invalid Credentials"));
            const std::lock_guard lock(_mutex);
            if (_failing)
                return answerJson(response, 503, error(503, "Backend Error"));
            handler(request, response);
        };
    };
    // The pointer leads into the shared map, so it is good only while the lock is held.
    const auto findCalendar = [this](const httplib::Request& request) -> Calendar* {
        const auto found = _calendars.find(request.matches[1]);
        return found == _calendars.end() ? nullptr : &found->second;
    };
    // The pointer must not be kept across an insertion or removal of events, which can move them.
    const auto findEvent = [](Calendar& calendar, const std::string& id) -> Value* {
        for (Value& event : calendar.events)
            if (event["id"].text() == id)
                return &event;
        return nullptr;
    };
    _server->Post("/calendar/v3/calendars",
                  guarded([this](const httplib::Request& request, httplib::Response& response) {
                      const Value body = parseJson(request.body);
                      const std::string id = newId("cal") + "@group.calendar.google.com";
                      _calendars[id] = {body["summary"].text(), body["description"].text(), {}};
                      // Kept beside the map, so that the ids can be listed in the order of
                      // creation.
                      _calendarOrder.push_back(id);
                      answerJson(response, 200, Value::record({{"id", id}, {"summary", body["summary"].text()}}));
                  }));
    _server->Patch(CALENDAR, guarded([findCalendar](const httplib::Request& request, httplib::Response& response) {
                       Calendar* calendar = findCalendar(request);
                       if (!calendar)
                           return answerJson(response, 404, error(404, "Not Found"));
                       const Value body = parseJson(request.body);
                       // Only members that are present change, so an empty description clears the
                       // old one while an absent one keeps it.
                       if (body.has("summary"))
                           calendar->summary = body["summary"].text();
                       if (body.has("description"))
                           calendar->description = body["description"].text();
                       answerJson(
                           response, 200,
                           Value::record({{"id", std::string(request.matches[1])}, {"summary", calendar->summary}}));
                   }));
    _server->Post(EVENTS, guarded([this, findCalendar](const httplib::Request& request, httplib::Response& response) {
                      Calendar* calendar = findCalendar(request);
                      if (!calendar)
                          return answerJson(response, 404, error(404, "Not Found"));
                      Value event = parseJson(request.body);
                      // Replaces any id that the client sent, unlike `addEvent`, which keeps a
                      // given one.
                      event.set("id", newId("ev"));
                      calendar->events.push_back(event);
                      answerJson(response, 200, event);
                  }));
    _server->Get(EVENTS, guarded([this, findCalendar](const httplib::Request& request, httplib::Response& response) {
                     const Calendar* calendar = findCalendar(request);
                     if (!calendar)
                         return answerJson(response, 404, error(404, "Not Found"));
                     int status = 200;
                     // Carries the status out along with the page, since a page set to fail comes
                     // back as an error body with 503.
                     const Value page = eventPage(*calendar, request.get_param_value("pageToken"), status);
                     answerJson(response, status, page);
                 }));
    _server->Patch(EVENT,
                   guarded([findCalendar, findEvent](const httplib::Request& request, httplib::Response& response) {
                       Calendar* calendar = findCalendar(request);
                       // An unknown calendar and an unknown event both end as null, and so as 404.
                       Value* event = calendar ? findEvent(*calendar, request.matches[2]) : nullptr;
                       if (!event)
                           return answerJson(response, 404, error(404, "Not Found"));
                       patch(*event, parseJson(request.body));
                       answerJson(response, 200, *event);
                   }));
    _server->Delete(EVENT, guarded([findCalendar](const httplib::Request& request, httplib::Response& response) {
                        Calendar* calendar = findCalendar(request);
                        // Erasing returns the number of events removed, so deleting the same event
                        // twice gives 204 and then 404.
                        if (!calendar || !std::erase_if(calendar->events, [&](const Value& event) {
                                return event["id"].text() == request.matches[2].str();
                            }))
                            return answerJson(response, 404, error(404, "Not Found"));
                        response.status = 204;
                    }));
}

// Works on the state directly, so nothing appears among the logged requests.
std::string GoogleFake::addCalendar(const std::string& summary) {
    const std::lock_guard lock(_mutex);
    const std::string id = newId("cal") + "@group.calendar.google.com";
    _calendars[id] = {summary, "", {}};
    _calendarOrder.push_back(id);
    return id;
}

std::string GoogleFake::addEvent(const std::string& calendarId, Value event) {
    const std::lock_guard lock(_mutex);
    // A test may choose the id itself; only an event without one gets a new id.
    if (event["id"].text().empty())
        event.set("id", newId("ev"));
    // An unknown calendar throws here, where over HTTP it would be a 404.
    _calendars.at(calendarId).events.push_back(event);
    return event["id"].text();
}

void GoogleFake::changeEvent(const std::string& calendarId, const std::string& eventId, const Value& members) {
    const std::lock_guard lock(_mutex);
    // An event id that is not found changes nothing and raises no error.
    for (Value& event : _calendars.at(calendarId).events)
        if (event["id"].text() == eventId)
            patch(event, members);
}

void GoogleFake::removeEvent(const std::string& calendarId, const std::string& eventId) {
    const std::lock_guard lock(_mutex);
    std::erase_if(_calendars.at(calendarId).events, [&](const Value& event) { return event["id"].text() == eventId; });
}

std::vector<Value> GoogleFake::events(const std::string& calendarId) {
    const std::lock_guard lock(_mutex);
    std::vector<Value> copies;
    for (const Value& event : _calendars.at(calendarId).events)
        copies.push_back(event.clone());
    return copies;
}

std::vector<std::string> GoogleFake::calendarIds() {
    const std::lock_guard lock(_mutex);
    return _calendarOrder;
}

Value GoogleFake::calendar(const std::string& calendarId) {
    const std::lock_guard lock(_mutex);
    const Calendar& calendar = _calendars.at(calendarId);
    return Value::record({{"id", calendarId}, {"summary", calendar.summary}, {"description", calendar.description}});
}

// The size must be above zero, since each page token advances by it.
void GoogleFake::setPageSize(std::size_t size) {
    const std::lock_guard lock(_mutex);
    _pageSize = size;
}

// Affects the calendar paths alone; sign-in, tokens and user info still answer.
void GoogleFake::setFailing(bool failing) {
    const std::lock_guard lock(_mutex);
    _failing = failing;
}

void GoogleFake::holdUserInfo(bool held) {
    {
        // The lock ends before the waiting handlers are woken, so they can take it at once. Waking
        // them when a hold begins does no harm, as they check the flag again.
        const std::lock_guard lock(_mutex);
        _userInfoHeld = held;
    }
    _released.notify_all();
}

// The page fails on every request for it, not just the first, and is counted in the page size in
// force at that time.
void GoogleFake::failPage(std::size_t page) {
    const std::lock_guard lock(_mutex);
    _failingPage = page;
}

std::vector<GoogleFake::Request> GoogleFake::requests() {
    const std::lock_guard lock(_mutex);
    return _requests;
}

std::string GoogleFake::describeRequests() {
    std::string lines;
    // Goes through a copy, so no lock is held while the text is built.
    for (const Request& request : requests()) {
        httplib::Params form;
        httplib::detail::parse_query_text(request.body, form);
        const auto grant = form.find("grant_type");
        // A refresh reads "  POST /o/oauth2/token refresh_token -> 200"; a request without a grant
        // type in its body shows its line and status only.
        lines += concat("  ", request.line, grant == form.end() ? "" : " " + grant->second, " -> ",
                        request.answered ? std::to_string(request.answered) : "not answered", "\n");
    }
    return lines.empty() ? "  none\n" : lines;
}

std::vector<std::string> GoogleFake::issuedAccessTokens() {
    const std::lock_guard lock(_mutex);
    // Revoked tokens have been taken out of this list, so it holds those that still work.
    return _accessTokens;
}

std::vector<std::string> GoogleFake::issuedRefreshTokens() {
    const std::lock_guard lock(_mutex);
    return _refreshTokens;
}

std::vector<std::string> GoogleFake::revokedTokens() {
    const std::lock_guard lock(_mutex);
    // Holds every token sent to the revoke path, in order, whether or not it had been issued.
    return _revoked;
}

bool GoogleFake::isLiveRefreshToken(const std::string& token) {
    const std::lock_guard lock(_mutex);
    return qb::contains(_refreshTokens, token);
}

} // namespace qb::test
