/*
 * Carries the scrub bar as a child outside the row and places it anew on each draw, since its
 * place depends on the panel's size and on whether the row is folded.
 */
#include "features/viewers/controls/video_player_down_panel.h"

#include "features/viewers/controls/vp_bar_drawing.h"

namespace qb {

void VideoPlayerDownPanel::setProgressBar(Ref<VPBarDrawing> bar) {
    // A bar that has since moved to another parent is left there.
    if (_progressBar && _progressBar->parent() == this)
        removeChild(_progressBar);
    _progressBar = std::move(bar);
    if (_progressBar)
        addChild(_progressBar);
    draw();
}

void VideoPlayerDownPanel::setLockContent(bool locked) {
    DownPanel::setLockContent(locked);
    if (_progressBar)
        _progressBar->setLockContent(locked);
}

void VideoPlayerDownPanel::draw() {
    DownPanel::draw();
    if (!_progressBar)
        return;
    _progressBar->setSize(_width, _progressBar->height());
    const bool folded = showHideButton() && !_showContent;
    // A bar 60 high stands at y = -80 over an open row, and at the panel's bottom edge when it is
    // folded.
    _progressBar->setPosition(0, folded ? _height : -_progressBar->height() - BAR_GAP);
}

} // namespace qb
