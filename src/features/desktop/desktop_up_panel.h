#pragma once

#include "ui/panels/up_panel.h"

namespace qb {

class IconButton;
class NickLable;
class ToggleIconButton;
class ToggleMenu;

/// The tool bar of the DESKTOP tab: whose desktop it is, the drawing tools and full screen. A viewer gets only the
/// name and full screen. The tools are disabled until the shared screen shows.
class DesktopUpPanel : public UpPanel {
public:
    static constexpr const char* VIEWER = "viewer";

    DesktopUpPanel();

    /// All but the normal-screen button.
    void buttonsEnabled(bool enabled);
    /// Lays the bar out again.
    void updateButtons();

    bool fullscreen() const { return _fullscreen; }
    void setFullscreen(bool fullscreen);
    const std::string& role() const { return _role; }
    void setRole(const std::string& role);
    /// Counts the name at its narrowest: it gives way to the tools.
    int minContentWidth() const override;

    Ref<NickLable> nickLable;
    Ref<ToggleMenu> drawMenu;
    Ref<ToggleIconButton> btnArrow;
    Ref<ToggleIconButton> btnText;
    Ref<IconButton> btnDownload;
    Ref<IconButton> btnUndo;
    Ref<IconButton> btnClear;
    Ref<IconButton> btnFullSreen;
    Ref<IconButton> btnNormalScreen;

protected:
    void rebuildPanel() override;

private:
    bool _fullscreen = false;
    std::string _role;
};

} // namespace qb
