#pragma once

#include "base/event_dispatcher.h"
#include "base/value.h"

#include <string>

namespace qb {

class MediaStream;
struct RtmpStatus;

/// A progressive video stream of the session's registry: it keeps the first metadata of the address that it plays,
/// and says when that address has no media or cannot be played, having closed itself first.
class VideoStream : public EventDispatcher {
public:
    static constexpr EventName<> METADATA{"metaData"};

    ~VideoStream() override;

    /// Closes what played before, and plays the address.
    void playVideo(const std::string& url);
    void play(const std::string& url);
    /// Forgets the address and its metadata.
    void close();
    /// For good: a removed stream is not played again.
    void remove();

    const Ref<MediaStream>& stream() const { return _stream; }
    /// Empty once closed.
    const std::string& url() const { return _url; }
    /// Undefined until the address's first record, and once closed.
    const Value& metaData() const { return _metaData; }
    bool opened() const { return _opened; }

protected:
    void build() override;

private:
    void onStatus(const RtmpStatus& status);
    void onMetaData(const Value& record);

    Ref<MediaStream> _stream;
    std::string _url;
    Value _metaData;
    bool _opened = false;
    bool _removed = false;
};

} // namespace qb
