/*
 * Runs the Google link from end to end: consent pages, tokens, the queue of calendar requests, the
 * mirroring of calendars and bars to Google, and the pull of Google's events back into the store.
 * A real service process keeps the users and records, while a fake plays Google and fake web views
 * answer the consent pages. Most state is global (the tokens in GoogleManager, the calendar store,
 * the DataBase), so the fixture sets it up and takes it down in a fixed order. Calendar tests link
 * first, then add the workspace calendar, and then add bars, whose events go into that calendar.
 */
#include "base/clock.h"
#include "base/event_loop.h"
#include "base/messenger.h"
#include "connections/amf_service.h"
#include "connections/service_manager.h"
#include "features/calendar/calendar_create_calendar.h"
#include "features/calendar/calendar_create_project.h"
#include "features/calendar/calendar_data_manager.h"
#include "features/calendar/calendar_mirror.h"
#include "features/calendar/calendar_task_event.h"
#include "features/google/calendar/google_creation.h"
#include "features/google/google_calendar_mirror.h"
#include "features/google/google_calendar_service_manager.h"
#include "features/google/google_calendar_sync_util.h"
#include "features/google/google_manager.h"
#include "features/settings/cloud_links_view.h"
#include "model/data_base.h"
#include "model/places/company.h"
#include "model/places/project.h"
#include "model/users/user.h"
#include "model/users/user_info.h"
#include "platform/system/deployment.h"
#include "service/store/database.h"
#include "support/fake_system.h"
#include "support/fake_web_view.h"
#include "support/google_fake.h"
#include "support/service_process.h"
#include "support/signed_in_here.h"
#include "support/trace_record.h"
#include "support/ui_fixture.h"
#include "ui/controls/icon_button.h"
#include "ui/core/text_field.h"
#include "ui/windows/busy_cursor.h"
#include "ui/windows/window_manager.h"

#include <gmock/gmock.h>
#include <source_location>

namespace qb {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Fifty minutes in milliseconds: 50 * 60 * 1000.
constexpr double REFRESH_DELAY = 3'000'000;
constexpr const char* REDIRECT = "https://127.0.0.1:9/google/oauth2callback";
using Service = GoogleCalendarServiceManager;

/// Ann, signed in to the real service, with Google's side played by the fake.
class GoogleLink : public test::UiFixture {
protected:
    // The Google settings have to be in the deployment before the sign-in that uses it. The
    // sign-in must then settle before the calendar records it brought are copied from the DataBase
    // into the store.
    GoogleLink() {
        // Starts from the deployment of the running service, so its other settings stay valid, and
        // swaps in the fake's addresses for Google.
        Deployment deployment = Deployment::load(LocalFile(service.deploymentPath()));
        const Value settings = google.settings(REDIRECT);
        deployment.google = {.clientId = settings["clientId"].text(),
                             .clientSecret = settings["clientSecret"].text(),
                             .authUrl = settings["authUrl"].text(),
                             .tokenUrl = settings["tokenUrl"].text(),
                             .revokeUrl = settings["revokeUrl"].text(),
                             .apiUrl = settings["apiUrl"].text(),
                             .redirectUrl = REDIRECT};
        test::signInHere(deployment, team.a);
        settle();
        CalendarDataManager::setCalendarTasks(DataBase::data()["calendar"]);
        // By default consent is answered at once by the fake. Tests replace this function to
        // tamper with the answer or to leave the page open.
        views.answer = [this](const std::string& address) { return google.answerConsent(address); };
        GoogleManager::init(stage());
        GoogleCalendarMirror::install();
    }

    // The managers and the mirror go first, while the service connection and the records they work
    // with still exist. What they hold is global and would otherwise carry over into the next
    // test.
    void TearDown() override {
        GoogleCalendarServiceManager::kill();
        GoogleManager::kill();
        GoogleCalendarMirror::uninstall();
        ServiceManager::closeService(Services::AMF);
        CalendarDataManager::clear();
        DataBase::clear();
        UiFixture::TearDown();
    }

    // The default argument is evaluated where settle() is called. Handing it on makes a failed
    // wait name the test's own line and not this one.
    void settle(std::source_location where = std::source_location::current()) {
        until([] { return amfService().idle(); }, where);
    }

