/*
 * Each address gets a new player, and the view then looks at every frame whether the picture has a
 * height yet. When it has, the frame listener and the retry timer stop and ON_MEDIA_SIZE_GET goes
 * out; if the timer fires first, the same address is set again. `closePlayer` undoes all of this
 * and runs before each new start and in the destructor.
 */
#include "features/desktop/desktop_video.h"

#include "base/timer.h"
#include "features/viewers/stream_player.h"
#include "platform/display/display_event.h"
#include "platform/display/filters.h"
#include "platform/media/stage_video.h"
#include "platform/media/video.h"
#include "platform/system/platform.h"
#include "ui/core/rectangle_shape.h"

namespace qb {

DesktopVideo::DesktopVideo() {
    _width = DEFAULT_WIDTH;
    _height = DEFAULT_HEIGHT;
}

DesktopVideo::~DesktopVideo() {
    closePlayer();
}

void DesktopVideo::build() {
    _hole = add<RectangleShape>();
    _hole->setBlendMode(BlendMode::ERASE);
    _hole->setVisible(false);
    _metadataTimer = make<Timer>(METADATA_WAIT_MS, 1);
    // The timer fires once, but `setUrl` restarts it, so the attempts go on until a size comes or
    // the address is emptied. The copy keeps the argument apart from the field that `setUrl`
    // assigns.
    _metadataTimer->on(TimerEvent::TIMER, this, [this] { setUrl(std::string(_url)); });
}

void DesktopVideo::draw() {
    _hole->setWidth(_width);
    _hole->setHeight(_height);
    if (!_player)
        return;
    // The default 1024 × 768 gives a scale of 1024 / 400 = 2.56 across and 768 / 300 = 2.56 down.
    _player->setScaleX(_width / PLAYER_WIDTH);
    _player->setScaleY(_height / PLAYER_HEIGHT);
}

std::string DesktopVideo::os() {
    if (Platform::isAndroid())
        return "android";
    return Platform::isIOS() ? "ios" : "windows";
}

bool DesktopVideo::isDesktop() {
    // `os()` says "windows" for all but Android and iOS, so on other systems `canStartPrograms`
    // alone decides.
    return Platform::canStartPrograms() && os() == "windows";
}

int DesktopVideo::videoWidth() const {
    if (!_player)
        return 0;
    // The picture is on one of two surfaces, and the size has to come from the one in use.
    return _player->stageVideoInUse() ? _player->stageVideo()->videoWidth() : _player->surface()->videoWidth();
}

int DesktopVideo::videoHeight() const {
    if (!_player)
        return 0;
    return _player->stageVideoInUse() ? _player->stageVideo()->videoHeight() : _player->surface()->videoHeight();
}

void DesktopVideo::closePlayer() {
    if (_watchingSize)
        off(DisplayEvent::ENTER_FRAME, this);
    _watchingSize = false;
    // The timer is made in `build()`, so it is tested here before use.
    if (_metadataTimer)
        _metadataTimer->reset();
    if (!_player)
        return;
    _player->kill();
    // The hole outlives the player and serves the next one, so it is detached and hidden rather
    // than destroyed.
    _player->setMask(nullptr);
    _hole->setVisible(false);
    // A player that now has another parent is let go of here but not taken out of that parent.
    if (_player->parent() == this)
        removeChild(_player);
    _player = {};
}

// The shared screen carries no sound, and starts at once; desktop computers show it in the display tree.
void DesktopVideo::setUrl(const std::string& url) {
    closePlayer();
    _url = url;
    if (url.empty())
        return;
    // iOS gets the playlist of the stream, which the standard player reads.
    const char* type = Platform::isIOS() ? VideoPlayerParams::STANDARD : VideoPlayerParams::RTMP_STREAMING;
    _player = make<VideoPlayer>(VideoPlayerParams{.type = type,
                                                  .width = PLAYER_WIDTH,
                                                  .height = PLAYER_HEIGHT,
                                                  .allowStageVideo = Platform::isMobile(),
                                                  .autoStartTime = 0});
    addChild(_player);
    _player->setUrl(url);
    if (const Ref<SimpleNetLoader>& loader = _player->loader())
        loader->on(SimpleNetLoader::NET_STREAM_CREATED, this, [this] { _player->netStream()->receiveAudio(false); });
    draw();
    _watchingSize = true;
    on(DisplayEvent::ENTER_FRAME, this, &DesktopVideo::onFrame);
    _metadataTimer->restart();
}

// Once the size is known this stops listening, so the event goes out once for each player.
// Listeners can read `videoWidth()` and `videoHeight()` at that moment.
void DesktopVideo::onFrame() {
    if (videoHeight() == 0)
        return;
    off(DisplayEvent::ENTER_FRAME, this);
    _watchingSize = false;
    _metadataTimer->reset();
    // The hole is cut only once there is a picture to show through it.
    if (_player->stageVideoInUse()) {
        _player->setMask(_hole);
        _hole->setVisible(true);
    }
    dispatchEvent(ON_MEDIA_SIZE_GET);
}

} // namespace qb
