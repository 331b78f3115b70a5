/*
 * Drives the gateway calls, the RTMP channel and the RTMFP peer link against a real service, and
 * then the gateway calls against a web server that answers with faults. The first fixture sends
 * its traffic through port gates, so that a test can cut a connection while it is in use. Handlers
 * made by note() append words to one list, and await() checks what arrived there. The deployment,
 * the services and the current user are global, so the fixtures set them up before a test and
 * TearDown closes the services again.
 */
#include "base/messenger.h"
#include "base/trace.h"
#include "connections/amf_service.h"
#include "connections/channel.h"
#include "connections/hosts.h"
#include "connections/rtmfp_pinger.h"
#include "connections/rtmfp_service.h"
#include "model/events/event_type.h"
#include "model/users/user.h"
#include "model/users/user_info.h"
#include "platform/system/deployment.h"
#include "support/port_gate.h"
#include "support/service_process.h"
#include "support/ui_fixture.h"
#include "support/web_server.h"
#include "ui/windows/busy_cursor.h"
#include "wire/remoting.h"

#include <gmock/gmock.h>

namespace qb {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

/// The three connections against the real service, each behind a gate that a test can shut.
class Connections : public test::UiFixture {
protected:
    Connections() {
        Deployment deployment = Deployment::load(LocalFile(service.deploymentPath()));
        // The gates' ports replace the service's own before the deployment is handed on, as the
        // addresses used from here on are taken from it. Only the gateway and the RTMP channel are
        // redirected.
        deployment.domain = concat("127.0.0.1:", gateway.port());
        deployment.rtmp = concat("rtmp://127.0.0.1:", channel.port(), "/qb");
        Deployment::setCurrent(deployment);
        Hosts::config(deployment);
        ServiceManager::initService(Services::AMF);
        Messenger::addEventListener(EventType::RELOAD, &scene(), [this] { heard.push_back("reload"); });
    }

    void TearDown() override {
        RTMFPPinger::removeAll();
        for (const Services connection : {Services::RTMP, Services::RTMFP, Services::AMF})
            ServiceManager::closeService(connection);
        UserInfo::setUser(nullptr);
        TraceOutput::setSink({});
        UiFixture::TearDown();
    }

    static void finishCalls() {
        ASSERT_TRUE(EventLoop::runUntil([] { return amfService().idle(); }));
    }

    void signIn() {
        // Later calls run in the session whose id is kept here.
        const auto keepSession = [](const AMFResult& answer) { Hosts::setSessionId(answer.data["sessionId"].text()); };
        amfService().addRequest(AMFServiceMethod::LOGIN, keepSession, {}, ann.email, ann.password);
        finishCalls();
        // The user is set once the login has been answered. He is a bare one with Ann's id, which
        // the peer link compares with the session's owner.
        UserInfo::setUser(User::bare(ann.id, 0));
    }

    void start(Services connection) {
        // Both handlers stay in force after the start, so a connection that is given up later in a
        // test still notes "failed".
        ServiceManager::initService(connection, note("up"), note("failed"));
        await("up");
    }

    std::function<void()> note(std::string word) {
        return [this, word] { heard.push_back(word); };
    }

    void await(const std::string& word) {
        ASSERT_TRUE(EventLoop::runUntil([&] { return !heard.empty(); }));
        // Exactly one word may have arrived: a second or a different one fails the test. The
        // exchange empties the list, so the next wait sees only what comes after this one.
        EXPECT_THAT(std::exchange(heard, {}), ElementsAre(word));
    }

    void dropChannel() {
        channel.close();
        // Shutting the gate is not noticed at once; the loop has to run until the channel itself
        // knows that it is down.
        ASSERT_TRUE(EventLoop::runUntil([] { return !Channel::isUp(); }));
    }

