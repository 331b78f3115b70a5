// Talks to the service as a client would, but blocking and without a screen.
#pragma once

#include "support/service_process.h"

#include <chrono>
#include <variant>

namespace httplib {
class Client;
}

namespace qb::test {

class BlockingChannel;

struct HttpAnswer {
    /// 0 when nothing answered.
    int status = 0;
    std::string body;
};

class ServiceClient {
public:
    /// A visitor.
    explicit ServiceClient(const ServiceProcess& service);
    /// Signed in, and with the channel open.
    ServiceClient(const ServiceProcess& service, const TestUser& user);
    ~ServiceClient();

    /// The whole answer of a remote method; its status; its `data`, which throws unless the status is 200.
    Value call(const std::string& method, const std::vector<Value>& arguments = {});
    int status(const std::string& method, const std::vector<Value>& arguments = {});
    /// The same call `times` over in one request: the answers, or the status of the request when it is refused.
    std::variant<std::vector<Value>, int> callRepeatedly(const std::string& method, const std::vector<Value>& arguments,
                                                         unsigned times);
    Value data(const std::string& method, const std::vector<Value>& arguments = {});
    void signIn(const TestUser& user);
    const std::string& sessionId() const { return _sessionId; }
    /// Makes the gateway's calls from this address of the loopback network, such as "127.0.0.9", as from another
    /// machine.
    void callFrom(const std::string& source) { _source = source; }
    Id userId() const { return _userId; }

    /// False when the service refuses. By default as the user who signed in, with the peer identity "peer<id>".
    bool connect();
    bool connect(Id userId, const std::string& peerId, const std::string& proof);
    void disconnect();
    /// Opens the introduction of peers as "peer<id>", listening on that port. False when the service refuses.
    bool introduce(int peerPort);
    /// Asks the introduction where that peer listens: its "address" and "port", or null.
    std::optional<Value> locatePeer(const std::string& peerId);
    /// Invokes a channel operation and waits until it is done. Nothing when it was refused.
    std::optional<Value> operate(const std::string& operation, const std::vector<Value>& arguments = {});

    /// Answers the service's invocations of that client operation so from now on; until then they wait unanswered.
    void answerWith(const std::string& operation, const Value& result);
    /// Answers the oldest invocation of that operation that waits. False when none does.
    bool answerOldest(const std::string& operation, const Value& result);

    /// Pushes go by their `notification`, except that data changes go by their `type` ("task") and yield their `data`;
    /// relays go by "relay", and any other operation by its name. Waits for the oldest of that name, and takes it.
    Value next(const std::string& name);
    /// The next "userStatusChanged" of a client other than the one of that peer identity, such as a user's second
    /// client coming online after his first.
    Value nextStatusNotFrom(const std::string& peerId);
    /// The next "userStatusChanged" of that user, passing over those of others who came or went meanwhile.
    Value nextStatusOf(Id user);
    /// Takes all of that name that the service has sent so far, which may be none.
    std::vector<Value> received(const std::string& name);
    /// The names of all that the channel has brought so far, in the order it came.
    std::vector<std::string> namesReceived();

    /// Sends the gateway's calls over one kept-alive connection, as the client does, instead of one connection each.
    void keepConnection();
    /// How long a request waits to be connected, and then for its answer.
    void setPatience(std::chrono::seconds patience) { _patience = patience; }

    HttpAnswer get(const std::string& url, const std::string& range = {});
    /// With the session's cookie, as the client's picture uploads send it.
    HttpAnswer postFile(const std::string& url, const std::string& content, const Value& fields = {});
    /// The fields in this order, a name as often as it comes.
    using FormParts = std::vector<std::pair<std::string, std::string>>;
    HttpAnswer postFile(const std::string& url, const std::string& content, const FormParts& fields);
    /// Posts an URL-encoded form, as a browser sends one.
    HttpAnswer postForm(const std::string& url, const Value& fields);
    /// Opens an invitation link and accepts on its page with that password, as the invitee does in his browser.
    /// The answer to the acceptance; that of opening the page when it holds no form.
    HttpAnswer acceptInvitation(const std::string& link, const std::string& password);
    /// Posts to the bucket, and returns the source name to attach. Throws when the service refuses.
    std::string upload(Id account, const std::string& content);
    /// The form for that key, signed for this session and the account of the key's folder.
    Value uploadForm(const std::string& key);

private:
    Value _deployment;
    std::string _certificatePath;
    std::string _cookie;
    std::string _source;
    std::string _sessionId;
    Id _userId = 0;
    std::chrono::seconds _patience{120};
    std::unique_ptr<BlockingChannel> _channel;
    std::unique_ptr<BlockingChannel> _introduction;
    std::unique_ptr<httplib::Client> _kept;
};

/// Accepts every invitation mailed to the address that is still open, with that password, as its owner does by the
/// links. Returns how many there were.
int acceptInvitations(const ServiceProcess& service, const std::string& email, const std::string& password);

} // namespace qb::test
