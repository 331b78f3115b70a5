// An RTMP connection that waits for what it needs. `ServiceClient` says how received messages are named.
#pragma once

#include "service/system/descriptor.h"
#include "wire/rtmp/command.h"
#include "wire/rtmp/session.h"

namespace qb::test {

class BlockingChannel {
public:
    /// The name under which `next` and `takeAll` find answers that came to no call awaiting one.
    static constexpr const char* UNAWAITED_ANSWER = "unawaited answer";

    /// `host` is a numeric address, of IPv4 or IPv6.
    explicit BlockingChannel(int port, const std::string& host = "127.0.0.1");

    /// `properties` come beside the application's name, as the introduction's peer identity and port do.
    bool connect(const std::string& application, const std::vector<Value>& arguments,
                 const Value& properties = Value::record());
    /// Nothing for an error, or when the connection ends.
    std::optional<Value> call(const std::string& operation, const std::vector<Value>& arguments);
    /// Reads all that the service has sent up to now.
    void catchUp();

    /// From now on answers the service's invocations of that operation with `result` as they come, as a client does;
    /// the others are kept unanswered.
    void answerWith(const std::string& operation, const Value& result);
    /// Answers the oldest invocation of that operation that was kept unanswered. False when there is none.
    bool answerOldest(const std::string& operation, const Value& result);

    Value next(const std::string& name);
    std::vector<Value> takeAll(const std::string& name);
    /// The names of all that has come so far, as `next` knows them, in the order they came.
    const std::vector<std::string>& namesInOrder() const { return _order; }

private:
    std::optional<Value> ask(RtmpCommand command);
    void send(const Bytes& bytes);
    /// False when the connection has ended. Throws when nothing comes for a long time.
    bool readMore();
    void keep(const RtmpCommand& command);

    service::Descriptor _socket;
    RtmpSession _rtmp;
    std::uint32_t _lastTransaction = 0;
    std::optional<RtmpCommand> _answer;
    std::map<std::string, std::deque<Value>> _received;
    std::map<std::string, Value> _answers;
    /// The transactions of invocations kept unanswered, by operation.
    std::map<std::string, std::deque<std::uint32_t>> _unanswered;
    std::vector<std::string> _order;
};

} // namespace qb::test
