// The table of all that the service answers. It is filled before the service listens, and read-only from then on.
#pragma once

#include "base/value.h"

#include <exception>
#include <functional>
#include <map>
#include <vector>

namespace qb::service {

class Call;
struct Site;

class Backend;

/// What a method's `prepare` step has to go on.
struct Preparation {
    /// For reads of its own: `serve` and `transact` are free to call here, and best kept short.
    Backend& backend;
    const std::vector<Value>& arguments;
    /// The network address that the call came from.
    std::string source;
    /// The secret of the caller's session, which may be none.
    std::string sessionSecret;

    const Site& site() const;
    /// As `Call::text` reads it.
    std::string text(std::size_t index, std::size_t longest) const;
};

struct MethodTraits {
    /// Otherwise a caller who has not signed in gets 401.
    bool openToVisitors = false;
    /// The result goes out as it is, not as the `data` of an envelope.
    bool bareAnswer = false;
    /// Runs before the store is taken, for what has to be asked outside the service, so that a slow answer holds
    /// up no other caller. The handler finds its result in `Call::prepared`; it may refuse.
    std::function<Value(const Preparation&)> prepare;
    /// What a `prepareLater` step found, or, with nothing found, what refuses the call.
    using Prepared = std::function<void(Value, std::exception_ptr refused)>;
    /// In place of `prepare`, for a step that waits for something that needs no thread meanwhile, such as a
    /// password's turn at the threads that hash: the request worker that took the call is free while it waits. It
    /// copies what it needs of the preparation, and calls `done` once, from any thread; it may throw only before it
    /// has arranged for that, a refusal at once. The gateway answers the call once it is told.
    std::function<void(const Preparation&, Prepared done)> prepareLater;
};

/// Who may publish and play the streams of one RTMP application. An empty rule refuses everybody.
struct StreamRules {
    std::function<bool(Call&, const std::string& name)> mayPublish;
    std::function<bool(Call&, const std::string& name)> mayPlay;
    /// Runs, as the publisher, when a publication has ended.
    std::function<void(Call&)> onUnpublish;
};

/// Every handler runs inside a `Call`. Taking a name twice is an error.
class Api {
public:
    using Handler = std::function<Value(Call&)>;
    using Step = std::function<void(Call&)>;
    using Answer = std::function<void(const Value&)>;
    using DeferredHandler = std::function<void(Call&, const Answer&)>;
    /// The payload that this recipient gets; undefined withholds the message from him.
    using RelayRule = std::function<Value(Call&, const Value& data, Id recipient)>;
    using StartupSection = std::function<void(Call&, Value& data)>;
    /// The user for whom a stream client without a session acts, or 0.
    using TokenCheck = std::function<Id(Call&, const std::string& token)>;

    struct Method {
        Handler handler;
        MethodTraits traits;
    };

    /// A remote method of the gateway.
    void method(const std::string& name, Handler handler, MethodTraits traits = {});

    /// Channel operations: without a result, with one, and with one that is given later, from any thread.
    void operation(const std::string& name, Step handler);
    void question(const std::string& name, Handler handler);
    void deferredQuestion(const std::string& name, DeferredHandler handler);

    /// Lets "notifyOthers" carry this type. Without a rule it goes unchanged to the listed users whom the sender knows.
    void relay(const std::string& type, RelayRule rule = {});
    /// Adds to the start-up record.
    void startupSection(StartupSection section) { _startupSections.push_back(std::move(section)); }
    /// Runs, as the user, when his channel has ended and no other has taken its place.
    void onOffline(Step step) { _offlineSteps.push_back(std::move(step)); }
    /// Runs, as the user, when a channel of his has become the one that counts.
    void onOnline(Step step) { _onlineSteps.push_back(std::move(step)); }
    void streams(const std::string& application, StreamRules rules);
    void streamTokens(TokenCheck check) { _tokenCheck = std::move(check); }

    const Method* findMethod(const std::string& name) const;
    const RelayRule* findRelayRule(const std::string& type) const;
    const StreamRules* findStreamRules(const std::string& application) const;
    const std::map<std::string, DeferredHandler>& operations() const { return _operations; }
    const std::vector<StartupSection>& startupSections() const { return _startupSections; }
    const std::vector<Step>& offlineSteps() const { return _offlineSteps; }
    const std::vector<Step>& onlineSteps() const { return _onlineSteps; }
    Id userOfToken(Call& call, const std::string& token) const { return _tokenCheck ? _tokenCheck(call, token) : 0; }

private:
    std::map<std::string, Method> _methods;
    std::map<std::string, DeferredHandler> _operations;
    std::map<std::string, RelayRule> _relayRules;
    std::map<std::string, StreamRules> _streamRules;
    std::vector<StartupSection> _startupSections;
    std::vector<Step> _offlineSteps;
    std::vector<Step> _onlineSteps;
    TokenCheck _tokenCheck;
};

} // namespace qb::service
