#pragma once

#include "base/event_dispatcher.h"

#include <string>

namespace qb {

class SimpleNetStream;

/// Opens the streams of a player, one address at a time, as progressive downloads. Each address closes the stream
/// before it and makes a new one, which is announced before it plays, so that its owner's settings hold for its
/// first start.
class SimpleNetLoader : public EventDispatcher {
public:
    static constexpr EventName<> NET_STREAM_CREATED{"netStreamCreated"};

    ~SimpleNetLoader() override;

    virtual void setUrl(const std::string& url);
    /// Empty before the first address and after `kill`.
    const Ref<SimpleNetStream>& netStream() const { return _stream; }
    /// Closes the stream.
    virtual void kill();

protected:
    virtual Ref<SimpleNetStream> makeStream() const;

    Ref<SimpleNetStream> _stream;
};

} // namespace qb
