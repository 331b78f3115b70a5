#include "service/api/channel_wiring.h"

#include "base/text.h"
#include "service/api/backend.h"
#include "service/system/log.h"

#include <condition_variable>

namespace qb::service {
namespace {

Session sessionOf(Call& call, const ChannelLogin& login) {
    if (login.proof.empty())
        return {.user = login.token.empty() ? 0 : call.backend.api().userOfToken(call, login.token)};
    const Session session = sessionWithProof(call.db, login.proof);
    return session.user == login.userId ? session : Session{};
}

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

/// Channels that have connected and wait to be taken online, in the order they came. Whichever worker finds nobody
/// taking them takes all that wait, in one write: a crowd that signs in at once costs one transaction for as many of
/// them as came meanwhile, and reads the members of an account once for all of them, where each arrival used to
/// take the writer for itself and read every member of his account anew.
class Arrivals {
public:
    explicit Arrivals(Backend& backend) : _backend(backend) {}

    /// Returns once the client's arrival is committed and told; false if it may not arrive.
    bool take(const ChannelClient& client) {
        Arrival arrival{client};
        std::unique_lock lock(_lock);
        _waiting.push_back(&arrival);
        while (!arrival.done) {
            if (_taking) {
                _done.wait(lock);
                continue;
            }
            _taking = true;
            std::vector<Arrival*> batch = std::exchange(_waiting, {});
            lock.unlock();
            admit(batch);
            lock.lock();
            for (Arrival* taken : batch)
                taken->done = true;
            _taking = false;
            _done.notify_all();
        }
        return arrival.online;
    }

private:
    struct Arrival {
        ChannelClient client;
        bool online = false;
        bool done = false;
    };

    // Each arrival is told after the one before, in the order of the batch, as if each had been a write of its own.
    void admit(const std::vector<Arrival*>& batch) {
        try {
            _backend.transact([&](Call& call) {
                Presence::Acquaintances known(call.db);
                for (Arrival* arrival : batch) {
                    arrival->online = false;
                    try {
                        call.session = sessionOf(call, arrival->client->login());
                    } catch (const Refusal&) {
                        continue;
                    }
                    if (!call.user())
                        continue;
                    call.presence.arrive(call, arrival->client, known);
                    arrival->online = true;
                }
            });
        } catch (const std::exception& error) {
            if (!dynamic_cast<const Refusal*>(&error))
                logFailure("the channel", error.what());
            for (Arrival* arrival : batch)
                arrival->online = false;
        }
    }

    Backend& _backend;
    std::mutex _lock;
    std::condition_variable _done;
    std::vector<Arrival*> _waiting;
    bool _taking = false;
};

auto streamRule(Backend& backend, const char* kind, decltype(StreamRules::mayPlay) StreamRules::*question) {
    return [&backend, kind, question](const ChannelClient& client, const std::string& name) {
        const StreamRules* rules = backend.api().findStreamRules(client->login().application);
        return rules && rules->*question && actAs(backend, kind, client->login(), [&](Call& call) {
                   if (!(rules->*question)(call, name))
                       throw Refusal::forbidden();
               });
    };
}

void runOperation(Backend& backend, const std::string& name, const Api::DeferredHandler& handler,
                  const ChannelClient& caller, const Value& arguments, const Api::Answer& answer) {
    requireShortLists(name, arguments.items());
    backend.serve(concat("channel operation ", name), [&](Call& call) {
        call.session = sessionOf(call, caller->login());
        if (call.presence.channelOf(call.user()) != caller)
            throw Refusal::sessionExpired();
        call.arguments = arguments.items();
        handler(call, answer);
    });
}

} // namespace

ChannelRules channelRules(Backend& backend) {
    ChannelRules rules;
    rules.authenticate = [&backend](const ChannelLogin& login) {
        std::optional<Id> user;
        actAs(backend, "authenticate", login, [&](Call& call) { user = call.user(); });
        return user;
    };
    rules.connected = [arrivals = std::make_shared<Arrivals>(backend)](const ChannelClient& client) {
        if (!arrivals->take(client))
            client->close();
    };
    rules.disconnected = [&backend](const ChannelClient& client) {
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
    rules.publishChanged = [&backend](const ChannelClient& client, const std::string&, bool live) {
        const StreamRules* streams = backend.api().findStreamRules(client->login().application);
        if (live || !streams || !streams->onUnpublish)
            return;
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

void addOperations(ChannelServer& server, Backend& backend) {
    backend.onRecheckPlayers = [&server] { server.recheckPlayers(); };
    for (const auto& entry : backend.api().operations()) {
        server.addDeferredOperation(entry.first, [&backend, &entry](const ChannelClient& caller, const Value& arguments,
                                                                    const Api::Answer& answer) {
            try {
                runOperation(backend, entry.first, entry.second, caller, arguments, answer);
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
