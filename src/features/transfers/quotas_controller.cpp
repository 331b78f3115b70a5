/*
 * Keeps one controller per account and fetches its storage figures from the service. An accepted
 * answer is turned from gigabytes into bytes and announced as `UPDATE`. A refused answer and a
 * failed request both end in `UPDATE_FAIL` and leave the earlier figures as they were.
 */
#include "features/transfers/quotas_controller.h"

#include "connections/amf_service.h"
#include "connections/amf_service_method.h"
#include "connections/amf_service_status.h"

#include <limits>
#include <map>

namespace qb {

namespace {

constexpr double GIGABYTE = 1024.0 * 1024 * 1024;

std::map<Id, Ref<QuotasController>> controllers;

} // namespace

Ref<QuotasController> QuotasController::getInstanceByAccount(Id accountId) {
    // An unknown account gets an empty entry here, which is then filled through the reference.
    Ref<QuotasController>& controller = controllers[accountId];
    if (!controller)
        controller = make<QuotasController>(accountId);
    return controller;
}

void QuotasController::reset() {
    // A form that still holds a controller keeps it; the next lookup makes a new one, whose
    // estimate starts at 0.
    controllers.clear();
}

void QuotasController::refresh() {
    amfService().newRequest({.method = AMFServiceMethod::GET_ACCOUNT_QUOTAS,
                             .params = {std::to_string(_accountId)},
                             .onRequestComplete = {this, &QuotasController::onAnswer},
                             .onRequestError = {this, &QuotasController::onFailure},
                             .nonBlocking = true});
}

void QuotasController::onAnswer(const AMFResult& answer) {
    if (!AMFServiceStatus::accepted(answer))
        return onFailure();
    const Value& limit = answer.data["limit_storage"];
    // Without a limit the total is the largest double and the used space counts as 0. A limit of 2
    // becomes 2147483648 bytes.
    _totalQuotas = limit.truthy() ? parseFloat(limit.text()) * GIGABYTE : std::numeric_limits<double>::max();
    _usedSpace = limit.truthy() ? parseFloat(answer.data["used_storage"].text()) * GIGABYTE : 0;
    dispatchEvent(QuotasControllerEvent::UPDATE);
}

void QuotasController::onFailure() {
    dispatchEvent(QuotasControllerEvent::UPDATE_FAIL);
}

} // namespace qb
