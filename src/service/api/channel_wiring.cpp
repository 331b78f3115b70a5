#include "service/api/channel_wiring.h"

#include "base/text.h"
#include "service/api/backend.h"
#include "service/system/log.h"

#include <condition_variable>
#include <unordered_set>

namespace qb::service {
namespace {

Session sessionOf(Call& call, const ChannelLogin& login) {
    if (login.proof.empty())
        return {.user = login.token.empty() ? 0 : call.backend.api().userOfToken(call, login.token)};
    const Session session = sessionWithProof(call.db, login.proof);
    return session.user == login.userId ? session : Session{};
}

} // namespace

/// Channels that have connected and wait to be taken online, in the order they came. The worker that finds nobody
/// taking them takes those that wait, several in one write, until none is left; the others go on at once, so that the
/// workers stay free for the crowd's next connections, which have a few seconds to say who they are. A crowd that
/// signs in at once used to hold every worker on the writer, one arrival after the other, while those connections
/// waited behind them and were hung up.
///
/// Whatever else happens to a client waits for its arrival: its operations, and its end.
class ChannelArrivals {
public:
    explicit ChannelArrivals(Backend& backend) : _backend(backend) {}

    void add(const ChannelClient& client) {
        std::unique_lock lock(_lock);
        _waiting.push_back(client);
        _pending.insert(client.get());
        if (std::exchange(_taking, true))
            return;
        while (!_waiting.empty()) {
            const std::size_t count = std::min(_waiting.size(), MOST_AT_ONCE);
            std::vector<ChannelClient> batch(_waiting.begin(), _waiting.begin() + static_cast<std::ptrdiff_t>(count));
            _waiting.erase(_waiting.begin(), _waiting.begin() + static_cast<std::ptrdiff_t>(count));
            lock.unlock();
            const std::vector<bool> online = admit(batch);
            for (std::size_t index = 0; index < batch.size(); ++index) {
                if (!online[index])
                    batch[index]->close();
            }
            lock.lock();
            for (const ChannelClient& taken : batch)
                _pending.erase(taken.get());
            _done.notify_all();
        }
        _taking = false;
    }

    /// Returns once the client's arrival has been taken, at once if it has.
    void await(const ChannelClient& client) {
        std::unique_lock lock(_lock);
        _done.wait(lock, [&] { return !_pending.contains(client.get()); });
    }

private:
    /// The writer is held for as long as a batch takes, which grows with those online.
    static constexpr std::size_t MOST_AT_ONCE = 64;

    // Each arrival is told after the one before, in the order of the batch, as if each had been a write of its own.
    std::vector<bool> admit(const std::vector<ChannelClient>& batch) {
        std::vector<bool> online(batch.size(), false);
        try {
            _backend.transact([&](Call& call) {
                Presence::Acquaintances known(call.db);
                for (std::size_t index = 0; index < batch.size(); ++index) {
                    online[index] = false;
                    try {
                        call.session = sessionOf(call, batch[index]->login());
                    } catch (const Refusal&) {
                        continue;
                    }
                    if (!call.user())
                        continue;
                    call.presence.arrive(call, batch[index], known);
                    online[index] = true;
                }
            });
        } catch (const std::exception& error) {
            if (!dynamic_cast<const Refusal*>(&error))
                logFailure("the channel", error.what());
            return std::vector<bool>(batch.size(), false);
        }
        return online;
    }