    /// A wait in vain names its line and tells what Google's side heard, where the link stands and what it traced.
    void until(const std::function<bool()>& condition, std::source_location where = std::source_location::current()) {
        // ASSERT_TRUE leaves just this function. After a wait in vain the test is marked as failed
        // but goes on with its next line, so later failures may only follow from this one.
        ASSERT_TRUE(EventLoop::runUntil(condition)) << "the wait at line " << where.line() << " ended in vain\n"
                                                    << seen();
    }

    std::string seen() {
        return concat("Google heard:\n", google.describeRequests(),
                      "Access tokens issued: ", google.issuedAccessTokens().size(), "; the one held is ", heldToken(),
                      "; linked: ", GoogleManager::isLinked() ? "yes" : "no",
                      "; remote calls idle: ", amfService().idle() ? "yes" : "no", "\nTrace:\n", traced.text());
    }

    // Tells which token is held without printing it. A token held while the fake has issued none
    // also counts as "an earlier one".
    std::string heldToken() {
        const std::vector<std::string> issued = google.issuedAccessTokens();
        if (GoogleManager::accessToken.empty())
            return "none";
        return !issued.empty() && GoogleManager::accessToken == issued.back() ? "the last" : "an earlier one";
    }

    // Goes through the consent page and ends with both tokens held. The mirror and the calendar
    // requests need this first.
    void link() {
        bool granted = false;
        GoogleManager::getRefreshAndAccessToken([&](const GoogleGrant&) { granted = true; });
        until([&] { return granted; });
        ASSERT_TRUE(GoogleManager::isLinked());
    }

    // Matches the start of "VERB /path". The query is kept apart from the line, so the key and
    // page token play no part in the match.
    std::vector<std::string> requestLines(std::string_view prefix) {
        std::vector<std::string> lines;
        for (const auto& request : google.requests())
            if (request.line.starts_with(prefix))
                lines.push_back(request.line);
        return lines;
    }

    /// Ann's workspace calendar for "Studio", mirrored to a new Google calendar.
    CalendarRecord addWorkspaceCalendar() {
        CalendarRecord record(Value::record({{"title", "Studio"},
                                             {"parentType", "account"},
                                             {"parentId", team.a.account},
                                             {"targetType", "company"},
                                             {"targetId", team.company},
                                             {"showInOther", "0"}}));
        make<CalendarCreateCalendar>(record, CalendarCreateCalendar::Completion{}, AllowGoogle::YES, CreateFolder::NO);
        // Google's id alone is not enough: it is saved to the service afterwards, and that call
        // must be over too.
        until([&] { return !record.googleCalendarId().empty() && amfService().idle(); });
        return CalendarDataManager::getCalendarTaskById(record.id());
    }

    // Makes a bar of two hours on 2 March 2015, together with its project. The wait needs a Google
    // id, so the client must be linked and the workspace calendar must exist already.
    CalendarRecord addProjectBar(const std::string& title) {
        CalendarRecord record(Value::record({{"title", title},
                                             {"parentType", "company"},
                                             {"parentId", team.company},
                                             {"startDate", Date::local(2015, 2, 2, 9).time()},
                                             {"endDate", Date::local(2015, 2, 2, 11).time()},
                                             {"isFolder", true},
                                             {"showInOther", "0"}}));
        make<CalendarCreateProject>(record);
        until([&] { return !record.googleCalendarId().empty() && amfService().idle(); });
        // Returns the store's record, found by the id that the service gave, and not the local one
        // that started the creation.
        return CalendarDataManager::getCalendarTaskById(record.id());
    }

    void pull(const CalendarRecord& calendar) {
        // A weak reference does not keep the pull alive, so it turns empty when the pull is over.
        // That is the signal waited for; the service calls that the pull started may still be
        // running, hence the settle().
        const Weak<GoogleCalendarSyncUtil> running =
            GoogleCalendarSyncUtil::sync(calendar, calendar.googleCalendarId());
        until([&] { return !running; });
        settle();
    }

    // For a bar, googleCalendarId holds the id of its event; for a workspace calendar it holds the
    // id of the calendar. The result is an empty record, which tests as false, if no record has
    // the event.
    CalendarRecord recordOfEvent(const std::string& eventId) {
        for (const CalendarRecord& record : CalendarDataManager::calendarTasks())
            if (record.googleCalendarId() == eventId)
                return record;
        return {};
    }

