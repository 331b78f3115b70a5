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
    _levelWord->setMouseEnabled(false);
    _toolbar = add<Sprite>();
    _toolbarLine = add<Separator>(false, true);
    _path = add<PathLabel>(AppFontNames::ARIAL, PATH_SIZE, AppColors::TEXT, false, AutoSize::NONE);
    _path->setHeight(_path->measure(" ").height);
    _pathLine = add<Separator>(false, true);
    _actionPanel = make<ActionPanel>();
    _copyPanel = make<CopyMoveActionPanel>();
}

Ref<ToggleIconButton> FileBrowserPage::addTool(const Icon& icon, const Icon& active, const std::string& toolTip) {
    const auto tool = _toolbar->add<ToggleIconButton>(icon, active);
    ToolTipManager::registerToolTip(tool, toolTip);
    return tool;
}

void FileBrowserPage::addUpButton() {
    _btnUp = _toolbar->add<IconButton>(IconAssets::FOLDER_UP_ICON, IconAssets::FOLDER_UP_ICON);
    _btnUp->setName("up");
    ToolTipManager::registerToolTip(_btnUp, _place.upToolTip());
    _btnUp->on(MouseEvent::CLICK, this, &FileBrowserPage::goUp);
}

void FileBrowserPage::addViewSwitches(bool listShown) {
    _btnThumbSwitchView = addTool(IconAssets::TOOLBAR_THUMBNAILS_ICON_FLIP_EMBED,
                                  IconAssets::TOOLBAR_THUMBNAILS_ICON_ACTIVE_FLIP_EMBED, "Thumb view");
    _btnThumbSwitchView->setToggled(!listShown);
    _btnThumbSwitchView->on(MouseEvent::CLICK, this, [this] { switchView(_btnThumbSwitchView, false); });
    _btnListSwitchView =
        addTool(IconAssets::TOOLBAR_LIST_ICON_FLIP_EMBED, IconAssets::TOOLBAR_LIST_ICON_ACTIVE_FLIP_EMBED, "List view");
    _btnListSwitchView->setToggled(listShown);
    _btnListSwitchView->on(MouseEvent::CLICK, this, [this] { switchView(_btnListSwitchView, true); });
}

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
    _toolbarLine->setWidth(_width);
    _toolbarLine->setY(TOOLBAR_HEIGHT);
    _path->setPosition(EDGE, TOOLBAR_HEIGHT + 2);
    _path->setWidth(std::max(0.0, _width - 2 * EDGE));
    _pathLine->setWidth(_width);
    _pathLine->setY(TOOLBAR_HEIGHT + PATH_HEIGHT);
    const double contentTop = TOOLBAR_HEIGHT + PATH_HEIGHT + 2;
    content.setPosition(0, contentTop);
    content.setSize(_width, std::max(0.0, _height - contentTop));
    _levelWord->setPosition((_width - _levelWord->width()) / 2, _height - _levelWord->height());
}

double FileBrowserPage::layOutLeftTools(const std::vector<Ref<IconButton>>& tools) {
    double x = EDGE;
    for (const Ref<IconButton>& tool : tools) {
        if (!tool)
            continue;
        tool->setPosition(x, (TOOLBAR_HEIGHT - tool->height()) / 2);
        x += tool->width() + TOOL_GAP;
    }
    return x;
}

void FileBrowserPage::layOutPanels(double toolsEnd, bool panel, bool copyPanel) {
    _toolbar->setChildPresent(_actionPanel, panel);
    _toolbar->setChildPresent(_copyPanel, copyPanel);
    const double panelLeft = toolsEnd - TOOL_GAP + PANEL_GAP;
    for (const Ref<Container>& shown : std::vector<Ref<Container>>{_actionPanel, _copyPanel}) {
        shown->setPosition(panelLeft, 0);
        shown->setSize(std::max(0.0, _width - EDGE - panelLeft), TOOLBAR_HEIGHT);
    }
    _actionPanel->setShowCancelButton(true);
}

void FileBrowserPage::goUp() {
    const Ref<DataMenu> navigator = DataMenu::current();
    if (!navigator)
        return;
    if (_place.parent)
        return navigator->setSelectedPlace(_place.parent);
    navigator->setSelectedAccount(nullptr);
}

void FileBrowserPage::switchView(const Ref<ToggleIconButton>& button, bool litMeansList) {
    ModuleManager::setUseFiles(button->toggled() == litMeansList);
    ModuleManager::newModule(ModuleType::BLOG, _location);
}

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
