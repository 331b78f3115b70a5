// Signing this process in to a real service, as the sign-in screen does, for tests of screens on live data.
#pragma once

#include "base/event_loop.h"
#include "connections/amf_service.h"
#include "connections/amf_service_method.h"
#include "connections/hosts.h"
#include "connections/service_manager.h"
#include "model/data_base.h"
#include "platform/system/deployment.h"
#include "support/service_process.h"

#include <gtest/gtest.h>

namespace qb::test {

/// Whether the store takes the signed-in user's data, as after the sign-in screen.
enum class UserData { LOAD, SKIP };

/// Points this process's connections at the deployment and signs in there as `user`, keeping the session that the
/// channel and the uploads present. Returns once the service has answered.
inline void signInHere(const Deployment& deployment, const TestUser& user, UserData data = UserData::LOAD) {
    Deployment::setCurrent(deployment);
    Hosts::config(deployment);
    ServiceManager::initService(Services::AMF);
    const auto keepSession = [](const AMFResult& answer) { Hosts::setSessionId(answer.data["sessionId"].text()); };
    amfService().addRequest(AMFServiceMethod::LOGIN, keepSession, {}, user.email, user.password);
    if (data == UserData::LOAD)
        amfService().addRequest(AMFServiceMethod::GET_USER_DATA,
                                [](const AMFResult& answer) { DataBase::setData(answer.data); }, {});
    EXPECT_TRUE(EventLoop::runUntil([] { return amfService().idle(); }));
}

/// On the service's own deployment.
inline void signInHere(const ServiceProcess& service, const TestUser& user, UserData data = UserData::LOAD) {
    signInHere(Deployment::load(LocalFile(service.deploymentPath())), user, data);
}

} // namespace qb::test
