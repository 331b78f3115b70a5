// Signing this process in to a real service, as the sign-in screen does, for tests of screens on live data.
#pragma once

#include "base/event_loop.h"
#include "connections/amf_service.h"
#include "connections/amf_service_method.h"
#include "connections/hosts.h"
#include "connections/rtmp_service.h"
#include "connections/service_manager.h"
#include "model/data_base.h"
#include "model/users/user_info.h"
#include "platform/system/deployment.h"
#include "support/service_process.h"

#include <gtest/gtest.h>

#include <memory>

namespace qb::test {

/// Whether the store takes the signed-in user's data, as after the sign-in screen.
enum class UserData { LOAD, SKIP };

/// Returns once every remote call made so far, and every call that their answers made, has been answered.
inline void finishRemoteCalls() {
    ASSERT_TRUE(EventLoop::runUntil([] { return amfService().idle(); }));
}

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
    finishRemoteCalls();
}

/// Returns once the channel has answered a call made now. It does this process's calls in order, so every push sent
/// to it before that call has come.
inline void finishChannelCalls() {
    const auto answered = std::make_shared<bool>(false);
    const auto done = [answered] { *answered = true; };
    ServiceManager::rtmpService()->call("getUserStatus", done, done, {UserInfo::userId()});
    ASSERT_TRUE(EventLoop::runUntil([answered] { return *answered; }));
}

/// On the service's own deployment.
inline void signInHere(const ServiceProcess& service, const TestUser& user, UserData data = UserData::LOAD) {
    signInHere(Deployment::load(LocalFile(service.deploymentPath())), user, data);
}

} // namespace qb::test
