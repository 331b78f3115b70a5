#pragma once

#include "ui/core/container.h"

namespace qb {

class RectangleShape;
class Timer;
class VideoPlayer;

/// Plays the leader's shared screen through a stream player of the streaming server. Until the stream's size is
/// known it is 1024 × 768 across; then its natural size is the stream's, shown at the same place. A stream whose size
/// does not come within 15 s is asked for again. Where the pictures go to the device's hardware surface beneath the
/// stage, the view cuts a hole through what lies under it, for the surface to show through.
class DesktopVideo : public Container {
public:
    static constexpr EventName<> ON_MEDIA_SIZE_GET{"onMediaSizeGet"};
    static constexpr double DEFAULT_WIDTH = 1024;
    static constexpr double DEFAULT_HEIGHT = 768;
    static constexpr double METADATA_WAIT_MS = 15000;
    /// The player's base size, which its scale stretches to the view's.
    static constexpr double PLAYER_WIDTH = 400;
    static constexpr double PLAYER_HEIGHT = 300;

    DesktopVideo();
    ~DesktopVideo() override;

    const std::string& url() const { return _url; }
    /// Drops the player, and plays that address ("rtmp://host:port/screen/name") in a new one from the start; an
    /// empty one stops playing.
    void setUrl(const std::string& url);

    /// 0 without a picture.
    int videoWidth() const;
    int videoHeight() const;
    bool playing() const { return bool(_player); }
    /// Empty while nothing plays.
    const Ref<VideoPlayer>& player() const { return _player; }

    /// "android", "ios", or "windows" for every other system.
    static std::string os();
    /// Whether this device can run the capture program.
    static bool isDesktop();

protected:
    void build() override;
    void draw() override;

private:
    void closePlayer();
    void onFrame();

    std::string _url;
    Ref<VideoPlayer> _player;
    Ref<Timer> _metadataTimer;
    Ref<RectangleShape> _hole;
    bool _watchingSize = false;
};

} // namespace qb
