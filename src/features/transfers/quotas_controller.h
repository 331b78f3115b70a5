#pragma once

#include "base/event_dispatcher.h"
#include "base/numbers.h"
#include "base/value.h"

namespace qb {

struct AMFResult;

struct QuotasControllerEvent {
    static constexpr EventName<> UPDATE{"qcUpdate"};
    static constexpr EventName<> UPDATE_FAIL{"qcUpdateFail"};
};

/// An account's storage, in bytes, and what the open forms are about to add to it. Until the service has answered,
/// every figure is not a number, and so never below 0.
class QuotasController : public EventDispatcher {
public:
    /// All forms of one account share one controller.
    static Ref<QuotasController> getInstanceByAccount(Id accountId);
    static void reset();

    explicit QuotasController(Id accountId) : _accountId(accountId) {}

    void refresh();
    void addEstimate(std::int64_t bytes) { _estimate += bytes; }
    void removeEstimate(std::int64_t bytes) { _estimate -= bytes; }

    double totalQuotas() const { return _totalQuotas; }
    double usedSpace() const { return _usedSpace; }
    double freeSpace() const { return _totalQuotas - _usedSpace; }
    double estimateUsedSpace() const { return _usedSpace + static_cast<double>(_estimate); }
    double estimateFreeSpace() const { return _totalQuotas - estimateUsedSpace(); }

private:
    void onAnswer(const AMFResult& answer);
    void onFailure();

    Id _accountId;
    double _totalQuotas = NOT_A_NUMBER;
    double _usedSpace = NOT_A_NUMBER;
    std::int64_t _estimate = 0;
};

} // namespace qb
