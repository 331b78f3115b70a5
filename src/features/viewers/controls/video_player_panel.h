#pragma once

#include "ui/core/container.h"

namespace qb {

class HBox;
class Button;
class ComboBox;
class IconButton;
class MouseEvent;
class OutsideWatch;
class RectangleShape;
class VPBar;
class TextField;
class ToggleIconButton;
class VolumeControl;

/// The controls of a video player: transport buttons, a scrub bar, a quality choice, a frame-rate read-out and a
/// "Tools" menu that slides up above it. It holds no playback of its own: its owner listens to the controls.
class VideoPlayerPanel : public Container {
public:
    static constexpr double MIN_WIDTH = 450;
    static constexpr double HEIGHT = 165;
    static constexpr double MENU_HEIGHT = 40;

    explicit VideoPlayerPanel(bool allowSave = true);

    const Ref<IconButton>& btnPrevFrame() const { return _prevFrame; }
    const Ref<IconButton>& btnPlay() const { return _play; }
    const Ref<IconButton>& btnPause() const { return _pause; }
    const Ref<IconButton>& btnNextFrame() const { return _nextFrame; }
    const Ref<IconButton>& btnFirstFrame() const { return _firstFrame; }
    const Ref<IconButton>& btnLastFrame() const { return _lastFrame; }
    const Ref<ToggleIconButton>& btnRepeat() const { return _repeat; }
    const Ref<ComboBox>& cmbQuality() const { return _quality; }
    const Ref<TextField>& txtFps() const { return _fps; }
    const Ref<IconButton>& btnFSZoom() const { return _zoom; }
    /// Empty when saving is not allowed.
    const Ref<IconButton>& btnSave() const { return _save; }
    const Ref<IconButton>& btnInfo() const { return _info; }
    const Ref<ToggleIconButton>& btnDrag() const { return _drag; }
    const Ref<IconButton>& btnFS() const { return _fullScreenButton; }
    const Ref<VolumeControl>& btnVolume() const { return _volume; }
    const Ref<Button>& btnMenu() const { return _menuButton; }
    /// The strip that holds the transport row, the repeat button and the quality choice.
    const Ref<Sprite>& controlPanel() const { return _controlPanel; }
    const Ref<VPBar>& bar() const { return _bar; }

    void showPlayButton();
    void showPauseButton();
    /// Replaces the scrub bar; none only takes the present one away.
    void addBar(const Ref<VPBar>& bar);
    void switchView(bool fullScreen = false);
    bool fullScreen() const { return _isFullScreen; }
    void setAlpha(bool dimmed);
    bool menuShown() const { return _menuShown; }
    /// Slides the tools menu up, or back down.
    void toggleMenu();

protected:
    void build() override;
    void draw() override;

private:
    void buildTransport();
    void buildTools();
    void placeTransport();
    void placeTools();
    void placeBar();
    void placeMenuButton();
    void onStagePress(MouseEvent& event);
    bool keepsMenuOpen(const DisplayObject* target) const;

    const bool _allowSave;
    Ref<RectangleShape> _bg;
    Ref<Sprite> _controlPanel;
    Ref<Sprite> _controls;
    Ref<IconButton> _prevFrame, _play, _pause, _nextFrame, _firstFrame, _lastFrame;
    Ref<ToggleIconButton> _repeat, _drag;
    Ref<ComboBox> _quality;
    Ref<TextField> _fps;
    Ref<Sprite> _menuMask;
    Ref<Sprite> _menu;
    Ref<RectangleShape> _menuBg;
    Ref<HBox> _tools;
    Ref<IconButton> _zoom, _save, _info, _fullScreenButton;
    Ref<VolumeControl> _volume;
    Ref<Button> _menuButton;
    Ref<VPBar> _bar;
    bool _menuShown = false;
    bool _isFullScreen = false;
};

} // namespace qb
