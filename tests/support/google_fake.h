// Google's OAuth2 endpoints, user details and Calendar API over real HTTP on this machine. It keeps one Google
// account, and hands out codes and tokens that only it accepts.
#pragma once

#include "base/value.h"
#include "support/environment.h"
#include "support/web_server.h"

#include <condition_variable>
#include <map>
#include <mutex>

namespace qb::test {

class GoogleFake {
public:
    struct Account {
        std::string email = "ann.google@example.com";
        std::string givenName = "Ann";
        std::string familyName = "Lee";
    };

    /// One method as it arrived: "PATCH /calendar/v3/calendars/c1/events/e1", its headers and its body.
    struct Request {
        std::string line;
        std::map<std::string, std::string> headers;
        std::string query;
        std::string body;
        /// The status it was answered with once the answer has gone out; 0 until then.
        int answered = 0;
    };

    GoogleFake();
    ~GoogleFake();

    /// The settings of the deployment's "google" record, pointing here; `userInfoUrl` is the service's.
    Value settings(const std::string& redirectUrl);
    /// Writes them for the service's "--google", which chooses the redirect address itself; gives the file.
    std::string writeSettings(const std::string& file);
    std::string url(const std::string& path = "");

    const std::string clientId = "100000000001-fakeclientfakeclientfakeclient00.apps.example.com";
    const std::string clientSecret = "fake-secret-0000000000000";

    /// The address at which the consent page, opened at `authAddress`, lands when the user allows or denies.
    std::string answerConsent(const std::string& authAddress, bool allow = true);
    /// An access token for the account, as a sign-in would give.
    std::string issueAccessToken();

    /// A calendar of the account, with its events in order.
    std::string addCalendar(const std::string& summary);
    /// `event` holds Google's members; it gets an "id" unless it has one.
    std::string addEvent(const std::string& calendarId, Value event);
    void changeEvent(const std::string& calendarId, const std::string& eventId, const Value& members);
    void removeEvent(const std::string& calendarId, const std::string& eventId);
    std::vector<Value> events(const std::string& calendarId);
    std::vector<std::string> calendarIds();
    Value calendar(const std::string& calendarId);

    /// Event lists are cut into pages of this many.
    void setPageSize(std::size_t size);
    /// Calendar methods answer 503 from now on, while this is set.
    void setFailing(bool failing);
    /// Calendar methods also fail on this page of an event list, counted from 0.
    void failPage(std::size_t page);
    /// While set, the user details wait before they answer, as a slow Google would.
    void holdUserInfo(bool held);

    std::vector<Request> requests();
    /// Each request so far on a line of its own, with its grant type and the status it was answered with, for the
    /// report of a wait that ends in vain.
    std::string describeRequests();
    std::vector<std::string> issuedAccessTokens();
    std::vector<std::string> issuedRefreshTokens();
    std::vector<std::string> revokedTokens();
    bool isLiveRefreshToken(const std::string& token);

    /// The Google account that signs in from now on.
    void setAccount(Account account);

private:
    struct Calendar {
        std::string summary;
        std::string description;
        std::vector<Value> events;
    };

    void addOAuthPaths();
    void addCalendarPaths();
    bool authorised(const httplib::Request& request);
    void log(const httplib::Request& request);
    void noteAnswer(const httplib::Request& request, const httplib::Response& response);
    std::string newId(const std::string& prefix);
    Value tokenAnswer(bool withRefresh, std::string refreshToken = {});
    Value eventPage(const Calendar& calendar, const std::string& pageToken, int& status);

    Account _account;
    WebServer _server;
    std::mutex _mutex;
    std::condition_variable _released;
    bool _userInfoHeld = false;
    std::map<std::string, Calendar> _calendars;
    std::vector<std::string> _calendarOrder;
    std::map<std::string, std::string> _codes;
    std::vector<std::string> _accessTokens;
    std::vector<std::string> _refreshTokens;
    std::vector<std::string> _revoked;
    std::vector<Request> _requests;
    std::size_t _pageSize = 250;
    std::optional<std::size_t> _failingPage;
    bool _failing = false;
    int _counter = 0;
};

/// Google's side for a test whose service must learn of it before it starts: derive from this before `Journey`, and
/// give the service `{"--google", googleSettings}`.
struct GoogleSide {
    GoogleFake google;
    TemporaryFolder googleFolder;
    std::string googleSettings = google.writeSettings(googleFolder / "google.json");
};

} // namespace qb::test
