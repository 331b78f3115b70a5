#pragma once

#include "features/files/browser/gallery_place.h"
#include "ui/core/tab_content.h"

namespace qb {

class ActionPanel;
class CopyMoveActionPanel;
class IconButton;
class Separator;
class PathLabel;
class TextField;
class ToggleIconButton;
struct Icon;

/// What the list browser and the thumbnail browser share: the place they show, their frame and their common tools.
///
/// The frame is a tool row with its line, the place's path with its line under it, and the level's faint word at the
/// foot. While the action panel or the copy panel is up, it fills the tool row after the tools on the left.
class FileBrowserPage : public TabContent {
public:
    static constexpr double TOOLBAR_HEIGHT = 62;

    const ModuleLocation& location() const { return _location; }
    const Ref<ActionPanel>& actionPanel() const { return _actionPanel; }
    const Ref<CopyMoveActionPanel>& copyPanel() const { return _copyPanel; }

protected:
    explicit FileBrowserPage(const ModuleLocation& location);

    /// Adds the frame, bottom first: the level word, the tool row, its line, the path and its line; and the panels.
    void buildFrame();
    Ref<ToggleIconButton> addTool(const Icon& icon, const Icon& active, const std::string& toolTip);
    /// The way up, with the level's tool tip.
    void addUpButton();
    /// The thumbnail and list view buttons, in that order, the one of the browser shown lit.
    void addViewSwitches(bool listShown);
    /// Whether the role may add, and so delete, what the place holds; at the top, anyone may.
    bool mayManage() const;

    /// Lays out the frame, and the content under the path over the rest of the page.
    void layOutFrame(Container& content);
    /// Puts the tools that there are in a row from the left; returns where the row ends.
    double layOutLeftTools(const std::vector<Ref<IconButton>>& tools);
    /// Shows the action panel, the copy panel or neither, after the tools that end at `toolsEnd`.
    void layOutPanels(double toolsEnd, bool panel, bool copyPanel);

    /// Selects the place above the shown one in the navigator; above an account, none.
    void goUp();
    /// Where "Paste" and "Move" send the picked files: the navigator's selected project, when files are picked.
    static Ref<Project> pasteTarget();
    /// Sends the picked files to the project one after another: copied, or moved when `move`.
    static void sendTo(const Project& project, bool move);

    ModuleLocation _location;
    GalleryPlace _place;
    Ref<Sprite> _toolbar;
    Ref<PathLabel> _path;
    Ref<TextField> _levelWord;
    Ref<Separator> _toolbarLine;
    Ref<Separator> _pathLine;
    Ref<IconButton> _btnUp;
    Ref<ToggleIconButton> _btnThumbSwitchView;
    Ref<ToggleIconButton> _btnListSwitchView;
    Ref<ActionPanel> _actionPanel;
    Ref<CopyMoveActionPanel> _copyPanel;

private:
    void switchView(const Ref<ToggleIconButton>& button, bool litMeansList);
};

} // namespace qb
