#pragma once

#include "base/rich_text.h"
#include "ui/panels/panel.h"

#include <map>

namespace qb {

class IconButton;
class TextField;
class ToggleIconButton;
class VideoNavigationPanel;
class VideoPlayerDownPanel;
class VolumeControl;
class ZoomControl;

/// The controls of the video and sound viewer's lower panel: the zoom selector, the transport, repeat, volume, the
/// two screen buttons and the frame-rate label, and the rows in which they stand for each kind of media and view.
/// The viewer listens to the controls; this only builds and lays them out. The screen buttons are the viewer's.
class VideoPlayerControls {
public:
    static constexpr const char* FPS_CAPTION = "FPS: ";
    /// The gap between the transport buttons in full screen; none in the normal view.
    static constexpr int FULL_SCREEN_TRANSPORT_GAP = 10;

    /// What the lower panel's row depends on.
    struct Layout {
        bool audio = false;
        bool fullScreen = false;
        /// Whether the normal view has the room for every transport button.
        bool wideTransport = false;
    };

    VideoPlayerControls(Ref<IconButton> fullscreen, Ref<IconButton> back);
    ~VideoPlayerControls();

    const Ref<ZoomControl>& zoomSelector() const { return _zoomSelector; }
    const Ref<VideoNavigationPanel>& navigation() const { return _navigation; }
    const Ref<ToggleIconButton>& btnRepeat() const { return _btnRepeat; }
    /// Stands in no row on iOS, whose volume is the device's.
    const Ref<VolumeControl>& btnVolume() const { return _btnVolume; }
    const Ref<IconButton>& btnFullscreen() const { return _btnFullscreen; }
    const Ref<IconButton>& btnBack() const { return _btnBack; }
    const Ref<TextField>& fpsLabel() const { return _fpsLabel; }

    /// Lays the panel's row out for the media and the view, and gives the zoom selector the fits of the view.
    void fill(VideoPlayerDownPanel& panel, const Layout& layout);
    /// An empty readout, when nothing plays, reads as no rate at all.
    void showFps(const RichText& readout);

private:
    /// The same row, spacers and all, for the same layout, so that a panel laid out again keeps its tools on the
    /// stage and their pop-ups open.
    const Panel::Tools& row(const Layout& layout);
    Panel::Tools videoRow(bool fullScreen) const;
    Panel::Tools audioRow(bool fullScreen) const;
    void setZoomList(bool fullScreen);

    Ref<ZoomControl> _zoomSelector;
    Ref<VideoNavigationPanel> _navigation;
    Ref<ToggleIconButton> _btnRepeat;
    Ref<VolumeControl> _btnVolume;
    Ref<IconButton> _btnFullscreen;
    Ref<IconButton> _btnBack;
    Ref<TextField> _fpsLabel;
    std::optional<bool> _zoomListFullScreen;
    std::map<std::pair<bool, bool>, Panel::Tools> _rows;
};

} // namespace qb
