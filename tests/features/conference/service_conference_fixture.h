// Ann's client in this process, on the real service, with its conference manager and leader election; Bob and Cat
// are invited to her conference, and their clients are played by hand on channels of their own.
#pragma once

#include "base/lists.h"
#include "base/text.h"
#include "connections/channel.h"
#include "connections/service_manager.h"
#include "features/conference/conference_leader_activity_manager.h"
#include "features/conference/conference_manager.h"
#include "model/data_base.h"
#include "model/users/user.h"
#include "model/users/user_info.h"
#include "support/service_client.h"
#include "support/service_process.h"
#include "support/signed_in_here.h"
#include "support/synthetic_devices.h"
#include "support/ui_fixture.h"
#include "ui/windows/window_manager.h"

#include <functional>
#include <gtest/gtest.h>

namespace qb::test {

class ServiceConferenceFixture : public UiFixture {
protected:
    ServiceConferenceFixture() {
        test::signInHere(service, team.a, test::UserData::SKIP);
        UserInfo::setUser(make<User>(Value::record({{"id", team.a.id}, {"name", "Ann"}})));
        ServiceManager::initService(Services::RTMP);
        EXPECT_TRUE(EventLoop::runUntil([] { return Channel::isUp(); }));
        // Relays reach her only once the service counts this channel as hers, which it tells her acquaintances. Bob
        // has heard of Cat, who came online after him, before that.
        EXPECT_TRUE(bob.nextStatusOf(team.a.id)["status"].truthy());
        ConferenceManager::start();
        ConferenceLeaderActivityManager::initialize();
    }

    void TearDown() override {
        ConferenceLeaderActivityManager::dispose();
        ConferenceManager::stop();
        WindowManager::removeAllWindows();
        for (const Services connection : {Services::RTMFP, Services::RTMP, Services::AMF})
            ServiceManager::closeService(connection);
        DataBase::clear();
        UserInfo::setUser(nullptr);
        UiFixture::TearDown();
    }

    static Ref<User> user(Id id, const std::string& name) {
        return make<User>(Value::record({{"id", id}, {"name", name}, {"color", 0x40C040}, {"online", true}}));
    }

    /// Ann calls Bob and Cat; Bob answers, Cat does not.
    Ref<AbstractConference> callBobAndCat() {
        ConferenceManager::startConference({bobUser, catUser}, conferenceId);
        const Ref<AbstractConference> conference = ConferenceManager::conference();
        EXPECT_TRUE(conference && conference->running());
        nextRelay(bob, "startConference");
        tell(bob, team.b.id, "joinConference", Value::record({{"id", conferenceId}}));
        EXPECT_TRUE(EventLoop::runUntil([&] { return !conference->activeMembers().empty(); }));
        return conference;
    }

    /// The first of that name that the client gets from now on, and that is wanted. The client in this process
    /// sends only while its event loop runs, so this runs it.
    Value await(ServiceClient& client, const std::string& name, const std::function<bool(const Value&)>& wanted = {}) {
        Value found;
        EXPECT_TRUE(EventLoop::runUntil([&] {
            for (const Value& pushed : client.received(name))
                if (found.isUndefined() && (!wanted || wanted(pushed)))
                    found = pushed;
            return !found.isUndefined();
        })) << name
            << ": " << linkReport();
        return found;
    }

    Value nextRelay(ServiceClient& client, const std::string& type) {
        return await(client, "relay", [&](const Value& relay) { return relay["type"].text() == type; });
    }

    /// Whether Ann's and Bob's channels and the service are still there, for a wait that came to nothing.
    std::string linkReport() {
        const std::optional<Value> ann = bob.operate("getUserStatus", {team.a.id});
        const std::string bobs =
            ann ? concat("tells Bob that Ann is ", ann.value()["status"].truthy() ? "online" : "offline")
                : std::string("is closed");
        return concat("Ann's channel is ", Channel::isUp() ? "up" : "down", "; the service is ", service.state(),
                      "; Bob's channel ", bobs, "; the service logged: ", service.errors());
    }

    void tell(ServiceClient& client, Id from, const std::string& type, Value data) {
        client.operate("notifyOthers", {from, type, Value::list({team.a.id}), std::move(data)});
    }

    /// A leader record from Bob, as his conference object relays it.
    void bobTellsLeader(const std::string& type, Value record) {
        tell(bob, team.b.id, type, Value::record({{"id", conferenceId}, {"data", std::move(record)}}));
    }

    SyntheticDevices devices{{0xE04040}, {440}};
    ServiceProcess service;
    Team team = service.addTeam();
    ServiceClient bob{service, team.b};
    ServiceClient cat{service, team.c};
    Ref<User> bobUser = user(team.b.id, "Bob");
    Ref<User> catUser = user(team.c.id, "Cat");
    /// The stored conversation of Ann, Bob and Cat, by which their call goes.
    const Id conferenceId = bob.data("Service_Chat.startConference", {Value::list({team.a.id, team.c.id})}).toId();
};

} // namespace qb::test