    // Members are built in this order, and the user and both gates need the running service.
    test::ServiceProcess service;
    test::TestUser ann = service.addUser("Ann");
    test::PortGate gateway{service.port("domain")};
    test::PortGate channel{service.port("rtmp")};
    std::vector<std::string> heard;
};

TEST_F(Connections, CallsGoOneAtATimeAndAThrowingHandlerDoesNotStopThem) {
    const test::ExpectedErrors errors;
    // When this handler runs, "second" is already queued, so "third" must come after it. The
    // exception that follows must neither lose the call just added nor stop the queue.
    const auto queueMoreAndThrow = [this] {
        amfService().addRequest(AMFServiceMethod::GET_SERVER_TIME, note("third"), {});
        throw std::runtime_error("broken handler");
    };
    amfService().addRequest(AMFServiceMethod::CHECK_LOGIN, queueMoreAndThrow, {});
    amfService().addRequest(AMFServiceMethod::GET_SERVER_TIME, note("second"), {});
    // The cursor shows as soon as calls are queued, before the event loop has run.
    EXPECT_TRUE(BusyCursor::isShown());
    finishCalls();
    EXPECT_THAT(heard, ElementsAre("second", "third"));
    EXPECT_THAT(errors.messages, ElementsAre("broken handler"));
    EXPECT_FALSE(BusyCursor::isShown());
}

TEST_F(Connections, DroppingTheQueueFromAHandlerFreesTheCursor) {
    // The queue is emptied from inside an answer's handler, while the second call still waits in
    // it. That call's handler must never run, and the service must still become idle, or
    // finishCalls would fail.
    amfService().addRequest(AMFServiceMethod::CHECK_LOGIN, [] { amfService().removeAllRequests(); }, {});
    amfService().addRequest(AMFServiceMethod::CHECK_LOGIN, note("dropped"), {});
    finishCalls();
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(BusyCursor::isShown());
}

TEST_F(Connections, ALostGatewayFailsTheCallAndOffersAReload) {
    gateway.close();
    amfService().addRequest(AMFServiceMethod::CHECK_LOGIN, note("answer"), note("error"));
    await("error");
    EXPECT_THAT(shownTexts(), Contains("Internet connection temporarily lost"));
    // Closing the message sends the RELOAD event, which the fixture's listener notes as "reload".
    clickOn("OK");
    await("reload");
}

TEST_F(Connections, OneStatusShowsAtATimeAndOnlyAnExpiredSessionReloads) {
    EXPECT_TRUE(AMFServiceStatus::showStatus(500, "<b>Down</b>"));
    // The 401 is turned away because the first message is still open, and it is not kept for
    // later: closing that message reloads nothing. Shown again afterwards, the 401 is accepted and
    // its OK asks for the reload.
    EXPECT_FALSE(AMFServiceStatus::showStatus(401));
    EXPECT_THAT(shownTexts(), Contains("<b>Down</b>"));
    clickOn("OK");
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(AMFServiceStatus::showStatus(401));
    clickOn("OK");
    await("reload");
}

TEST_F(Connections, TheTraceHoldsNoSecret) {
    std::string lines;
    TraceOutput::setSink([&](const std::string& line) { lines += line; });
    signIn();
    amfService().addRequest(AMFServiceMethod::CHECK_LOGIN, {}, {});
    amfService().addRequest(AMFServiceMethod::GOOGLE_SET_REFRESH_TOKEN, {}, {}, ann.id, "a-refresh-secret");
    amfService().addRequest(AMFServiceMethod::GOOGLE_GET_REFRESH_TOKEN, {}, {}, ann.id);
    finishCalls();
    // Ann's address in the trace proves that the login was recorded; without it, the missing
    // secrets below would prove nothing.
    EXPECT_THAT(lines, HasSubstr(ann.email));
    for (const std::string& secret : {ann.password, Hosts::sessionId(), std::string("a-refresh-secret")})
        EXPECT_THAT(lines, Not(HasSubstr(secret)));
}

TEST_F(Connections, TheChannelComesBackSilentlyAfterADropAndGivesUpWhenRefused) {
    signIn();
    start(Services::RTMP);
    // A second start is ignored: the first caller's handlers stay in force.
    ServiceManager::initService(Services::RTMP, note("second up"), note("second failed"));
    Channel::on(RTMPService::LINK_LOST, &scene(), note("lost"));
    Channel::on(RTMPService::LINK_RESTORED, &scene(), note("restored"));
    dropChannel();
    await("lost");
    // The service still counts as connected while the link is being restored, so its users see a
    // lost link and not a closed connection.
    EXPECT_TRUE(ServiceManager::rtmpService()->connected());
    channel.open();
    advance(5000);
    // Coming back gives "restored" alone; a repeated "up" would fail the wait.
    await("restored");

    // This time the gate stays shut, so the attempt made within the 5 s is refused and the service
    // gives up. The word is "failed" and not "second failed", as the handlers of the ignored start
    // were never taken.
    dropChannel();
    await("lost");
    advance(5000);
    await("failed");
    EXPECT_FALSE(ServiceManager::rtmpService()->connected());
}

// Peers learn of each other's conferences on the info stream, so only a signed-in user may meet them.
TEST_F(Connections, PeersAreIntroducedOnlyToTheUserWhoseSessionItIs) {
    const test::TestUser bob = service.addUser("Bob");
    signIn();
    // The session stays Ann's while the program now claims to be Bob, and the service must refuse
    // the introduction.
    UserInfo::setUser(User::bare(bob.id, 0));
    ServiceManager::initService(Services::RTMFP, note("up"), note("failed"));
    await("failed");
    EXPECT_FALSE(ServiceManager::rtmfpService()->connection());
}

// Ann's own peer identity answers for her. Her own session never probes it, since nothing asks whether the user
// himself can be called; seen from another user's session, she is reachable while it answers.
TEST_F(Connections, AUserIsReachableWhileHisPeerIdentityAnswers) {
    signIn();
    // Starting from another value shows that the start itself sets the readout to good.
    ServiceManager::connectionReadout = ServiceManager::CONNECTION_READOUT_TYPE_NOP2P;
    start(Services::RTMFP);
    EXPECT_EQ(ServiceManager::connectionReadout, ServiceManager::CONNECTION_READOUT_TYPE_GOOD);
    const auto annOnline = [this] {
        const Ref<User> user = User::bare(ann.id, 0);
        // This process has one peer connection, so its own id stands in for Ann's, and a probe
        // sent to her is answered from here.
        user->stratusId = ServiceManager::rtmfpService()->id();
        RTMFPPinger::addUser(user);
        user->setOnline(true);
        return user;
    };
    const Ref<User> self = annOnline();
    // Only the current user changes; the connection and its peer id stay. The same Ann is now
    // somebody else to the program, so she is probed, whereas the object made before the change
    // stays unavailable.
    UserInfo::setUser(User::bare(service.addUser("Bob").id, 0));
    const Ref<User> user = annOnline();
    EXPECT_TRUE(EventLoop::runUntil([&] { return user->rtmfpAvailable; }));
    EXPECT_FALSE(self->rtmfpAvailable);

    // The id is replaced while she is offline. Back online with an id that no peer answers to, she
    // must lose her availability within the 6 s.
    user->setOnline(false);
    user->stratusId = "nobody";
    user->setOnline(true);
    advance(6000);
    EXPECT_FALSE(user->rtmfpAvailable);
}

/// A gateway that answers every call with a fault record, as a hosted service may do.
class GatewayFaults : public test::UiFixture {
protected:
    static constexpr const char* DESCRIPTION = "The gateway is being serviced";

