#pragma once

#include "features/viewers/draw_tool.h"
#include "platform/display/icon.h"
#include "ui/panels/up_panel.h"

#include <array>

namespace qb {

class Button;
class IconButton;
class Spacer;
class PathLabel;
class ToggleIconButton;
class ToggleMenu;

/// The tool bar of a workspace's or project's calendar: the way back to the calendars, the trash that starts the delete
/// mode, the download of the view, the drawing tools of the board, the switch that shows the files' bars, and the pair
/// of switches between the calendar and the gantt. It knows no roles or places: the page says what stands in the row.
///
/// It announces `Event::CHANGE` when the chosen drawing tool changes, and asks for the gantt with the bubbling
/// `PlacePage::CHANGE_MODULE`.
class CalendarUpPanel : public UpPanel {
public:
    static constexpr std::string_view MODE_NORMAL = "mode_normal";
    static constexpr std::string_view MODE_DELETE = "mode_delete";
    static constexpr double BAR_HEIGHT = 62;
    static constexpr double RULE_Y = 102;

    static const Icon IMAGE_BTN_SHOWFILES_CLASS, IMAGE_BTN_SHOWFILES_BLUE_CLASS, IMAGE_BTN_SHOWFILES_BLUE_NOTEXT_CLASS;

    CalendarUpPanel();

    /// Both flags at once, and the row built anew.
    void setShowParams(bool showTrash, bool showDrawings);
    bool isShowShowTrash() const { return _showTrash; }
    void setIsShowShowTrash(bool show);
    bool isShowDrawings() const { return _showDrawings; }
    /// Takes effect at the next building of the row.
    void setIsShowDrawings(bool show) { _showDrawings = show; }
    const std::string& mode() const { return _mode; }
    void setMode(std::string_view mode);
    DrawTool drawType() const { return _drawType; }
    void setDrawType(DrawTool type);
    /// Greys the drawing tools, and only them.
    void setDrawToolEnabled(bool enabled);
    /// Switches the note and arrow tools off, as the user would.
    void disablePanel();

    const Ref<IconButton>& btnUp() const { return _btnUp; }
    const Ref<IconButton>& btnDownload() const { return _btnDownload; }
    const Ref<ToggleIconButton>& btnTrash() const { return _btnTrash; }
    const Ref<Button>& btnAction() const { return _btnAction; }
    const Ref<Button>& btnCancel() const { return _btnCancel; }
    const Ref<IconButton>& btnClear() const { return _btnClear; }
    const Ref<IconButton>& btnUndo() const { return _btnUndo; }
    const Ref<ToggleIconButton>& btnText() const { return _btnText; }
    const Ref<ToggleIconButton>& btnArrow() const { return _btnArrow; }
    const Ref<ToggleMenu>& drawMenu() const { return _drawMenu; }
    const Ref<ToggleIconButton>& btnCalendarView() const { return _btnCalendarView; }
    const Ref<ToggleIconButton>& btnGantView() const { return _btnGantView; }
    /// The row as it was last built.
    const Tools& tools() const { return _tools; }

    Ref<ToggleIconButton> btnShowFiles;
    /// Never placed in the row.
    Ref<IconButton> btnCreate;
    Ref<PathLabel> positionLable;

protected:
    void build() override;
    void draw() override;

private:
    void buildDrawingTools();
    void buildViewSwitches();
    void buildRow();
    void onToolChange(const DisplayObject& source);

    DrawTool _drawType = DrawTool::NONE;
    std::string _mode{MODE_NORMAL};
    bool _showTrash = false;
    bool _showDrawings = false;
    Ref<IconButton> _btnUp;
    Ref<ToggleIconButton> _btnTrash;
    Ref<IconButton> _btnDownload;
    Ref<ToggleMenu> _drawMenu;
    Ref<ToggleIconButton> _btnArrow;
    Ref<ToggleIconButton> _btnText;
    Ref<IconButton> _btnUndo;
    Ref<IconButton> _btnClear;
    Ref<Button> _btnAction;
    Ref<Button> _btnCancel;
    Ref<ToggleIconButton> _btnCalendarView;
    Ref<ToggleIconButton> _btnGantView;
    std::array<Ref<Spacer>, 2> _spacers;
    Ref<Spacer> _viewSwitchOverlap;
    Tools _tools;
};

} // namespace qb