    Backend& _backend;
    std::mutex _lock;
    std::condition_variable _done;
    std::vector<ChannelClient> _waiting;
    std::unordered_set<const ChannelConnection*> _pending;
    bool _taking = false;
};

namespace {

/// False when the work did not run to its end, as for a client whose session is over.
bool actAs(Backend& backend, const std::string& kind, const ChannelLogin& login, const Api::Step& work) {
    try {
        backend.serve(concat("channel ", kind), [&](Call& call) {
            call.session = sessionOf(call, login);
            if (!call.user())
                throw Refusal::sessionExpired();
            work(call);
        });
        return true;
    } catch (const Refusal&) {
        return false;
    } catch (const std::exception& error) {
        logFailure("the channel", error.what());
        return false;
    }
}

auto streamRule(Backend& backend, const char* kind, decltype(StreamRules::mayPlay) StreamRules::*question) {
    return [&backend, kind, question](const ChannelClient& client, const std::string& name) {
        const StreamRules* rules = backend.api().findStreamRules(client->login().application);
        return rules && rules->*question && actAs(backend, kind, client->login(), [&](Call& call) {
                   if (!(rules->*question)(call, name))
                       throw Refusal::forbidden();
               });
    };
}

void runOperation(Backend& backend, ChannelArrivals& arrivals, const std::string& name,
                  const Api::DeferredHandler& handler, const ChannelClient& caller, const Value& arguments,
                  const Api::Answer& answer) {
    requireShortLists(arguments.items());
    arrivals.await(caller);
    backend.serve(concat("channel operation ", name), [&](Call& call) {
        call.session = sessionOf(call, caller->login());
        if (call.presence.channelOf(call.user()) != caller)
            throw Refusal::sessionExpired();
        call.arguments = arguments.items();
        handler(call, answer);
    });
}

} // namespace

std::shared_ptr<ChannelArrivals> channelArrivals(Backend& backend) {
    return std::make_shared<ChannelArrivals>(backend);
}

ChannelRules channelRules(Backend& backend, const std::shared_ptr<ChannelArrivals>& arrivals) {
    ChannelRules rules;
    rules.authenticate = [&backend](const ChannelLogin& login) {
        std::optional<Id> user;
        actAs(backend, "authenticate", login, [&](Call& call) { user = call.user(); });
        return user;
    };
    rules.connected = [arrivals](const ChannelClient& client) { arrivals->add(client); };
    rules.disconnected = [&backend, arrivals](const ChannelClient& client) {
        arrivals->await(client);
        try {
            backend.transact([&](Call& call) { call.presence.leave(call, client); });
        } catch (const std::exception& error) {
            logFailure("ending a channel", error.what());
        }
    };
    rules.mayPublish = streamRule(backend, "mayPublish", &StreamRules::mayPublish);
    rules.mayPlay = streamRule(backend, "mayPlay", &StreamRules::mayPlay);
    // A client that another has replaced speaks for its user no more: when the service at last sees its link go, its
    // streams go too, but what the user does on his present client stays as it is.
    rules.publishChanged = [&backend, arrivals](const ChannelClient& client, const std::string&, bool live) {
        const StreamRules* streams = backend.api().findStreamRules(client->login().application);
        if (live || !streams || !streams->onUnpublish)
            return;
        arrivals->await(client);
        actAs(backend, "unpublished", client->login(), [&](Call& call) {
            if (!client->isChannel() || call.presence.channelOf(call.user()) == client)
                streams->onUnpublish(call);
        });
    };
    // Only a contact may learn where a user's client listens.
    rules.mayLocate = [&backend](const ChannelClient& asker, const ChannelClient& peer) {
        return actAs(backend, "mayLocate", asker->login(), [&](Call& call) {
            if (!call.access.knows(call.user(), peer->userId()))
                throw Refusal::forbidden();
        });
    };
    return rules;
}

void addOperations(ChannelServer& server, Backend& backend, const std::shared_ptr<ChannelArrivals>& arrivals) {
    backend.onRecheckPlayers = [&server] { server.recheckPlayers(); };
    for (const auto& entry : backend.api().operations()) {
        server.addDeferredOperation(entry.first, [&backend, arrivals, &entry](const ChannelClient& caller,
                                                                              const Value& arguments,
                                                                              const Api::Answer& answer) {
            try {
                runOperation(backend, *arrivals, entry.first, entry.second, caller, arguments, answer);
            } catch (const Refusal&) {
                throw;
            } catch (const std::exception& error) {
                logFailure(entry.first, error.what());
                throw std::runtime_error("The service could not complete the action.");
            }
        });
    }
}

} // namespace qb::service