    GatewayFaults() {
        server->Post("/", [](const httplib::Request& request, httplib::Response& response) {
            const RemotingMessage call = decodeRemoting(asBytes(request.body)).messages.at(0);
            // The fault is built from the call it answers, so that the client can match the two.
            const RemotingMessage fault = RemotingMessage::faultOf(call, Value::record({{"description", DESCRIPTION}}));
            response.set_content(std::string(asText(encodeRemoting({{fault}}))), std::string(REMOTING_CONTENT_TYPE));
        });
        const std::string address = server.url();
        const Deployment deployment{.domain = address.substr(address.find("//") + 2),
                                    .certificate = server.certificate()};
        Deployment::setCurrent(deployment);
        Hosts::config(deployment);
        ServiceManager::initService(Services::AMF);
    }

    void TearDown() override {
        ServiceManager::closeService(Services::AMF);
        UiFixture::TearDown();
    }

    test::WebServer server{test::WebServer::Security::TLS};
};

// The message is shown when nobody else would tell the user: unless the caller hears of the fault itself, or asks
// for it to be shown all the same.
TEST_F(GatewayFaults, AFaultShowsItsMessageUnlessItsCallerHearsOfItAlone) {
    std::vector<std::string> heard;
    const AMFRequest::CompleteHandler onAnswer = [&] { heard.push_back("answer"); };
    const AMFRequest::ErrorHandler onFault = [&] { heard.push_back("fault"); };
    // A row gives the handlers of a call, the words they should note and whether the message
    // should show. A call without any handlers fails silently, as the second row tells.
    const struct {
        const char* what;
        AMFRequest request;
        std::vector<std::string> heard;
        bool shown;
    } cases[] = {
        {"an answer awaited", {.onRequestComplete = onAnswer}, {}, true},
        {"nothing awaited", {}, {}, false},
        {"the fault heard", {.onRequestComplete = onAnswer, .onRequestError = onFault}, {"fault"}, false},
        {"the fault heard and shown",
         {.onRequestComplete = onAnswer, .onRequestError = onFault, .showsFault = true},
         {"fault"},
         true},
    };
    for (const auto& row : cases) {
        AMFRequest request = row.request;
        request.method = AMFServiceMethod::CHECK_LOGIN;
        amfService().newRequest(request);
        ASSERT_TRUE(EventLoop::runUntil([] { return amfService().idle(); }));
        EXPECT_EQ(std::exchange(heard, {}), row.heard) << row.what;
        const bool shown = testing::Value(shownTexts(), Contains(DESCRIPTION));
        EXPECT_EQ(shown, row.shown) << row.what;
        // An open message would still be found in the next row and would keep that row's own from
        // showing.
        if (shown)
            clickOn("OK");
    }
}

} // namespace
} // namespace qb
