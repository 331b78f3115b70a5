/*
 * Builds the frame around a browser's content and carries out the commands common to both views.
 * buildFrame has to run before the other frame methods, since it makes the boxes and panels that
 * addTool, addUpButton, addViewSwitches, layOutFrame and showPanels work on. Sizes come from
 * _width and _height in layOutFrame, while the row boxes arrange the tools themselves. The
 * commands pass their work on: goUp to the navigator, switchView to ModuleManager and sendTo to
 * CopyManager.
 */
#include "features/files/browser/file_browser_page.h"

#include "features/files/browser/action_panel.h"
#include "features/files/browser/copy_move_action_panel.h"
#include "features/navigator/data_menu.h"
#include "features/navigator/module_type.h"
#include "features/transfers/copy_manager.h"
#include "features/workplace/module_manager.h"
#include "model/places/project.h"
#include "model/users/account_permition_rules.h"
#include "platform/input/mouse_event.h"
#include "ui/assets/icon_assets.h"
#include "ui/controls/toggle_icon_button.h"
#include "ui/core/app_colors.h"
#include "ui/core/app_font_names.h"
#include "ui/core/empty_space.h"
#include "ui/core/h_box.h"
#include "ui/core/path_label.h"
#include "ui/core/separator.h"
#include "ui/core/text_field.h"
#include "ui/windows/tool_tip_manager.h"

#include <algorithm>

