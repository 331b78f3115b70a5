#pragma once

#include "ui/panels/down_panel.h"

namespace qb {

class VPBarDrawing;

/// The lower toolbar of the video and sound viewer. It carries the scrub bar 20 pixels above its row, or below the
/// row while the row is folded away in full screen, and locks the bar with its tools while a conference leader drives
/// the view. A press on it reaches the stage, so that open menus close, but on a tablet it never scrolls the page:
/// dragging the scrub bar or the volume moves only them.
class VideoPlayerDownPanel : public DownPanel {
public:
    static constexpr double BAR_GAP = 20;

    const Ref<VPBarDrawing>& progressBar() const { return _progressBar; }
    /// Takes the bar before it away.
    void setProgressBar(Ref<VPBarDrawing> bar);
    void setLockContent(bool locked);

protected:
    void draw() override;
    bool blocksTouchScrolling() const override { return true; }

private:
    Ref<VPBarDrawing> _progressBar;
};

} // namespace qb
