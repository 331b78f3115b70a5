/*
 * Sends small requests to the service in the background of a built workplace: one version query at
 * the start, then a session check and a clock correction, each on its own timer. At 600'000
 * against 15'000, there are 40 session checks to one time request.
 */
#include "app/workplace/session_upkeep.h"

#include "base/timer.h"
#include "base/version.h"
#include "connections/amf_service.h"
#include "connections/amf_service_method.h"
#include "connections/amf_service_status.h"
#include "features/workplace/server_new_version_baloon.h"
#include "model/time/date_utils.h"
#include "platform/system/platform.h"

namespace qb {
namespace {

constexpr double CONNECTION_CHECK_INTERVAL = 15'000;
constexpr double SERVER_TIME_INTERVAL = 600'000;

void checkConnection() {
    const auto onAnswer = [](const AMFResult& answer) {
        // Any answer that does not loosely equal 1 counts as an expired session.
        if (!answer.whole.looselyEquals(1))
            AMFServiceStatus::showStatus(AMFServiceStatusCode::SESSION_EXPIRED);
    };
    amfService().newRequest(
        {.method = AMFServiceMethod::CHECK_CONNECTION, .onRequestComplete = onAnswer, .nonBlocking = true});
}

void synchronizeTime() {
    const auto onAnswer = [](const AMFResult& answer) {
        // Zero, a negative number and NaN all fail the comparison, so an unusable answer leaves
        // the clock as it was.
        if (const double seconds = answer.data.toNumber(); answer.ok() && seconds > 0)
            DateUtils::setUtcTime(seconds * MS_PER_SECOND);
    };
    amfService().addRequest(AMFServiceMethod::GET_SERVER_TIME, onAnswer, {});
}

void checkForUpdate() {
    const auto onAnswer = [](const AMFResult& answer) {
        const std::string version = answer.data["serverVersion"].text();
        if (answer.ok() && isNewerVersion(version, versionNumber()))
            make<ServerNewVersionBaloon>(version);
    };
    amfService().addRequest(AMFServiceMethod::GET_SERVER_VERSION, onAnswer, {});
}

} // namespace

void SessionUpkeep::build() {
    // Only an installed program on a Mac or on Windows asks for a newer version.
    if (Platform::isInstalled() && (Platform::isMac() || Platform::isWindows()))
        checkForUpdate();
    _connectionCheck = Timer::every(CONNECTION_CHECK_INTERVAL, &checkConnection);
    _serverTime = Timer::every(SERVER_TIME_INTERVAL, &synchronizeTime);
}

} // namespace qb