namespace qb {
namespace {

constexpr double EDGE = 5;
constexpr double TOOL_GAP = 5;
constexpr double PANEL_GAP = 20;
constexpr double PATH_HEIGHT = 24;
constexpr double PATH_SIZE = 14;
constexpr double LEVEL_WORD_SIZE = 60;
constexpr double LEVEL_WORD_ALPHA = 0.08;

} // namespace

FileBrowserPage::FileBrowserPage(const ModuleLocation& location)
    : _location(location), _place(GalleryPlace::of(location)) {}

void FileBrowserPage::buildFrame() {
    _levelWord = add<TextField>(AppFontNames::FREESET, LEVEL_WORD_SIZE, AppColors::TEXT, true);
    _levelWord->setAlpha(LEVEL_WORD_ALPHA);
    // The word shares the page's foot with the content, so it must not catch the mouse.
    _levelWord->setMouseEnabled(false);
    _toolbar = add<HBox>();
    _toolbarLine = add<Separator>(false, true);
    _path = add<PathLabel>(AppFontNames::ARIAL, PATH_SIZE, AppColors::TEXT, false, AutoSize::NONE);
    // With automatic sizing off the height has to be set by hand; measuring a blank gives the
    // height of one line, whatever the path will say.
    _path->setHeight(_path->measure(" ").height);
    _pathLine = add<Separator>(false, true);
    buildToolRow();
}

// Each tool stands centred in the row, at the exact half of the room it leaves.
void FileBrowserPage::buildToolRow() {
    _leftTools = make<HBox>();
    _leftTools->setGap(TOOL_GAP);
    _leftTools->setAlign(LayoutTypes::CENTER);
    _leftTools->setKeepsHiddenRoom(true);
    _panelGap = EmptySpace::getWSpace(PANEL_GAP);
    _actionPanel = make<ActionPanel>();
    _copyPanel = make<CopyMoveActionPanel>();
    _rightTools = make<HBox>();
    _rightTools->setGap(TOOL_GAP);
    _rightTools->setAlign(LayoutTypes::CENTER);
    _rightTools->setHAlign(LayoutTypes::JUSTIFY);
    // This space must remain the first child: it holds the tools to the right, and addTool inserts
    // straight after it, at index 1.
    _rightTools->addChild(make<EmptySpace>());
    for (const Ref<Box>& panel : std::vector<Ref<Box>>{_actionPanel, _copyPanel}) {
        panel->setHAlign(LayoutTypes::JUSTIFY);
        panel->setVAlign(LayoutTypes::JUSTIFY);
    }
    _toolbar->setPadding(EDGE, 0);
    _toolbar->setAlign(LayoutTypes::CENTER);
    // Both panels and the right tools stay in the row for good; showPanels switches between them
    // by visibility alone.
    _toolbar->setElements({_leftTools, _panelGap, _actionPanel, _copyPanel, _rightTools});
    showPanels(false, false);
}

Ref<ToggleIconButton> FileBrowserPage::addTool(const Icon& icon, const Icon& active, const std::string& toolTip,
                                               bool atRight) {
    const auto tool = make<ToggleIconButton>(icon, active);
    // Inserting at index 1 puts the newest tool leftmost: adding A and then B gives B, A. The view
    // switches stay at the far right whether they are added before or after.
    if (atRight)
        _rightTools->addChildAt(tool, 1);
    else
        _leftTools->addChild(tool);
    ToolTipManager::registerToolTip(tool, toolTip);
    return tool;
}

// The button lands after the tools already on the left, so the order of calls sets its place.
void FileBrowserPage::addUpButton() {
    _btnUp = _leftTools->add<IconButton>(IconAssets::FOLDER_UP_ICON, IconAssets::FOLDER_UP_ICON);
    _btnUp->setName("up");
    ToolTipManager::registerToolTip(_btnUp, _place.upToolTip());
    _btnUp->on(MouseEvent::CLICK, this, &FileBrowserPage::goUp);
}

void FileBrowserPage::addViewSwitches(bool listShown, double gap) {
    // The two switches sit in a box of their own, which gives them their own gap and makes them
    // one child among the right tools. The gap is cut to a whole number, so 7.5 becomes 7.
    const auto switches = _rightTools->add<HBox>();
    switches->setGap(int(gap));
    switches->setAlign(LayoutTypes::CENTER);
    _btnThumbSwitchView = switches->add<ToggleIconButton>(IconAssets::TOOLBAR_THUMBNAILS_ICON_FLIP_EMBED,
                                                          IconAssets::TOOLBAR_THUMBNAILS_ICON_ACTIVE_FLIP_EMBED);
    ToolTipManager::registerToolTip(_btnThumbSwitchView, "Thumb view");
    _btnThumbSwitchView->setToggled(!listShown);
    _btnThumbSwitchView->on(MouseEvent::CLICK, this, [this] { switchView(_btnThumbSwitchView, false); });
    _btnListSwitchView = switches->add<ToggleIconButton>(IconAssets::TOOLBAR_LIST_ICON_FLIP_EMBED,
                                                         IconAssets::TOOLBAR_LIST_ICON_ACTIVE_FLIP_EMBED);
    ToolTipManager::registerToolTip(_btnListSwitchView, "List view");
    _btnListSwitchView->setToggled(listShown);
    _btnListSwitchView->on(MouseEvent::CLICK, this, [this] { switchView(_btnListSwitchView, true); });
}

// Each level asks for the right to add what it holds: an account workspaces, a workspace projects,
// and the levels below them files.
bool FileBrowserPage::mayManage() const {
    switch (_place.level) {
    case GalleryPlace::Level::TOP:
        return true;
    case GalleryPlace::Level::ACCOUNT:
        return AccountPermitionRules::canAddCompany(_place.role());
    case GalleryPlace::Level::COMPANY:
        return AccountPermitionRules::canAddProject(_place.role());
    default:
        return AccountPermitionRules::canAddTasks(_place.role());
    }
}

void FileBrowserPage::layOutFrame(Container& content) {
    _toolbar->setSize(_width, TOOLBAR_HEIGHT);
    _toolbarLine->setWidth(_width);
    _toolbarLine->setY(TOOLBAR_HEIGHT);
    _path->setPosition(EDGE, TOOLBAR_HEIGHT + 2);
    // The lower bound keeps a very narrow page from giving a negative width: at 8 wide, 8 - 10
    // becomes 0.
    _path->setWidth(std::max(0.0, _width - 2 * EDGE));
    _pathLine->setWidth(_width);
    _pathLine->setY(TOOLBAR_HEIGHT + PATH_HEIGHT);
    // This comes to 62 + 24 + 2 = 88, so a page 600 high leaves 512 for the content, and one lower
    // than 88 leaves 0.
    const double contentTop = TOOLBAR_HEIGHT + PATH_HEIGHT + 2;
    content.setPosition(0, contentTop);
    content.setSize(_width, std::max(0.0, _height - contentTop));
    // Uses the word's present width, so a change of its text needs a new layout to be centred
    // again.
    _levelWord->setPosition((_width - _levelWord->width()) / 2, _height - _levelWord->height());
}

// The flags do not exclude each other here: with both true both panels would show, so at most one
// should be set.
void FileBrowserPage::showPanels(bool panel, bool copyPanel) {
    _panelGap->setVisible(panel || copyPanel);
    _actionPanel->setVisible(panel);
    _copyPanel->setVisible(copyPanel);
    _rightTools->setVisible(!panel && !copyPanel);
    _actionPanel->setShowCancelButton(true);
}

void FileBrowserPage::goUp() {
    const Ref<DataMenu> navigator = DataMenu::current();
    if (!navigator)
        return;
    // A place without a parent leads to the top, which is reached by selecting no account.
    if (_place.parent)
        return navigator->setSelectedPlace(_place.parent);
    navigator->setSelectedAccount(nullptr);
}

void FileBrowserPage::switchView(const Ref<ToggleIconButton>& button, bool litMeansList) {
    // Turns the button's state into "list or not": the thumbnail button passes false, so lit gives
    // false and unlit gives true; the list button passes true and gives its own state. The choice
    // is stored before the module for the same location is requested.
    ModuleManager::setUseFiles(button->toggled() == litMeansList);
    ModuleManager::newModule(ModuleType::BLOG, _location);
}

// The result may be null, and sendTo takes a reference, so it has to be tested before it is passed
// on.
Ref<Project> FileBrowserPage::pasteTarget() {
    if (!CopyManager::getInstance()->hasCopyedItems())
        return nullptr;
    const Ref<DataMenu> navigator = DataMenu::current();
    return navigator ? navigator->selectedProject() : nullptr;
}

void FileBrowserPage::sendTo(const Project& project, bool move) {
    const Ref<CopyManager> copies = CopyManager::getInstance();
    if (move)
        copies->startMove(project.id);
    else
        copies->startPaste(project.id);
}

} // namespace qb
