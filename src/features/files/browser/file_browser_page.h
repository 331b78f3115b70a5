#pragma once

#include "features/files/browser/gallery_place.h"
#include "ui/core/tab_content.h"

namespace qb {

class ActionPanel;
class CopyMoveActionPanel;
class EmptySpace;
class HBox;
class IconButton;
class Separator;
class PathLabel;
class TextField;
class ToggleIconButton;
struct Icon;

/// What the list browser and the thumbnail browser share: the place they show, their frame and their common tools.
///
/// The frame is a tool row with its line, the place's path with its line under it, and the level's faint word at the
/// foot. The tool row is a row box: the tools on the left, each keeping its room while it is hidden, and those at the
/// right edge. While the action panel or the copy panel is up, it takes the place of the tools at the right and fills
/// the row after those on the left.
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
    /// A tool on the left after those there, or with `atRight` one at the right before the view buttons.
    Ref<ToggleIconButton> addTool(const Icon& icon, const Icon& active, const std::string& toolTip,
                                  bool atRight = false);
    /// The way up, with the level's tool tip.
    void addUpButton();
    /// The thumbnail and list view buttons at the right edge, in that order and `gap` apart, the one of the browser
    /// shown lit.
    void addViewSwitches(bool listShown, double gap);
    /// Whether the role may add, and so delete, what the place holds; at the top, anyone may.
    bool mayManage() const;

    /// Lays out the frame, and the content under the path over the rest of the page.
    void layOutFrame(Container& content);
    /// Shows the action panel, the copy panel or neither in the tool row; with either, the tools at the right give way.
    void showPanels(bool panel, bool copyPanel);

    /// Selects the place above the shown one in the navigator; above an account, none.
    void goUp();
    /// Where "Paste" and "Move" send the picked files: the navigator's selected project, when files are picked.
    static Ref<Project> pasteTarget();
    /// Sends the picked files to the project one after another: copied, or moved when `move`.
    static void sendTo(const Project& project, bool move);

    ModuleLocation _location;
    GalleryPlace _place;
    Ref<HBox> _toolbar;
    Ref<HBox> _leftTools;
    /// From the end of the row's room: the page's own tools at the right, then the view buttons.
    Ref<HBox> _rightTools;
    Ref<EmptySpace> _panelGap;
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
    void buildToolRow();
    void switchView(const Ref<ToggleIconButton>& button, bool litMeansList);
};

} // namespace qb
