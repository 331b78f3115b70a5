/*
 * Runs the client on a test stage against a real service process and checks what is left, shown or
 * locked as users sign in, sign out and start over. Remoting calls pass through `SpoilingGateway`,
 * which forwards them over TLS and rewrites the answers to chosen methods. `Session` points the
 * current deployment at that gateway before a test creates the `SystemManager`, so the order is
 * fixture, optional change of deployment or spoil, `start`, then sign-in. Tests wait for the
 * service with `await` and move the clock with `advance` for animations and timeouts.
 */
#include "app/system_manager.h"
#include "app/workplace/content_blocker.h"
#include "base/clock.h"
#include "base/event_loop.h"
#include "base/messenger.h"
#include "base/object.h"
#include "base/text.h"
#include "connections/service_manager.h"
#include "features/diagnostics/profiler.h"
#include "features/navigator/operating_menu.h"
#include "features/viewers/drawing/note_tool.h"
#include "model/events/conference_event.h"
#include "model/events/data_menu_event.h"
#include "model/events/event_type.h"
#include "model/events/service_status_event.h"
#include "model/media/note.h"
#include "model/places/account.h"
#include "model/selection.h"
#include "model/users/user.h"
#include "model/users/user_info.h"
#include "platform/input/keyboard.h"
#include "platform/input/keyboard_event.h"
#include "platform/input/stage_input.h"
#include "platform/system/deployment.h"
#include "support/fake_system.h"
#include "support/port_gate.h"
#include "support/service_process.h"
#include "support/stage_fixture.h"
#include "support/web_server.h"
#include "ui/controls/inputs/text_input.h"
#include "ui/core/text_field.h"
#include "ui/windows/busy_cursor.h"
#include "wire/remoting.h"

#include <httplib.h>

#include <mutex>

namespace qb {
namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::MatchesRegex;
using testing::Not;

/// Stands between the client and the service's gateway, and spoils the answers to the methods that a test names.
class SpoilingGateway {
public:
    /// Turns the service's answer into what the client gets; an empty result spoils the whole body.
    using Spoil = std::function<std::optional<Value>(const Value& answer)>;

    explicit SpoilingGateway(const test::ServiceProcess& service)
        : _service(service.deployment()["domain"].text()), _certificate(service.stateFolder() + "/certificate.pem") {
        _front->Post(
            "/", [this](const httplib::Request& request, httplib::Response& response) { forward(request, response); });
        _front.url();
    }

    // A later call for the same method replaces the earlier one; a test ends a spoil by setting
    // one that returns the answer as it is. The lock is needed because `spoiled` reads the map
    // while requests are handled.
    void spoil(const std::string& method, Spoil spoil) {
        const std::lock_guard lock(_mutex);
        _spoils[method] = std::move(spoil);
    }

    Deployment deployment(Deployment deployment) {
        const std::string url = _front.url();
        deployment.domain = url.substr(url.find("//") + 2);
        deployment.certificate = _front.certificate();
        return deployment;
    }

private:
    void forward(const httplib::Request& request, httplib::Response& response) {
        // The domain must name a port: of `host:4433` the part before the colon is the host, and
        // `split` gives 4433 as its second piece.
        httplib::SSLClient service(_service.substr(0, _service.find(':')), toInt(parseInt(split(_service, ":")[1])));
        service.set_ca_cert_path(_certificate, _certificate.substr(0, _certificate.rfind('/')));
        httplib::Headers headers;
        // Cookies must pass both ways for a session kept in them to last from call to call.
        if (request.has_header("Cookie"))
            headers.emplace("Cookie", request.get_header_value("Cookie"));
        const httplib::Result answer = service.Post("/", headers, request.body, std::string(REMOTING_CONTENT_TYPE));
        if (!answer)
            return void(response.status = 502);
        if (answer->has_header("Set-Cookie"))
            response.set_header("Set-Cookie", answer->get_header_value("Set-Cookie"));
        response.set_content(spoiled(request.body, answer->body), std::string(REMOTING_CONTENT_TYPE));
    }

