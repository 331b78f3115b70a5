/*
 * Builds eight transport buttons once and picks from them those that stand in the row. Both
 * setters store their flag and go through updateState, which replaces the row and then fits the
 * panel's width to it. A button left out of the row stays alive in its member.
 */
#include "features/viewers/controls/video_navigation_panel.h"

#include "features/viewers/controls/panel_button.h"
#include "ui/assets/icon_assets.h"
#include "ui/controls/icon_button.h"

namespace qb {

void VideoNavigationPanel::build() {
    Panel::build();
    setBackgroundAlpha(0);
    _btnFirstFrame =
        panelButton(IconAssets::START_FRAME_BW, IconAssets::START_FRAME_COLOR, "First frame", "btnFirstFrame");
    _btnPrevDrawing = panelButton(IconAssets::LEFT_COMMENT_ICON_BW, IconAssets::LEFT_COMMENT_ICON_COLOR,
                                  "Previous markup", "btnPrevDrawing");
    _btnPrevFrame = panelButton(IconAssets::PREV_FRAME_BW, IconAssets::PREV_FRAME_COLOR, "Step back", "btnPrevFrame");
    _btnPlay = panelButton(IconAssets::PLAY_BW, IconAssets::PLAY_COLOR, "Play", "btnPlay");
    _btnPause = panelButton(IconAssets::PAUSE_BW, IconAssets::PAUSE_COLOR, "Pause", "btnPause");
    _btnNextFrame =
        panelButton(IconAssets::NEXT_FRAME_BW, IconAssets::NEXT_FRAME_COLOR, "Step forward", "btnNextFrame");
    _btnNextDrawing = panelButton(IconAssets::RIGTH_COMMENT_ICON_BW, IconAssets::RIGTH_COMMENT_ICON_COLOR,
                                  "Next markup", "btnNextDrawing");
    _btnLastFrame = panelButton(IconAssets::LAST_FRAME_BW, IconAssets::LAST_FRAME_COLOR, "Last frame", "btnLastFrame");
    // The first row can be put together only now, since it takes its buttons from the members
    // filled above.
    updateState();
}

void VideoNavigationPanel::setPlaing(bool playing) {
    _plaing = playing;
    updateState();
}

// VideoPlayerControls::fill sets this flag for a normal view with a wide transport too, so it
// stands for the longer row rather than strictly for the screen.
void VideoNavigationPanel::setFullscreen(bool fullscreen) {
    _fullscreen = fullscreen;
    updateState();
}

void VideoNavigationPanel::updateState() {
    // Play and pause share the middle place, so the row holds five buttons, or seven with the two
    // end ones.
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