    std::vector<std::string> projectNames() {
        std::vector<std::string> names;
        for (const Ref<Project>& project : DataBase::getCompany(team.company)->projects)
            names.push_back(project->name());
        return names;
    }

    // Members are built in this order and destroyed in reverse: the team needs the running
    // service, and the fake Google outlives both.
    test::TraceRecord traced;
    test::TemporaryProfile profile;
    test::GoogleFake google;
    test::FakeWebViews views;
    test::ServiceProcess service;
    test::Team team = service.addTeam();
};

TEST_F(GoogleLink, SigningInGivesAnAccessTokenAndLinkingGivesBothThroughTheConsentPages) {
    GoogleGrant signedIn;
    // Without a refresh token this asks for an access token alone, which signs in but does not
    // link: the link stands on the refresh token.
    GoogleManager::getAccessToken([&](const GoogleGrant& grant) { signedIn = grant; });
    until([&] { return !signedIn.accessToken.empty(); });
    EXPECT_TRUE(signedIn.refreshToken.empty());
    EXPECT_FALSE(GoogleManager::isLinked());
    ASSERT_EQ(views.made.size(), 1U);
    // Holding a reference keeps the view readable after the manager has disposed of it.
    const Ref<test::FakeWebView> consent = views.made[0];
    EXPECT_TRUE(consent->disposed);
    EXPECT_EQ(consent->redirect, REDIRECT);
    EXPECT_EQ(consent->viewPort, stage().stageRect());
    EXPECT_THAT(consent->address, HasSubstr("response_type=token"));
    EXPECT_THAT(consent->address, HasSubstr("state="));
    EXPECT_THAT(consent->address, HasSubstr("approval_prompt=force"));

    GoogleGrant linked;
    GoogleManager::getRefreshAndAccessToken([&](const GoogleGrant& grant) { linked = grant; });
    until([&] { return !linked.refreshToken.empty(); });
    // Offline access is what makes Google hand out a refresh token as well.
    EXPECT_THAT(views.made[1]->address, HasSubstr("access_type=offline"));
    EXPECT_EQ(GoogleManager::refreshToken, linked.refreshToken);
    EXPECT_EQ(GoogleManager::accessToken, linked.accessToken);

    // Once linked, both only renew, with no page shown.
    GoogleGrant renewed;
    GoogleManager::getAccessToken([&](const GoogleGrant& grant) { renewed = grant; });
    until([&] { return !renewed.accessToken.empty(); });
    // The count stays at two pages, one for the sign-in and one for the linking. The renewal gives
    // a new access token and leaves the refresh token as it was.
    EXPECT_EQ(views.made.size(), 2U);
    EXPECT_NE(renewed.accessToken, linked.accessToken);
    EXPECT_EQ(GoogleManager::accessToken, renewed.accessToken);
    EXPECT_EQ(GoogleManager::refreshToken, linked.refreshToken);
}

TEST_F(GoogleLink, TheAccessTokenIsRenewedFiftyMinutesAfterEachResult) {
    // A session after an earlier one has ended renews its token too.
    GoogleManager::kill();
    GoogleManager::init(stage());
    link();
    const std::size_t issued = google.issuedAccessTokens().size();
    // One millisecond short of the delay nothing may be asked. The loop then runs for a while on a
    // condition that is never true, so that a request sent too early would have time to show.
    advance(REFRESH_DELAY - 1);
    EventLoop::runUntil([] { return false; }, 200);
    EXPECT_EQ(google.issuedAccessTokens().size(), issued);
    advance(1);
    // Both parts matter: exactly one more token was issued, and it is the one now held.
    until([&] {
        return GoogleManager::accessToken == google.issuedAccessTokens().back() &&
               google.issuedAccessTokens().size() == issued + 1;
    });

    // A refused refresh arms the timer again.
    GoogleManager::refreshToken = "1//unknown";
    const std::size_t asked = requestLines("POST /o/oauth2/token").size();
    advance(REFRESH_DELAY);
    until([] { return GoogleManager::accessToken.empty(); });
    advance(REFRESH_DELAY);
    // Two requests, one for each delay that passed. The second proves that the refusal did not
    // stop the timer.
    until([&] { return requestLines("POST /o/oauth2/token").size() == asked + 2; });
}

TEST_F(GoogleLink, AConsentAnswerForAnotherRequestOrAddressIsRefused) {
    const struct {
        const char* name;
        std::function<std::string(const std::string&)> tamper;
    } cases[] = {
        {"another state",
         [](const std::string& address) {
             // Cuts the address at "state=" and puts another value there, as if the answer
             // belonged to a different request.
             const std::size_t state = address.find("state=");
             return address.substr(0, state) + "state=0000";
         }},
        {"another address",
         [](const std::string& address) {
             // Adds one letter to the path and keeps the query. A check that compared only the
             // beginning of the address would let this through.
             return "https://127.0.0.1:9/google/oauth2callbackx" + address.substr(address.find('?'));
         }},
    };
    for (const auto& [name, tamper] : cases) {
        // The tampering function is copied into the answer, as the answer is stored in the views
        // and outlives this pass of the loop.
        views.answer = [&, tamper](const std::string& address) { return tamper(google.answerConsent(address)); };
        // The optional tells a refusal, which calls back with an empty grant, from no call at all.
        std::optional<GoogleGrant> result;
        GoogleManager::getRefreshAndAccessToken([&](const GoogleGrant& grant) { result = grant; });
        until([&] { return result.has_value(); });
        EXPECT_TRUE(result->accessToken.empty()) << name;
        EXPECT_FALSE(GoogleManager::isLinked()) << name;
        // The answer is refused before anything is exchanged for tokens, so the token address
        // hears nothing.
        EXPECT_THAT(requestLines("POST /o/oauth2/token"), IsEmpty()) << name;
    }
}

TEST_F(GoogleLink, KillTakesTheConsentPagesAwayAndCallsNobody) {
    // With no answer set, the consent page stays open until the test acts on it.
    views.answer = nullptr;
    bool called = false;
    GoogleManager::getAccessToken([&](const GoogleGrant&) { called = true; });
    ASSERT_EQ(views.made.size(), 1U);
    stage().setStageSize(900, 700);
    // An open page follows the size of the stage.
    EXPECT_EQ(views.made[0]->viewPort, (Rect{0, 0, 900, 700}));
    GoogleManager::kill();
    EXPECT_TRUE(views.made[0]->disposed);
    // The consent arrives after the kill and must have no effect. The frames that follow give a
    // late callback the chance to show itself.
    views.made[0]->arriveAt(google.answerConsent(views.made[0]->address));
    frames(3);
    EXPECT_FALSE(called);
    EXPECT_TRUE(GoogleManager::accessToken.empty());
}

TEST_F(GoogleLink, RevokingForgetsTheRefreshTokenAtOnce) {
    link();
    // Copied first, because revoking clears the manager's own token.
    const std::string token = GoogleManager::refreshToken;
    bool revoked = false;
    GoogleManager::revokeRefreshToken([&] { revoked = true; });
    // Checked before the loop runs again: the link is gone and the mirror is inactive without
    // waiting for Google's reply.
    EXPECT_FALSE(GoogleManager::isLinked());
    EXPECT_FALSE(CalendarMirror::installed().active());
    until([&] { return revoked; });
    EXPECT_THAT(google.revokedTokens(), ElementsAre(token));
    EXPECT_FALSE(google.isLiveRefreshToken(token));
}

TEST_F(GoogleLink, TheProfilesGoogleColumnLinksAndUnlinksAndARefusedUnlinkKeepsTheLink) {
    const auto links = add<CloudLinksView>();
    const auto caption = [&] { return links->caption(CloudLinksView::GOOGLE)->text(); };
    const auto storedToken = [&] {
        // Looks straight into the service's database, so the test sees what is stored there and
        // not what the client believes.
        return service.db().exists("SELECT 1 FROM users WHERE id = ? AND sealed_refresh_token IS NOT NULL", team.a.id);
    };
    EXPECT_EQ(caption(), "Select to link");
    click(links->button(CloudLinksView::GOOGLE));
    until([] { return GoogleManager::isLinked() && amfService().idle(); });
    const std::string token = GoogleManager::refreshToken;
    EXPECT_TRUE(find("Yor Google account has been linked"));
    EXPECT_EQ(caption(), "Account linked");
    EXPECT_TRUE(storedToken());
    // Closes the message, so that a later find() cannot meet the old one.
    WindowManager::removeAllWindows();

    // The service refuses to unlink somebody else's account.
    const Ref<User> own = UserInfo::user();
    // The session still belongs to the first user while the client now names the second, so the
    // service turns the unlinking down.
    UserInfo::setUser(make<User>(Value::record({{"id", team.b.id}, {"name", "Ann"}})));
    click(links->button(CloudLinksView::GOOGLE));
    clickOn("OK");
    settle();
    EXPECT_FALSE(find("Yor Google account has been unlinked"));
    EXPECT_TRUE(GoogleManager::isLinked());
    EXPECT_EQ(caption(), "Account linked");
    // The service has to agree before Google is asked to revoke. Otherwise a refusal would leave a
    // stored token that no longer works.
    EXPECT_THAT(google.revokedTokens(), IsEmpty());
    WindowManager::removeAllWindows();

    UserInfo::setUser(own);
    click(links->button(CloudLinksView::GOOGLE));
    clickOn("OK");
    settle();
    EXPECT_TRUE(find("Yor Google account has been unlinked"));
    EXPECT_FALSE(GoogleManager::isLinked());
    EXPECT_EQ(caption(), "Select to link");
    EXPECT_FALSE(storedToken());
    // The call to Google is not among the service calls that settle() waits for, so it needs a
    // wait of its own.
    until([&] { return !google.revokedTokens().empty(); });
    EXPECT_THAT(google.revokedTokens(), ElementsAre(token));
    links->close();
}

TEST_F(GoogleLink, WithoutGoogleSettingsTheProfilesGoogleColumnSaysSoAndOpensNothing) {
    Deployment unset = Deployment::current();
    unset.google = {};
    // Replaces the deployment after the fixture has started the session, so the view has to look
    // at the current settings when it is clicked.
    Deployment::setCurrent(unset);
    const auto links = add<CloudLinksView>();
    click(links->button(CloudLinksView::GOOGLE));
    frames();
    EXPECT_TRUE(find("Linking a Google account is not set up for this service."));
    EXPECT_TRUE(views.made.empty());
    EXPECT_EQ(links->caption(CloudLinksView::GOOGLE)->text(), "Select to link");
    links->close();
}

TEST_F(GoogleLink, TheCalendarClientSendsNothingWithoutAnAccessToken) {
    std::optional<Value> reply;
    Service::addMethod(Service::METHOD_GET_CALENDAR_EVENTS, Value::record({{"googleCalendarId", "c"}}),
                       [&](const Value& answer) { reply = answer; });
    // There is no wait before this line: without a token the callback is called with an undefined
    // value inside addMethod itself.
    ASSERT_TRUE(reply.has_value());
    EXPECT_TRUE(reply->isUndefined());
    EXPECT_THAT(requestLines("GET /calendar"), IsEmpty());
}

TEST_F(GoogleLink, CalendarRequestsGoOneAtATimeWithTheTokenAndOneKey) {
    link();
    const std::string calendarId = google.addCalendar("Studio");
    const std::string eventId = google.addEvent(calendarId, Value::record({{"summary", "Shoot"}}));
    const Value ids = Value::record({{"googleCalendarId", calendarId}, {"googleEventId", eventId}});
    std::vector<std::string> heard;
    // The name is copied into the returned callback, which runs after hear() has ended. A reply
    // that is text counts as "empty", which is how Google's bodiless answer to a deletion arrives.
    const auto hear = [&](const char* name) {
        return [&, name](const Value& reply) {
            heard.push_back(concat(name, " ", reply.isText() ? "empty" : reply["id"].text()));
        };
    };
    // The change must come before the deletion of the same event. It can succeed only if the queue
    // keeps the order in which requests were added.
    Service::addMethod(Service::METHOD_CHANGE_EVENT, ids, hear("change"));
    Service::addMethod(Service::METHOD_DELETE_EVENT_FROM_CALENDAR, ids, hear("delete"));
    Service::addMethod(Service::METHOD_ADD_CALENDAR, Value::record({{"title", "New"}}), hear("calendar"));
    until([&] { return heard.size() == 3; });
    EXPECT_EQ(heard[0], "change " + eventId);
    EXPECT_EQ(heard[1], "delete empty");
    EXPECT_EQ(heard[2], "calendar " + google.calendarIds().back());

    const auto requests = google.requests();
    std::vector<std::string> keys;
    for (const auto& request : requests) {
        // Picks out the three requests queued above and skips those for tokens. The POST line is
        // compared whole, so the creation of an event would not match.
        if (!request.line.starts_with("PATCH /calendar") && !request.line.starts_with("DELETE /calendar") &&
            request.line != "POST /calendar/v3/calendars")
            continue;
        EXPECT_EQ(request.headers.at("Authorization"), "Bearer " + GoogleManager::accessToken);
        // The version header goes with the PATCH and the DELETE but not with the POST.
        EXPECT_EQ(request.headers.count("GData-Version"), request.line.starts_with("POST") ? 0U : 1U) << request.line;
        keys.push_back(request.query);
    }
    ASSERT_EQ(keys.size(), 3U);
    // The key is twenty letters, and the lines below require the same one in all three requests.
    EXPECT_THAT(keys[0], testing::MatchesRegex("key=[A-Za-z]{20}"));
    EXPECT_EQ(keys[1], keys[0]);
    EXPECT_EQ(keys[2], keys[0]);
}

TEST_F(GoogleLink, AFailedRequestIsHandedOnAndTheQueueGoesOn) {
    link();
    const std::string calendarId = google.addCalendar("Studio");
    google.setFailing(true);
    std::vector<Value> replies;
    const Value data = Value::record({{"googleCalendarId", calendarId}});
    Service::addMethod(Service::METHOD_GET_CALENDAR_EVENTS, data, [&](const Value& reply) {
        replies.push_back(reply);
        // Google recovers inside the first callback. The second request succeeds because it is
        // sent only after the first has been answered; sent together, both would fail.
        google.setFailing(false);
    });
    Service::addMethod(Service::METHOD_GET_CALENDAR_EVENTS, data,
                       [&](const Value& reply) { replies.push_back(reply); });
    until([&] { return replies.size() == 2; });
    // The failure reaches the caller as a reply with an error and without items, so a caller has
    // to check for it before reading the list.
    EXPECT_FALSE(replies[0]["error"].text().empty());
    EXPECT_FALSE(replies[0].has("items"));
    EXPECT_TRUE(replies[1]["items"].isList());
}

TEST_F(GoogleLink, KillDropsWaitingRequestsUnheard) {
    link();
    const Value data = Value::record({{"googleCalendarId", google.addCalendar("Studio")}});
    int heard = 0;
    for (int i = 0; i < 3; ++i)
        Service::addMethod(Service::METHOD_GET_CALENDAR_EVENTS, data, [&](const Value&) { ++heard; });
    Service::kill();
    // Adds 10 and not 1, so the sum tells who was heard: exactly 10 means that the three dropped
    // callbacks stayed silent and that the client works again after kill().
    Service::addMethod(Service::METHOD_GET_CALENDAR_EVENTS, data, [&](const Value&) { heard += 10; });
    until([&] { return heard != 0; });
    EXPECT_EQ(heard, 10);
}

TEST_F(GoogleLink, NewCalendarsAndProjectBarsAreMirroredToGoogle) {
    link();
    const CalendarRecord calendar = addWorkspaceCalendar();
    ASSERT_THAT(google.calendarIds(), ElementsAre(calendar.googleCalendarId()));
    EXPECT_EQ(google.calendar(calendar.googleCalendarId())["summary"].text(), "Studio");

    const CalendarRecord bar = addProjectBar("Shoot");
    const std::vector<Value> events = google.events(calendar.googleCalendarId());
    ASSERT_EQ(events.size(), 1U);
    // The bar's googleCalendarId is the id of its event, within the calendar whose id the
    // workspace record holds.
    EXPECT_EQ(events[0]["id"].text(), bar.googleCalendarId());
    EXPECT_EQ(events[0]["summary"].text(), "Shoot");
    EXPECT_EQ(events[0]["start"]["dateTime"].text(), "2015-03-02T09:00:00-00:00");
    // The service keeps the event's id too.
    std::string kept;
    // Asks the service for the records afresh, since the local store would show the id even if it
    // had never been saved.
    amfService().addRequest(AMFServiceMethod::GET_USER_DATA,
                            [&](const AMFResult& answer) {
                                for (const Value& record : answer.data["calendar"].items())
                                    if (record["id"].toId() == bar.id())
                                        kept = record["googleCalendarId"].text();
                            },
                            {});
    settle();
    EXPECT_EQ(kept, bar.googleCalendarId());
}

TEST_F(GoogleLink, AChangeMadeWhileGoogleCreatesTheEventReachesGoogleToo) {
    link();
    const CalendarRecord calendar = addWorkspaceCalendar();
    // Nothing changed meanwhile: nothing more goes to Google.
    addProjectBar("Shoot");
    // The baseline for the rest of the test: creating a bar alone sends no PATCH, so the one
    // counted later comes from the change.
    EXPECT_THAT(requestLines("PATCH /calendar"), IsEmpty());

    CalendarRecord bar(Value::record({{"title", "Grade"},
                                      {"parentType", "company"},
                                      {"parentId", team.company},
                                      {"startDate", Date::local(2015, 2, 2, 9).time()},
                                      {"endDate", Date::local(2015, 2, 2, 11).time()},
                                      {"showInOther", "0"}}));
    // Made without Google, so that the test can start the creation of the event itself and step in
    // before it is answered.
    make<CalendarCreateProject>(bar, CalendarCreateProject::Completion{}, AllowGoogle::NO, CreateFolder::NO);
    until([&] { return bar.id() != 0 && amfService().idle(); });
    // The store holds its own copy, as after a reload; the event goes to Google as the bar stood.
    const CalendarRecord sent(bar.fields().clone());
    Value data = sent.fields().clone();
    data.set("googleCalendarId", calendar.googleCalendarId());
    bool done = false;
    make<GoogleCreation>(sent, Service::METHOD_ADD_EVENT_TO_CALENDAR, data, [&] { done = true; });
    // Moved two days on and answered by the service before Google answered.
    CalendarRecord moved = CalendarRecord::partial(bar.id());
    moved.setStartDate(Date::local(2015, 2, 4, 9));
    moved.setEndDate(Date::local(2015, 2, 4, 11));
    CalendarDataManager::update(moved);
    // The id is in the store as soon as Google gives it, before the service has it.
    until([&] { return !CalendarDataManager::getCalendarTaskById(bar.id()).googleCalendarId().empty(); });
    // The creation is finished only when the service has the id as well, so here it must still be
    // under way.
    EXPECT_FALSE(done);
    // Nobody asked for that save: the pointer stays free while it goes, for a drag of the new event.
    EXPECT_FALSE(BusyCursor::isShown());
    // Once the id is known, the stored dates differ from those sent, and a single PATCH moves the
    // event from 2 March to 4 March.
    until([&] { return done && requestLines("PATCH /calendar").size() == 1; });

    const std::string eventId = CalendarDataManager::getCalendarTaskById(bar.id()).googleCalendarId();
    std::string start;
    for (const Value& event : google.events(calendar.googleCalendarId()))
        if (event["id"].text() == eventId)
            start = event["start"]["dateTime"].text();
    EXPECT_EQ(start, "2015-03-04T09:00:00-00:00");
}

TEST_F(GoogleLink, APullMergesChangedEventsCreatesProjectsAndDeletesVanishedOnes) {
    link();
    const CalendarRecord calendar = addWorkspaceCalendar();
    const CalendarRecord kept = addProjectBar("Shoot");
    const CalendarRecord dropped = addProjectBar("Rehearsal");
    const std::string calendarId = calendar.googleCalendarId();
    // Sets up the three cases of a merge on Google's side: one event changed, one removed, and one
    // added that no record knows.
    google.changeEvent(calendarId, kept.googleCalendarId(),
                       Value::record({{"summary", "Shoot outside"}, {"location", "Park"}}));
    google.removeEvent(calendarId, dropped.googleCalendarId());
    const std::string added =
        google.addEvent(calendarId, Value::record({{"summary", "Premiere"},
                                                   {"start", Value::record({{"date", "2015-03-01"}})},
                                                   {"end", Value::record({{"date", "2015-03-04"}})}}));

    pull(calendar);

    const CalendarRecord changed = CalendarDataManager::getCalendarTaskById(kept.id());
    EXPECT_EQ(changed.title(), "Shoot outside");
    EXPECT_EQ(changed.place(), "Park");
    // A record that is not found tests as false: the event vanished from a complete listing, so
    // its record went too.
    EXPECT_FALSE(CalendarDataManager::getCalendarTaskById(dropped.id()));
    const CalendarRecord premiere = recordOfEvent(added);
    ASSERT_TRUE(premiere);
    EXPECT_TRUE(premiere.isFolder());
    EXPECT_EQ(premiere.showInOther(), ShowInOther::BOTH);
    EXPECT_EQ(premiere.color(), CalendarRecord::DEFAULT_COLOR);
    EXPECT_TRUE(premiere.allday());
    EXPECT_EQ(premiere.startDate().time(), Date::local(2015, 2, 1).time());
    // Google's end of 4 March is exclusive, so the last day is 3 March. Only the day is compared,
    // not the hour at which the record ends.
    EXPECT_TRUE(premiere.endDate().sameDay(Date::local(2015, 2, 3)));
    EXPECT_EQ(premiere.targetType(), DataType::PROJECT);
    EXPECT_THAT(projectNames(), testing::Contains("Premiere"));
    // Nothing of the merge went back to Google.
    EXPECT_THAT(requestLines("PATCH /calendar"), IsEmpty());
    EXPECT_THAT(requestLines("DELETE /calendar"), IsEmpty());
    // The slash at the end leaves out the creation of the calendar itself. The two matches are the
    // events of the two bars; a third would mean that "Premiere" had been sent back to Google.
    EXPECT_EQ(requestLines("POST /calendar/v3/calendars/").size(), 2U);
}

TEST_F(GoogleLink, PullsThatFindNothingNewChangeNothingAndMakeNoProjectTwice) {
    link();
    const CalendarRecord calendar = addWorkspaceCalendar();
    addProjectBar("Shoot");
    google.addEvent(calendar.googleCalendarId(), Value::record({{"summary", "Premiere"},
                                                                {"start", Value::record({{"date", "2015-03-01"}})},
                                                                {"end", Value::record({{"date", "2015-03-02"}})}}));
    // Two pulls at once give one object and one project.
    const Weak<GoogleCalendarSyncUtil> first = GoogleCalendarSyncUtil::sync(calendar, calendar.googleCalendarId());
    // While a pull of this calendar is running, another sync returns the same object. Two separate
    // pulls would each find the event unknown and make a project for it.
    EXPECT_EQ(GoogleCalendarSyncUtil::sync(calendar, calendar.googleCalendarId()).get(), first.get());
    // Waits for the pull alone and leaves out settle() on purpose, so that the service may still
    // be busy with the new project.
    until([&] { return !first; });
    // The next pull starts while the project of the first is still being made.
    pull(calendar);
    pull(calendar);
    EXPECT_EQ(std::ranges::count(projectNames(), "Premiere"), 1);

    int saves = 0;
    // Counts the change events that a pull sets off. With both sides equal there must be none, or
    // each pull would cause needless saves.
    Messenger::addEventListener(CalendarTaskEvent::CALENDAR_TASK_CHANGE, &scene(), [&] { ++saves; });
    pull(calendar);
    EXPECT_EQ(saves, 0);
}

TEST_F(GoogleLink, AFailedOrUnfinishedPullDeletesNothing) {
    link();
    const CalendarRecord calendar = addWorkspaceCalendar();
    std::vector<CalendarRecord> bars;
    for (const char* title : {"One", "Two", "Three"})
        bars.push_back(addProjectBar(title));
    const std::size_t stored = CalendarDataManager::calendarTasks().size();

    // One event to a page makes three pages for three bars. With the second failing, the pull
    // knows only the first event, and two bars look as if they had vanished.
    google.setPageSize(1);
    google.failPage(2);
    pull(calendar);
    // Now every request fails, so the pull sees no event at all. This must not be taken for an
    // empty calendar.
    google.setFailing(true);
    pull(calendar);
    EXPECT_EQ(CalendarDataManager::calendarTasks().size(), stored);

    // With every page, the events of the later pages are found.
    google.setFailing(false);
    // There are far fewer pages than 99, so no page fails any more.
    google.failPage(99);
    google.removeEvent(calendar.googleCalendarId(), bars[0].googleCalendarId());
    pull(calendar);
    // Only the bar whose event was removed goes. The other two survive because the pull follows
    // the listing to its last page before it deletes.
    EXPECT_FALSE(CalendarDataManager::getCalendarTaskById(bars[0].id()));
    EXPECT_TRUE(CalendarDataManager::getCalendarTaskById(bars[1].id()));
    EXPECT_TRUE(CalendarDataManager::getCalendarTaskById(bars[2].id()));
}

} // namespace
} // namespace qb