    // One packet may hold several calls. The method's name is taken from the request, so answers
    // are matched to it by position: with a spoil for the second of two calls, just the message at
    // index 1 changes.
    std::string spoiled(const std::string& calls, const std::string& answers) {
        const RemotingPacket asked = decodeRemoting(asBytes(calls));
        RemotingPacket given = decodeRemoting(asBytes(answers));
        // Held while the spoils run, so a spoil must not call `spoil` itself: the mutex is not
        // recursive.
        const std::lock_guard lock(_mutex);
        for (std::size_t index = 0; index < asked.messages.size() && index < given.messages.size(); ++index) {
            const auto found = _spoils.find(asked.messages[index].target);
            if (found == _spoils.end())
                continue;
            const std::optional<Value> changed = found->second(given.messages[index].body);
            if (!changed)
                return "\x11 no answer at all";
            given.messages[index].body = *changed;
        }
        return std::string(asText(encodeRemoting(given)));
    }

    std::string _service;
    std::string _certificate;
    test::WebServer _front{test::WebServer::Security::TLS};
    std::mutex _mutex;
    std::map<std::string, Spoil> _spoils;
};

/// The whole client on the stage, against the real service through a gateway that can spoil answers.
class Session : public test::StageFixture {
protected:
    Session() {
        Deployment::setCurrent(gateway.deployment(Deployment::load(LocalFile(service.deploymentPath()))));
        ann = service.addUser("Ann");
    }

    // The client leaves the stage before the fixture goes, and the deployment is cleared last, so
    // that the next test starts without this one's addresses. A test that did not call `start` has
    // no root to remove.
    void TearDown() override {
        if (_root)
            _root->removeFromParent();
        _root = nullptr;
        StageFixture::TearDown();
        Deployment::setCurrent({});
    }

    void start() { _root = add<SystemManager>(); }
    void restart() {
        if (_root)
            _root->removeFromParent();
        // An empty turn lets the objects that the old client released be destroyed before a new
        // one is built; `_root` itself holds the old manager until `start` replaces it.
        EventLoop::turn([] {});
        start();
    }

