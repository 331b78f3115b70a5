#pragma once

#include "platform/display/icon.h"
#include "ui/panels/up_panel.h"

namespace qb {

class Button;
class HBox;
class IconButton;
class PathLabel;
class ToggleIconButton;

/// The toolbar of the calendars overview: the way up, the trash, download and star tools that choose the mode, the
/// action and Cancel buttons of a mode, and the account's title under the tools. It announces `Event::CHANGE` on
/// every change of mode, and `Event::COMPLETE` when the action button is pressed, before it goes back to "normal".
class CalendarsUpPanel : public UpPanel {
public:
    static constexpr double TOOL_ROW_HEIGHT = 62;
    static constexpr double RULE_Y = 102;

    const std::string& mode() const { return _mode; }
    /// A different mode sets up the buttons, and then is announced.
    void setMode(std::string_view mode);
    /// Chooses the tools for that role of the place.
    void setRole(const std::string& role);

    const Ref<IconButton>& btnUp() const { return _btnUp; }
    const Ref<ToggleIconButton>& btnTrash() const { return _btnTrash; }
    const Ref<ToggleIconButton>& btnDownload() const { return _btnDownload; }
    const Ref<ToggleIconButton>& btnStar() const { return _btnStar; }
    const Ref<Button>& btnAction() const { return _btnAction; }
    const Ref<Button>& btnCancel() const { return _btnCancel; }
    /// The tools as they stand in the row now.
    const Tools& tools() const { return _tools; }

    Ref<PathLabel> positionLable;

protected:
    void build() override;
    void draw() override;

private:
    Ref<ToggleIconButton> addModeTool(const Icon& icon, const Icon& active, const std::string& tip,
                                      std::string_view mode, Color glow);
    void onModeTool(const Ref<ToggleIconButton>& tool, std::string_view mode);
    void onAction();
    void placeTools();

    std::string _mode{"normal"};
    std::string _role;
    Ref<IconButton> _btnUp;
    Ref<ToggleIconButton> _btnTrash;
    Ref<ToggleIconButton> _btnDownload;
    Ref<ToggleIconButton> _btnStar;
    Ref<HBox> _actions;
    Ref<Button> _btnAction;
    Ref<Button> _btnCancel;
    Tools _tools;
};

} // namespace qb
