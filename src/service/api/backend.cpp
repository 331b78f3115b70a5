#include "service/api/backend.h"

#include "service/store/migrations.h"
#include "service/system/time.h"

namespace qb::service {

Backend::Backend(const Site& site, const Api& api)
    : _site(site), _api(api), _db(site.folder.database()), _passwordGuard(std::chrono::milliseconds(site.lockoutMs)) {
    migrate(_db);
    _db.run("UPDATE users SET last_online = ? WHERE last_online IS NULL", nowMs());
}

void Backend::transact(const std::function<void(Call&)>& work) {
    std::unique_lock lock(_lock);
    Call call(*this);
    Transaction transaction(_db);
    work(call);
    transaction.commit();
    for (const auto& step : call._afterCommit)
        step();
    lock.unlock();
    if (call._recheckPlayers)
        onRecheckPlayers();
}

} // namespace qb::service
