/*
 * Joins the application's own connection code to a running service, while a test's messages go
 * into the database directly, without a call. The constructor points the deployment and the hosts
 * at that service, `signIn` opens the AMF service and fills `DataBase`, and `TearDown` undoes what
 * `signIn` did.
 */
#pragma once

#include "base/event_loop.h"
#include "connections/amf_service.h"
#include "connections/hosts.h"
#include "connections/service_manager.h"
#include "model/data_base.h"
#include "platform/system/deployment.h"
#include "service/store/conversations.h"
#include "service/store/database.h"
#include "support/fake_system.h"
#include "support/service_process.h"
#include "support/signed_in_here.h"
#include "support/ui_fixture.h"

#include <set>

namespace qb::test {

/// Ann signed in to the real service, with chats written straight into its store.
class ChatHistoryFixture : public UiFixture {
protected:
    static constexpr std::int64_t START_MS = 1'790'000'000'000;

    // The members are made before this body runs, so the service already has a deployment file to
    // load.
    ChatHistoryFixture() {
        Deployment deployment = Deployment::load(LocalFile(service.deploymentPath()));
        Deployment::setCurrent(deployment);
        Hosts::config(deployment);
    }

    void signIn() {
        ServiceManager::initService(Services::AMF);
        amfService().addRequest(AMFServiceMethod::LOGIN, {}, {}, team.a.email, team.a.password);
        // The login is added first, since the user's data are those of whoever is signed in.
        amfService().addRequest(AMFServiceMethod::GET_USER_DATA,
                                [](const AMFResult& answer) { DataBase::setData(answer.data); }, {});
        settle();
    }

    void TearDown() override {
        ServiceManager::closeService(Services::AMF);
        DataBase::clear();
        UiFixture::TearDown();
    }

    static void settle() { finishRemoteCalls(); }

    /// A one-to-one message, delivered.
    void write(Id from, Id to, const std::string& text, std::int64_t at) {
        service.db().run("INSERT INTO chat_messages (sender_id, recipient_id, text, created, delivered) "
                         "VALUES (?, ?, ?, ?, 1)",
                         from, to, text, at);
    }

    // The first member of the team is the creator, whoever is listed. The set drops repeated ids:
    // {2, 2, 3} becomes {2, 3}.
    Id conversation(const std::vector<Id>& members) {
        return service::createConversation(service.db(), team.a.id, std::set<Id>(members.begin(), members.end()));
    }

    void say(Id conversation, Id from, const std::string& text, std::int64_t at) {
        service.db().run("INSERT INTO chat_messages (sender_id, conversation_id, text, created) VALUES (?, ?, ?, ?)",
                         from, conversation, text, at);
    }

    // The order of these matters: the team is added to the service, which must exist by then.
    TemporaryProfile profile;
    ServiceProcess service;
    Team team = service.addTeam();
};

} // namespace qb::test
