#include "features/google/google_calendar_service_manager.h"

#include "base/json.h"
#include "base/trace.h"
#include "features/google/calendar/google_calendar_request.h"
#include "features/google/google_manager.h"
#include "platform/net/http.h"
#include "platform/system/deployment.h"

#include <deque>
#include <random>

namespace qb {
namespace {

constexpr int KEY_LENGTH = 20;
constexpr std::string_view LETTERS = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
constexpr const char* UNREADABLE = "The answer is not JSON";
constexpr const char* UNSENDABLE = "The request names no calendar or event that can be sent";

struct Entry {
    std::string method;
    Value data;
    GoogleCalendarServiceManager::ReplyHandler onReply;
};

struct Queue {
    std::deque<Entry> waiting;
    std::optional<Entry> active;
    Ref<HttpTransfer> transfer;
};

Queue& queue() {
    static Queue instance;
    return instance;
}

/// Drawn once for the whole process; Google only counts requests by it.
const std::string& keyQuery() {
    static const std::string key = [] {
        std::random_device device;
        std::uniform_int_distribution<std::size_t> pick(0, LETTERS.size() - 1);
        std::string text = "key=";
        for (int i = 0; i < KEY_LENGTH; ++i)
            text += LETTERS[pick(device)];
        return text;
    }();
    return key;
}

Value failure(const std::string& error) {
    return Value::record({{"error", error}});
}

Value replyOf(const HttpResponse& response) {
    if (!response.ok())
        return failure(response.error);
    if (response.body.empty())
        return "";
    const Value document = parseJson(response.body);
    return document.isUndefined() ? failure(UNREADABLE) : document;
}

void startNext();

void conclude(const Value& reply) {
    Queue& q = queue();
    if (!q.active)
        return;
    Entry entry = std::move(*q.active);
    q.active.reset();
    q.transfer = nullptr;
    trace("Google Calendar ", entry.method, " answered");
    // The queue goes on whatever the handler does, a throw included.
    struct Next {
        ~Next() { startNext(); }
    } next;
    entry.onReply(reply);
}

void onResponse(const HttpResponse& response) {
    if (!response.ok())
        trace("Google Calendar request failed: ", response.status);
    conclude(replyOf(response));
}

HttpRequest httpRequestOf(const GoogleCalendarRequest& request) {
    HttpRequest http{
        .method = request.verb,
        .url = concat(Deployment::current().google.apiUrl, request.path, "?", keyQuery(), request.query),
        .headers = {{"Authorization", "Bearer " + GoogleManager::accessToken}, {"Content-Type", "application/json"}},
        .body = request.body};
    if (request.eventMethod)
        http.headers.emplace_back("GData-Version", "3");
    return http;
}

void startNext() {
    Queue& q = queue();
    if (q.active || q.waiting.empty())
        return;
    q.active = std::move(q.waiting.front());
    q.waiting.pop_front();
    const std::optional<GoogleCalendarRequest> request = GoogleCalendarRequest::make(q.active->method, q.active->data);
    if (!request)
        return conclude(failure(UNSENDABLE));
    trace("Google Calendar ", q.active->method, " ", request->verb, " ", request->path, " ", request->body);
    q.transfer = Http::send(httpRequestOf(*request), &onResponse);
}

} // namespace

void GoogleCalendarServiceManager::addMethod(std::string_view method, const Value& data, const ReplyHandler& onReply) {
    if (GoogleManager::accessToken.empty())
        return onReply(Value());
    queue().waiting.push_back({std::string(method), data, onReply.retained()});
    startNext();
}

void GoogleCalendarServiceManager::kill() {
    Queue& q = queue();
    if (q.transfer)
        q.transfer->cancel();
    q.transfer = nullptr;
    q.active.reset();
    q.waiting.clear();
}

} // namespace qb
