#pragma once

#include "ui/core/container.h"

namespace qb {

class MediaStream;
class NetConnection;
class Timer;
class Video;

/// Plays the leader's shared screen. Until the stream's size is known it is 1024 × 768 across; then its natural size
/// is the stream's, shown at the same place. A stream whose size does not come within 15 s is asked for again.
class DesktopVideo : public Container {
public:
    static constexpr EventName<> ON_MEDIA_SIZE_GET{"onMediaSizeGet"};
    static constexpr double DEFAULT_WIDTH = 1024;
    static constexpr double DEFAULT_HEIGHT = 768;
    static constexpr double METADATA_WAIT_MS = 15000;

    DesktopVideo();
    ~DesktopVideo() override;

    const std::string& url() const { return _url; }
    /// Plays that address ("rtmp://host:port/screen/name") from the start; an empty one stops playing.
    void setUrl(const std::string& url);

    /// 0 without a picture.
    int videoWidth() const;
    int videoHeight() const;
    bool playing() const { return bool(_stream); }

    /// "android", "ios", or "windows" for every other system.
    static std::string os();
    /// Whether this device can run the capture program.
    static bool isDesktop();

protected:
    void build() override;
    void draw() override;

private:
    void closePlayer();
    void onConnected();
    void onFrame();

    std::string _url;
    Ref<NetConnection> _connection;
    Ref<MediaStream> _stream;
    Ref<Video> _video;
    Ref<Timer> _metadataTimer;
    bool _watchingSize = false;
};

} // namespace qb
