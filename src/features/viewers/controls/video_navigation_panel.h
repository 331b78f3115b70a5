#pragma once

#include "ui/panels/panel.h"

namespace qb {

class IconButton;

/// The transport buttons of the video viewer. Which of them it shows follows from whether the media plays and
/// whether the viewer fills the screen.
class VideoNavigationPanel : public Panel {
public:
    static constexpr double HEIGHT = 62;

    const Ref<IconButton>& btnFirstFrame() const { return _btnFirstFrame; }
    const Ref<IconButton>& btnPrevDrawing() const { return _btnPrevDrawing; }
    const Ref<IconButton>& btnPrevFrame() const { return _btnPrevFrame; }
    const Ref<IconButton>& btnPlay() const { return _btnPlay; }
    const Ref<IconButton>& btnPause() const { return _btnPause; }
    const Ref<IconButton>& btnNextFrame() const { return _btnNextFrame; }
    const Ref<IconButton>& btnNextDrawing() const { return _btnNextDrawing; }
    const Ref<IconButton>& btnLastFrame() const { return _btnLastFrame; }

    bool plaing() const { return _plaing; }
    void setPlaing(bool playing);
    bool fullscreen() const { return _fullscreen; }
    void setFullscreen(bool fullscreen);
    bool audio = false;

    /// Shows the set of buttons for the present state, and takes the width that they need.
    void updateState();

protected:
    void build() override;

private:
    Ref<IconButton> _btnFirstFrame, _btnPrevDrawing, _btnPrevFrame, _btnPlay, _btnPause, _btnNextFrame, _btnNextDrawing,
        _btnLastFrame;
    bool _plaing = false;
    bool _fullscreen = false;
};

} // namespace qb
