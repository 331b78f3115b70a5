// Connections and streams that keep what they hear, for tests to wait on.
#pragma once

#include "base/event_loop.h"
#include "base/lists.h"
#include "platform/net/net_stream.h"

namespace qb::test {

template <class Base> class Probe : public Base {
public:
    using Base::Base;

    /// Waits for a status, and forgets it and those before it.
    [[nodiscard]] bool hears(std::string_view code) {
        if (!EventLoop::runUntil([&] { return contains(codes, code); }))
            return false;
        codes.erase(codes.begin(), std::ranges::find(codes, code) + 1);
        return true;
    }

    std::vector<std::string> codes;

protected:
    void build() override {
        Base::build();
        this->on(Base::NET_STATUS, this, [this](const RtmpStatus& status) { codes.push_back(status.code); });
    }
};

class ConnectionProbe : public Probe<NetConnection> {
public:
    /// Waits for a call's result, or for the code of its error.
    Value ask(const std::string& method, const std::vector<Value>& arguments = {}) {
        const auto outcome = std::make_shared<std::optional<Value>>();
        const auto keep = [outcome](const Value& result) { outcome->emplace(result); };
        call(method, {keep, [keep](const Value& error) { keep(error["code"]); }}, arguments);
        EventLoop::runUntil([&] { return outcome->has_value(); });
        return outcome->value_or("no answer");
    }
};

class StreamProbe : public Probe<NetStream> {
public:
    using Probe::Probe;

    [[nodiscard]] bool receives(const FlvTag& tag) {
        return EventLoop::runUntil([&] { return contains(tags, tag); });
    }

    std::vector<FlvTag> tags;

private:
    void build() override {
        Probe::build();
        on(TAG, this, [this](const FlvTag& tag) { tags.push_back(tag); });
    }
};

} // namespace qb::test
