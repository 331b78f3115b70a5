/*
 * Makes the bar's own buttons once and, on each fill, puts a new row together from them and the
 * annotation tools handed in. The row follows from the task's role, from whether the annotations
 * are hidden and from the view. moveInto and moveBack carry the whole bar between its usual parent
 * and a full-screen viewer; neither refills the row, so the caller does that for the new view.
 */
#include "features/viewers/controls/viewer_up_panel.h"

#include "features/viewers/controls/annotation_tools.h"
#include "model/places/task.h"
#include "model/users/account_permition_rules.h"
#include "ui/assets/icon_assets.h"
#include "ui/controls/icon_button.h"
#include "ui/controls/toggle_icon_button.h"
#include "ui/kit/toggle_menu.h"
#include "ui/windows/tool_tip_manager.h"

namespace qb {

ViewerUpPanel::ViewerUpPanel(Ref<Task> task, Ref<AnnotationTools> tools, bool viewerDownloads)
    : _task(std::move(task)), _tools(std::move(tools)), _viewerDownloads(viewerDownloads) {}

void ViewerUpPanel::build() {
    UpPanel::build();
    setBackgroundAlpha(0);
    _btnUp = make<IconButton>(IconAssets::FOLDER_UP_ICON, IconAssets::FOLDER_UP_ICON);
    _btnUp->setName("btnUp");
    ToolTipManager::registerToolTip(_btnUp, "Back to Files");
    _btnDownload = make<IconButton>(IconAssets::FOLDER_DOWNLOAD_ICON, IconAssets::FOLDER_DOWNLOAD_ICON_ACTIVE);
    _btnDownload->setName("btnDownload");
    ToolTipManager::registerToolTip(_btnDownload, "Download");
    _btnDownload->enableForConference = true;
    // The role is read here once for the trash, while fill reads it again each time; a role that
    // changes later alters the download and the drawing tools, but not the trash.
    const UserRole role = _task->role;
    if (!AccountPermitionRules::hasUserPermition(role) && !AccountPermitionRules::hasViewerPermition(role)) {
        _btnTrash = make<IconButton>(IconAssets::TRASH_ICON, IconAssets::TRASH_ICON_ACTIVE);
        _btnTrash->setName("btnTrash");
        ToolTipManager::registerToolTip(_btnTrash, "Trash");
        _btnTrash->customGlow = GlowFilter{.color = TRASH_GLOW, .alpha = 1, .blurX = 6, .blurY = 6, .strength = 2};
    }
    // The first fill waits for the buttons, since it puts them straight into the row.
    fill(false);
}

// A viewer never sees the drawing tools; the margins keep the tools clear of the fold buttons in full screen.
void ViewerUpPanel::fill(bool fullScreen) {
    const bool viewer = AccountPermitionRules::hasViewerPermition(_task->role);
    const bool toolsShown = !_tools->hidden() && !viewer;
    Tools tools{_btnUp};
    if (!viewer || _viewerDownloads)
        tools.push_back(_btnDownload);
    if (_btnTrash)
        tools.push_back(_btnTrash);
    if (fullScreen && toolsShown && !viewer)
        tools.push_back(make<Spacer>(FULL_SCREEN_MARGIN));
    tools.push_back(make<Spacer>());
    if (toolsShown) {
        tools.insert(tools.end(), {_tools->drawMenu(), _tools->btnArrow(), _tools->btnText(), make<Spacer>(),
                                   _tools->btnUndo(), _tools->btnClear()});
    }
    // Stands in each row, also for a viewer or with the annotations hidden, when the other
    // annotation tools are left out.
    tools.push_back(_tools->btnHide());
    if (fullScreen && !viewer)
        tools.push_back(make<Spacer>(FULL_SCREEN_MARGIN));
    createElements(std::move(tools));
}

void ViewerUpPanel::moveInto(Sprite& viewer, double width) {
    // The old place is noted only on the way in. A second call for the same viewer, say with a new
    // width, would otherwise record the viewer itself as home.
    if (parent() != &viewer)
        _home = {parent(), x(), y(), _width};
    viewer.addChild(Ref<DisplayObject>(this));
    setPosition(0, 0);
    setBackgroundAlpha(FULL_SCREEN_ALPHA);
    setWidth(width);
}

void ViewerUpPanel::moveBack() {
    // Without a noted place the bar never moved or is already back, and it stays where it is.
    if (!_home.parent)
        return;
    // The noted parent is a plain pointer that does not keep it alive, so it has to outlast the
    // bar's stay in the viewer.
    _home.parent->addChild(Ref<DisplayObject>(this));
    setPosition(_home.x, _home.y);
    setBackgroundAlpha(0);
    setWidth(_home.width);
    _home = {};
}

} // namespace qb
