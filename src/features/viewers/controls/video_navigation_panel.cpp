#include "features/viewers/controls/video_navigation_panel.h"

#include "ui/assets/icon_assets.h"
#include "ui/controls/icon_button.h"

namespace qb {
namespace {

Ref<IconButton> transportButton(const Icon& normal, const Icon& active, const char* toolTip, const char* name) {
    const auto button = make<IconButton>(normal, active);
    button->setToolTip(toolTip);
    button->setName(name);
    return button;
}

} // namespace

void VideoNavigationPanel::build() {
    Panel::build();
    setBackgroundAlpha(0);
    _btnFirstFrame =
        transportButton(IconAssets::START_FRAME_BW, IconAssets::START_FRAME_COLOR, "First frame", "btnFirstFrame");
    _btnPrevDrawing = transportButton(IconAssets::LEFT_COMMENT_ICON_BW, IconAssets::LEFT_COMMENT_ICON_COLOR,
                                      "Previous markup", "btnPrevDrawing");
    _btnPrevFrame =
        transportButton(IconAssets::PREV_FRAME_BW, IconAssets::PREV_FRAME_COLOR, "Step back", "btnPrevFrame");
    _btnPlay = transportButton(IconAssets::PLAY_BW, IconAssets::PLAY_COLOR, "Play", "btnPlay");
    _btnPause = transportButton(IconAssets::PAUSE_BW, IconAssets::PAUSE_COLOR, "Pause", "btnPause");
    _btnNextFrame =
        transportButton(IconAssets::NEXT_FRAME_BW, IconAssets::NEXT_FRAME_COLOR, "Step forward", "btnNextFrame");
    _btnNextDrawing = transportButton(IconAssets::RIGTH_COMMENT_ICON_BW, IconAssets::RIGTH_COMMENT_ICON_COLOR,
                                      "Next markup", "btnNextDrawing");
    _btnLastFrame =
        transportButton(IconAssets::LAST_FRAME_BW, IconAssets::LAST_FRAME_COLOR, "Last frame", "btnLastFrame");
    updateState();
}

void VideoNavigationPanel::setPlaing(bool playing) {
    _plaing = playing;
    updateState();
}

void VideoNavigationPanel::setFullscreen(bool fullscreen) {
    _fullscreen = fullscreen;
    updateState();
}

void VideoNavigationPanel::updateState() {
    const Ref<IconButton>& playOrPause = _plaing ? _btnPause : _btnPlay;
    Tools tools{_btnPrevDrawing, _btnPrevFrame, playOrPause, _btnNextFrame, _btnNextDrawing};
    if (_fullscreen) {
        tools.insert(tools.begin(), _btnFirstFrame);
        tools.push_back(_btnLastFrame);
    }
    createElements(std::move(tools));
    setSize(minContentWidth(), HEIGHT);
}

} // namespace qb