    // Gives false once the limit has passed, so callers assert on it; inside a helper a failed
    // ASSERT ends that helper, not the test that called it.
    static bool await(const std::function<bool()>& condition) { return EventLoop::runUntil(condition, 60'000); }
    static bool shows(const std::string& label) { return bool(find(label)); }
    static bool waitsOnTheService() { return BusyCursor::initialized() && BusyCursor::isShown(); }

    static void fill(const std::string& name, const std::string& text) {
        for (const Ref<TextInput>& input : findAll<TextInput>())
            if (input->name() == name)
                return input->setText(text);
        FAIL() << "No input named " << name;
    }

    // Stops at the click and does not wait for the outcome, for tests in which the sign-in is
    // meant to fail or to stall.
    void typeLogin() {
        ASSERT_TRUE(await([] { return shows("Sign in with email"); }));
        fill("email", ann.email);
        fill("password", ann.password);
        clickOn("Sign in with email");
    }

    void signIn() {
        typeLogin();
        ASSERT_TRUE(await([] { return shows("userName") && !waitsOnTheService(); }));
    }

    void signOut() {
        moveMouse(find("userName"));
        ASSERT_TRUE(await([] { return shows("Sign out"); }));
        clickOn("Sign out");
        clickOn("OK");
        ASSERT_TRUE(await([] { return shows("Sign in with email") && !waitsOnTheService(); }));
    }

    /// What is alive, once what closes with an animation has gone.
    static std::map<std::string, std::size_t> census() {
        // The clock must move first so that closing animations end, then an empty turn destroys
        // what they let go of; counted earlier, those objects would look like leaks.
        advance(2000);
        EventLoop::turn([] {});
        std::map<std::string, std::size_t> counts{{"listeners", 0}, {"timers", Clock::alarmCount()}};
        for (const Object* object : Object::all()) {
            ++counts["objects"];
            if (const auto* dispatcher = dynamic_cast<const EventDispatcher*>(object))
                counts["listeners"] += dispatcher->listenerCount();
        }
        return counts;
    }

    // Declared before the gateway, whose constructor reads the service's deployment and state
    // folder; members are built in this order and destroyed in reverse.
    test::ServiceProcess service;
    SpoilingGateway gateway{service};
    test::TemporaryProfile profile;
    test::FakeCredentialStore credentials;
    test::TestUser ann;
    Ref<SystemManager> _root;
};

TEST_F(Session, TenSignOutsLeaveNothingOfTheEarlierSessionsBehind) {
    start();
    signIn();
    signOut();
    // The first round is the baseline, as it also creates what is made once and kept. Nine more
    // rounds follow, so a single object left behind by each would show as a difference of nine.
    const auto settled = census();
    for (int round = 1; round < 10; ++round) {
        signIn();
        signOut();
    }
    const auto later = census();
    for (const char* kind : {"objects", "listeners", "timers"})
        EXPECT_EQ(later.at(kind), settled.at(kind)) << kind;
    for (const std::string& text : shownTexts())
        EXPECT_THAT(text, Not(HasSubstr("Ann's account"))) << text;
}

// A channel that never answers times out, and its alert leads back to the sign-in screen: the workplace goes before it
// was ever built, and what listened for the calls of that channel goes with it.
TEST_F(Session, AWorkplaceLeftWhileItsChannelConnectsLeavesNothingBehind) {
    test::PortGate channel(service.port("rtmp"));
    channel.hold();
    Deployment deployment = Deployment::current();
    deployment.rtmp = concat("rtmp://127.0.0.1:", channel.port(), "/qb");
    Deployment::setCurrent(deployment);
    start();
    ASSERT_TRUE(await([] { return shows("Sign in with email") && !waitsOnTheService(); }));
    const auto before = census();

    typeLogin();
    // The service object must exist before the clock moves, or the 15'000 would pass before there
    // is a channel to time out.
    ASSERT_TRUE(await([] { return bool(ServiceManager::rtmpService()); }));
    advance(15'000);
    ASSERT_TRUE(await([] { return shows("Temporarily unable connect to server.\nPlease try again later."); }));
    clickOn("OK");
    ASSERT_TRUE(await([] { return shows("Sign in with email") && !waitsOnTheService(); }));
    const auto after = census();
    for (const char* kind : {"objects", "listeners", "timers"})
        EXPECT_EQ(after.at(kind), before.at(kind)) << kind;
}

TEST_F(Session, InTheSmallestWindowTheHeaderStaysClearOfTheModuleTabs) {
    start();
    signIn();
    stage().setStageSize(SystemManager::MINIMUM_WINDOW.width, SystemManager::MINIMUM_WINDOW.height);
    // Measures both headers against the last tab in one common coordinate space; a failed ASSERT
    // leaves just this lambda.
    const auto checkClear = [](const char* when) {
        SCOPED_TRACE(when);
        // Tabs and headers still moving would give positions that mean nothing.
        finishTweens();
        const Rect lastTab = find("SETTINGS")->parent()->getBounds(nullptr);
        for (const char* label : {"userName", "accountName"}) {
            const Rect header = find(label)->getBounds(nullptr);
            // A header of no width could pass the two checks below without being seen.
            ASSERT_GT(header.width, 0) << label;
            EXPECT_GT(header.x, lastTab.right()) << label;
            EXPECT_LE(header.right(), SystemManager::MINIMUM_WINDOW.width) << label;
        }
    };
    checkClear("navigation folded");
    // The navigation column, open, pushes the tabs to the right.
    findAll<OperatingMenu>().at(0)->changeView(false);
    checkClear("navigation open");
    // Names of sixty letters are cut off short of the tabs.
    UserInfo::user()->setName(std::string(60, 'W'));
    Selection::current().account->setName(std::string(60, 'M'));
    Messenger::dispatchEvent(DataMenuEvent::CHANGE_SELECTED_ACCOUNT, Selection::current());
    frames();
    checkClear("long names");
    // `concat` builds the pattern `W+\.\.\.`, which must match the entire text: `WWWW...` passes,
    // while the uncut sixty letters fail for want of dots.
    for (const auto& [label, letter] : {std::pair{"userName", 'W'}, std::pair{"accountName", 'M'}}) {
        const std::string shown = find(label).as<TextField>()->text();
        EXPECT_THAT(shown, MatchesRegex(concat(letter, "+\\.\\.\\."))) << "the name's end gives way to dots";
    }
    // The hidden BLACKBOARD header after SETTINGS takes none of the room that a cut name may use: a name starts within
    // the header's gap and one letter of the last tab, wherever the clocks leave it (they grow wider at 10pm).
    constexpr double GAP_AND_ONE_LETTER = 10 + 20;
    const double lastTabEnd = find("SETTINGS")->parent()->getBounds(nullptr).right();
    for (const char* label : {"userName", "accountName"})
        EXPECT_LT(find(label)->getBounds(nullptr).x, lastTabEnd + GAP_AND_ONE_LETTER) << label;
}

TEST_F(Session, WhileALeaderDrivesNoKeyButEnterReachesTheStageSoTheInspectorStaysShut) {
    start();
    signIn();
    moveMouse({stage().stageWidth() - 10, stage().stageHeight() - 10});
    std::vector<int> heard;
    stage().on(KeyboardEvent::KEY_DOWN, _root.get(),
               [&](const KeyboardEvent& event) { heard.push_back(event.keyCode); });
    Messenger::dispatchEvent(ConferenceEvent::LOCK_CONTENT, true);
    // The same keys open the profiler once the lock is off, which shows that it was the lock that
    // kept them back here and not a wrong shortcut.
    key('P', {.shiftKey = true, .ctrlKey = true});
    key(Keyboard::ENTER);
    EXPECT_FALSE(Profiler::isOpen());
    EXPECT_THAT(heard, testing::ElementsAre(Keyboard::ENTER));

    Messenger::dispatchEvent(ConferenceEvent::LOCK_CONTENT, false);
    key('P', {.shiftKey = true, .ctrlKey = true});
    EXPECT_TRUE(Profiler::isOpen());
    // Its rows would show the next user this one's objects.
    Messenger::dispatchEvent(ServiceStatusEvent::ANOTHER_CLIENT);
    EXPECT_FALSE(Profiler::isOpen());
    EXPECT_FALSE(Profiler::keys().contains("app"));
    EXPECT_TRUE(Profiler::keys().contains("root"));
}

TEST_F(Session, ACoverLeftWithoutALeaderGoesAtTheFirstClick) {
    start();
    signIn();
    Messenger::dispatchEvent(ConferenceEvent::LOCK_CONTENT, true);
    const Ref<ContentBlocker> cover = findAll<ContentBlocker>().at(0);
    ASSERT_TRUE(cover->visible());
    // No one leads here, as the event was sent by the test alone, so one click is enough to take
    // the cover away.
    click({100, 30});
    EXPECT_FALSE(cover->visible());
}

TEST_F(Session, WhileALeaderDrivesANoteStillTakesTheKeysTypedIntoItAndNothingElseDoes) {
    start();
    signIn();
    const auto other = add<TextField>();
    other->setType(TextFieldType::INPUT);
    const auto note = add<NoteTool>(make<Note>());
    std::vector<int> heard;
    stage().on(KeyboardEvent::KEY_DOWN, _root.get(),
               [&](const KeyboardEvent& event) { heard.push_back(event.keyCode); });
    Messenger::dispatchEvent(ConferenceEvent::LOCK_CONTENT, true);

    note->setFocus();
    type("Hi");
    // Composed text shows at the caret before it is final, hence "Hi" and "ni"; the commit then
    // puts its own text in place of the "ni".
    stage().input().composeText("ni");
    EXPECT_EQ(note->text(), "Hini");
    stage().input().commitText("你");
    EXPECT_EQ(note->text(), "Hi你");
    // The shortcuts of the screens around the note never hear what is typed into it.
    EXPECT_THAT(heard, testing::IsEmpty());
    key(Keyboard::ENTER);
    EXPECT_EQ(note->note()->name, "Hi你");

    // Nor does an input method write past the lock elsewhere, not even what it is still composing; and what it showed
    // there before the lock goes once it composes on.
    stage().setFocus(other);
    type("Hi");
    stage().input().composeText("ni");
    EXPECT_EQ(other->text(), "");
    stage().input().commitText("你");
    EXPECT_EQ(other->text(), "");
    Messenger::dispatchEvent(ConferenceEvent::LOCK_CONTENT, false);
    // Unlocked, this composition is shown; the lock then falls in the middle of it, and the next
    // `composeText` must remove the "ni" and not add the "nih".
    stage().input().composeText("ni");
    Messenger::dispatchEvent(ConferenceEvent::LOCK_CONTENT, true);
    stage().input().composeText("nih");
    EXPECT_EQ(other->text(), "");
}

// A lost connection's alert starts over once it is confirmed. While the service was away that showed the sign-in
// screen; back, the service still holds the session, and the user must not be typing into a form that then vanishes.
TEST_F(Session, StartingOverShowsNoSignInFormUntilTheSessionIsKnown) {
    start();
    signIn();
    // Only the session check fails, so the client falls back to the sign-in screen although the
    // service still holds the session.
    gateway.spoil("Service_Auth.isUser", [](const Value&) { return std::nullopt; });
    Messenger::dispatchEvent(EventType::RELOAD);
    ASSERT_TRUE(await([] { return shows("Sign in with email") && !waitsOnTheService(); }));
    if (shows("OK"))
        clickOn("OK");

    gateway.spoil("Service_Auth.isUser", [](const Value& answer) { return std::optional(answer); });
    Messenger::dispatchEvent(EventType::RELOAD);
    // Checked at once, before any wait, as the form might flash up and be gone by the time the
    // session is known.
    EXPECT_FALSE(shows("Sign in with email"));
    EXPECT_TRUE(await([] { return shows("userName") && !waitsOnTheService(); }));
    EXPECT_FALSE(shows("Sign in with email"));
}

TEST_F(Session, AMalformedAnswerEndsInAMessageOrTheSignInScreenAndNeverLeavesThePointerBusy) {
    struct Case {
        const char* what;
        const char* method;
        SpoilingGateway::Spoil spoil;
        // Set where the spoiled method is called while the client starts, so the spoil has to be
        // there before `restart`, and no login is typed.
        bool atStart = false;
    };
    const auto field = [](const char* name, Value value) {
        return [name, value](const Value& answer) { return std::optional(answer.clone().set(name, value)); };
    };
    // Both levels are cloned, the answer and its `data` record, so that setting the field touches
    // neither of the received values.
    const auto dataField = [](const char* name, Value value) {
        return [name, value](const Value& answer) {
            Value changed = answer.clone();
            changed.set("data", answer["data"].clone().set(name, value));
            return std::optional(changed);
        };
    };
    const std::vector<Case> cases{
        {"no body", "Service_Auth.getUserData", [](const Value&) { return std::nullopt; }},
        {"data that is no record", "Service_Auth.getUserData", field("data", "garbled")},
        {"no status", "Service_Auth.getUserData",
         [](const Value& answer) {
             Value changed = answer.clone();
             changed.remove("statusCode");
             return std::optional(changed);
         }},
        {"a user of the wrong kind", "Service_Auth.getUserData", dataField("userInfo", Value::list({1, 2}))},
        {"accounts as a text", "Service_Auth.getUserData", dataField("accounts", "none")},
        {"a session check without a body", "Service_Auth.isUser", [](const Value&) { return std::nullopt; }, true},
        {"a session check that is no record", "Service_Auth.isUser", field("data", 7), true},
        {"a sign-in that names nobody", "Service_Auth.login", field("data", Value::record())},
    };
    // The cases share one client unless `atStart` asks for a new one, so each must end where the
    // next can begin: spoil ended, alert closed, signed out.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gateway.spoil(c.method, c.spoil);
        if (c.atStart || !_root)
            restart();
        if (!c.atStart)
            typeLogin();
        // Either it signs in all the same, or a message explains, or the sign-in screen is back.
        EXPECT_TRUE(await(
            [] { return !waitsOnTheService() && (shows("OK") || shows("userName") || shows("Sign in with email")); }));
        // Restored before the alert is confirmed, since OK may start the client over and make the
        // same call again.
        gateway.spoil(c.method, [](const Value& answer) { return std::optional(answer); });
        if (shows("OK"))
            clickOn("OK");
        ASSERT_TRUE(await([] { return !waitsOnTheService() && !shows("OK"); }));
        // An answer the client could live with has signed in, and the next case needs the form to
        // type into.
        if (shows("userName"))
            signOut();
        ASSERT_TRUE(await([] { return shows("Sign in with email") || shows("userName"); }));
    }
}

} // namespace
} // namespace qb
