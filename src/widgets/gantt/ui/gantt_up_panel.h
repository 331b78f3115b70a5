#pragma once

#include "model/users/user_role.h"
#include "platform/display/icon.h"
#include "ui/panels/up_panel.h"

#include <string>
#include <string_view>

namespace qb {

class Button;
class IconButton;
class PathLabel;
class ToggleIconButton;

/// The toolbar over the gantt tab: a first row of tools chosen by the role and the mode, and a second row with the
/// place's title, the today button and the zoom buttons. Its owner listens to the controls; the toolbar itself only
/// switches to the calendar view, by sending `CHANGE_MODULE` with `CALENDAR_CALENDAR`.
class GanttUpPanel : public UpPanel {
public:
    static constexpr EventName<std::string> CHANGE_MODULE{"change_module"};
    static constexpr std::string_view CALENDAR_CALENDAR = "calendar_calendar";
    static constexpr double PADDING = 10;
    /// The second row ends at this line; the gantt goes below it.
    static constexpr double BOTTOM_LINE_Y = 102;

    static const Icon IMAGE_BTN_TODAY, IMAGE_BTN_TODAY_BLUE, IMAGE_BTN_SHOWFILES, IMAGE_BTN_SHOWFILES_BLUE,
        IMAGE_BTN_SHOWFILES_BLUE_NOTEXT, IMAGE_BTN_ADD_TASK, IMAGE_BTN_ADD_TASK_BLUE, IMAGE_BTN_ADD_PROJECT,
        IMAGE_BTN_ADD_PROJECT_BLUE, IMAGE_BTN_ADD_MILESTONE, IMAGE_BTN_ADD_MILESTONE_BLUE, IMAGE_BTN_ZOOM_IN,
        IMAGE_BTN_ZOOM_IN_BLUE, IMAGE_BTN_ZOOM_OUT, IMAGE_BTN_ZOOM_OUT_BLUE;

    GanttUpPanel();

    UserRole role() const { return _role; }
    /// Lays the first row out again.
    void setRole(UserRole role);
    std::string_view mode() const { return _mode; }
    /// "mode_normal" or "mode_delete"; switches the trash toggle off and lays the first row out again.
    void setMode(std::string_view mode);

    const Ref<IconButton>& btnUp() const { return _btnUp; }
    const Ref<ToggleIconButton>& btnTrash() const { return _btnTrash; }
    const Ref<IconButton>& btnDownload() const { return _btnDownload; }
    /// Hidden in delete mode until the owner has something to delete.
    const Ref<Button>& btnAction() const { return _btnAction; }
    const Ref<Button>& btnCancel() const { return _btnCancel; }
    const Ref<IconButton>& btn_today() const { return _btn_today; }

    Ref<IconButton> btnAddProject;
    Ref<IconButton> btnAddTask;
    Ref<IconButton> btnAddMilestone;
    Ref<ToggleIconButton> btnShowFiles;
    Ref<PathLabel> positionLable;
    Ref<IconButton> btnZoomIn;
    Ref<IconButton> btnZoomOut;

protected:
    void draw() override;

private:
    void makeViewSwitch();
    void makeSecondRow();
    void updateButtons();
    Tools deleteModeTools();

    Ref<IconButton> _btnUp;
    Ref<ToggleIconButton> _btnTrash;
    Ref<IconButton> _btnDownload;
    Ref<Button> _btnAction;
    Ref<Button> _btnCancel;
    Ref<IconButton> _btn_today;
    Ref<ToggleIconButton> _btnCalendarView;
    Ref<ToggleIconButton> _btnGantView;
    std::string _mode;
    UserRole _role = UserRole::NONE;
};

} // namespace qb
