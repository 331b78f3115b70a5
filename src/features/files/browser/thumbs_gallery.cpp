/*
 * Runs the thumbnail page of a file browser for one place: the accounts at the top, or what an
 * account, company or project holds. `GalleryPlace::of` reads the items, `initGallery` fills the
 * grid with them, and `reload` repeats both when the data changes. `_mode` decides what a tap
 * does, which panel shows and whether the add thumbnail is visible; `changeMode` keeps these in
 * step. In a marking mode taps mark cells, and the action panel's button sends the marks to
 * deletion, copying or starring. `close` must undo the listeners that `build` adds to the
 * messenger and the stage.
 */
#include "features/files/browser/thumbs_gallery.h"

#include "base/messenger.h"
#include "base/rich_text.h"
#include "base/timer.h"
#include "connections/channel.h"
#include "features/conference/conference_leader_activity_manager.h"
#include "features/files/browser/action_panel.h"
#include "features/files/browser/clear_tag_form.h"
#include "features/files/browser/copy_move_action_panel.h"
#include "features/files/browser/deletion_chain.h"
#include "features/files/browser/mode_texts.h"
#include "features/files/browser/tag_clearing.h"
#include "features/files/browser/thumb_button.h"
#include "features/files/browser/thumbs_grid.h"
#include "features/navigator/data_menu.h"
#include "features/navigator/place_add_windows.h"
#include "features/transfers/copy_manager.h"
#include "features/transfers/files_load_manager.h"
#include "features/transfers/ios_upload_manager.h"
#include "features/transfers/multi_task_add_form.h"
#include "features/transfers/project_files.h"
#include "features/transfers/task_create_manager.h"
#include "model/data_base.h"
#include "model/events/conference_event.h"
#include "model/events/data_menu_event.h"
#include "model/events/event_type.h"
#include "model/events/place_event.h"
#include "model/places/account.h"
#include "model/places/company.h"
#include "model/places/project.h"
#include "model/places/stub_task.h"
#include "model/users/account_permition_rules.h"
#include "model/users/user.h"
#include "model/users/user_info.h"
#include "platform/display/icon_image.h"
#include "platform/display/stage.h"
#include "platform/input/keyboard_event.h"
#include "platform/input/mouse_event.h"
#include "platform/system/platform.h"
#include "ui/assets/icon_assets.h"
#include "ui/controls/toggle_icon_button.h"
#include "ui/core/app_colors.h"
#include "ui/core/app_font_names.h"
#include "ui/core/data_container.h"
#include "ui/core/path_label.h"
#include "ui/core/separator.h"
#include "ui/core/text_field.h"
#include "ui/windows/dialog.h"
#include "ui/windows/tool_tip_manager.h"
#include "ui/windows/window.h"
#include "ui/windows/window_manager.h"

#include <algorithm>
#include <utility>

namespace qb {
namespace {

constexpr double TOOL_GAP = 5;
constexpr double DOWNLOAD_CHECK_MS = 100;
// Further checks after the last one that saw an active download, so the thumbnails also draw the
// end of it: at 100 ms a check, about 300 ms more.
constexpr int SETTLING_CHECKS = 3;
constexpr unsigned ADD_PICTURE_WIDTH = 127;
constexpr unsigned ADD_PICTURE_HEIGHT = 98;
constexpr Rect UP_BLOCK{0, 0, 60, 60};
constexpr double VIEW_BLOCK_RIGHT = 80;
// With `VIEW_BLOCK_RIGHT` this covers the toolbar's right side: on a page 400 wide it runs from x
// 320 to 380.
constexpr Size VIEW_BLOCK{60, 80};
constexpr double CONTENT_BLOCK_TOP = 60;

std::string countQuestion(const char* verb, std::size_t count, const char* noun) {
    return std::string("Do you want ") + verb + " " + std::to_string(count) + " " + noun + "?";
}

const Icon& addIconOf(GalleryPlace::Level level) {
    switch (level) {
    case GalleryPlace::Level::ACCOUNT:
        return IconAssets::ADD_WORKSPACE_ICON;
    case GalleryPlace::Level::COMPANY:
        return IconAssets::ADD_FOLDER_ICON;
    default:
        return IconAssets::ADD_FILES_ICON;
    }
}

const char* addToolTipOf(GalleryPlace::Level level) {
    switch (level) {
    case GalleryPlace::Level::ACCOUNT:
        return "Add Workspace";
    case GalleryPlace::Level::COMPANY:
        return "Add Project";
    default:
        return "Add File";
    }
}

} // namespace

ThumbsGallery::ThumbsGallery(const ModuleLocation& location) : FileBrowserPage(location) {}

void ThumbsGallery::build() {
    TabContent::build();
    buildFrame();
    _place = GalleryPlace::of(_location);
    // Under the frame, whose word and lines it never reaches.
    _grid = make<ThumbsGrid>();
    _grid->setMaker([this](const Ref<Place>& item) { return makeThumb(item); });
    addChildAt(_grid, getChildIndex(_toolbar));
    _blocker = add<Sprite>();
    _blocker->on(MouseEvent::CLICK, this, &ThumbsGallery::contentBlockerClickHandler);
    _actionPanel->on(ActionPanel::DO_ACTION, this, &ThumbsGallery::onDoAction);
    _actionPanel->on(ActionPanel::CANCEL_ACTION, this, &ThumbsGallery::onCancelAction);
    _copyPanel->on(CopyMoveActionPanel::DO_PASTE, this, [this] { sendPicked(false); });
    _copyPanel->on(CopyMoveActionPanel::DO_MOVE, this, [this] { sendPicked(true); });
    buildToolbar();
    initGallery();
    // Picked files are held by `CopyManager`, not by the page, so a page opened while it holds
    // some starts out ready for pasting.
    if (CopyManager::getInstance()->hasCopyedItems())
        changeMode(GalleryMode::COPY_MOVE_NAVIGATE_MODE);

    Messenger::addEventListener(ConferenceEvent::LOCK_CONTENT, this, &ThumbsGallery::setLockContent);
    Messenger::addEventListener(PlaceEvent::REMOVE_COMPANY, this, &ThumbsGallery::reload);
    Messenger::addEventListener(PlaceEvent::REMOVE_PROJECT, this, &ThumbsGallery::reload);
    Messenger::addEventListener(PlaceEvent::ADD_COMPANY, this,
                                [this](const Ref<Company>& company) { reloadIfFolderHere(company); });
    Messenger::addEventListener(PlaceEvent::ADD_PROJECT, this,
                                [this](const Ref<Project>& project) { reloadIfFolderHere(project); });
    Messenger::addEventListener(PlaceEvent::ADD_TASK, this, &ThumbsGallery::fileAdded);
    Messenger::addEventListener(PlaceEvent::CHANGE_TASK, this, &ThumbsGallery::fileChanged);
    Messenger::addEventListener(PlaceEvent::REMOVE_TASK, this, &ThumbsGallery::fileRemoved);
    // Whether a Dropbox or Box project offers its add thumbnail follows the user's access.
    Messenger::addEventListener(EventType::DROPBOX_ACCESS_MODE_CHANGE, this, &ThumbsGallery::reload);
    Messenger::addEventListener(EventType::BOX_ACCESS_MODE_CHANGE, this, &ThumbsGallery::reload);
    Stage::instance().on(KeyboardEvent::KEY_DOWN, this, &ThumbsGallery::onKeyDown);

    // The lock may have begun before this page existed, and the event above tells only of later
    // changes, so the present state is read once here.
    setLockContent(ConferenceLeaderActivityManager::isContentLocked());

    _downloadCheck = Timer::every(DOWNLOAD_CHECK_MS, {this, &ThumbsGallery::onDownloadCheck});

    _levelWord->setText(_place.levelWord());
    _path->setText(_place.pathLabel());
    Messenger::addEventListener(DataMenuEvent::CHANGE_TAB_NAME, this, [this] { _path->setText(_place.pathLabel()); });
}

void ThumbsGallery::buildToolbar() {
    using Level = GalleryPlace::Level;
    // Only a top level that lists accounts hides the way up.
    if (_place.level != Level::TOP || _place.items.empty())
        addUpButton();
    // At the top level the trash tool needs at least one item listed; at the other levels the
    // right to manage is enough, even in an empty place.
    if (mayManage() && !(_place.level == Level::TOP && _place.items.empty())) {
        _btnTrash = addTool(IconAssets::TRASH_ICON, IconAssets::TRASH_ICON_ACTIVE, "Trash");
        _btnTrash->on(MouseEvent::CLICK, this, &ThumbsGallery::onTrashClick);
    }
    if (_place.level == Level::PROJECT && AccountPermitionRules::canAddTasks(_place.role())) {
        _btnCopyMove = addTool(IconAssets::FOLDER_COPYMOVE_ICON, IconAssets::FOLDER_COPYMOVE_DOWN_ICON, "Copy");
        _btnCopyMove->on(MouseEvent::CLICK, this, &ThumbsGallery::onCopyClick);
    }
    if (_place.level != Level::TOP) {
        _btnFlag = addTool(IconAssets::FLAG_ICON, IconAssets::FLAG_ICON_ACTIVE, "Star");
        _btnFlag->on(MouseEvent::CLICK, this, &ThumbsGallery::onFlagBtnClick);
    }
    _btnClearTags = addTool(IconAssets::TOOLBAR_CLEAR_TAGS_ICON, IconAssets::TOOLBAR_CLEAR_TAGS_ICON_ACTIVE, "", true);
    _btnClearTags->setName("clearTags");
    _btnClearTags->on(MouseEvent::CLICK, this, &ThumbsGallery::onClearTagsClick);
    addViewSwitches(false, TOOL_GAP);
}

// Thumbnails

void ThumbsGallery::initGallery() {
    // The add thumbnail is added after the items. `reload` calls this again, so it expects an
    // empty grid and a fresh `_place`.
    for (const Ref<Place>& item : _place.items)
        _grid->add(item);
    if (mayAdd())
        makeAddThumb();
}

Ref<ThumbButton> ThumbsGallery::makeThumb(const Ref<Place>& item) {
    const auto thumb =
        make<ThumbButton>(item->preview, _place.pictureWidth, _place.pictureHeight, defaultPictureOf(item));
    thumb->setData(item);
    thumb->setLabel(item->name());
    // The thumbnail holds this handler, so the capture is a plain pointer: a `Ref` here would make
    // the thumbnail keep itself alive.
    thumb->on(ThumbButton::THUMB_CLICK_EVENT, this,
              [this, shown = thumb.get()] { thumbClickHandler(Ref<ThumbButton>(shown)); });
    thumb->on(ThumbButton::THUMB_EDIT_NAME_EVENT, this, &ThumbsGallery::thumbEditNameHandler);
    return thumb;
}

// Whether the add thumbnail is made at all; `showsAddThumb` then decides whether it is visible. A
// Dropbox or Box project needs both the role and the user's own access to that service, so with no
// user it offers none. The top level never offers one.
bool ThumbsGallery::mayAdd() const {
    switch (_place.level) {
    case GalleryPlace::Level::PROJECT: {
        const Ref<Project> project = _place.place.as<Project>();
        const Ref<User> user = UserInfo::user();
        if (!AccountPermitionRules::canAddTasks(project->role))
            return false;
        if (project->folder_type == FolderType::DROPBOX)
            return user && user->is_dropbox_set;
        if (project->folder_type == FolderType::BOX)
            return user && user->is_box_set;
        return true;
    }
    case GalleryPlace::Level::COMPANY:
        return AccountPermitionRules::canAddProject(_place.place->role);
    case GalleryPlace::Level::ACCOUNT:
        return AccountPermitionRules::canAddCompany(_place.place->role);
    default:
        return false;
    }
}

void ThumbsGallery::makeAddThumb() {
    _addElementThumb =
        make<ThumbButton>("", ADD_PICTURE_WIDTH, ADD_PICTURE_HEIGHT, make<IconImage>(addIconOf(_place.level)));
    ToolTipManager::registerToolTip(_addElementThumb, addToolTipOf(_place.level));
    // A null item marks this as the add thumbnail. Code that walks the cells has to test `data()`
    // before using it, as `markedItems`, `selectStarred` and `star` do.
    _addElementThumb->setData(nullptr);
    _addElementThumb->setLabel("");
    _addElementThumb->on(ThumbButton::THUMB_CLICK_EVENT, this, &ThumbsGallery::addIconClick);
    _addElementThumb->setVisible(showsAddThumb());
    _grid->add(_addElementThumb);
}

std::span<const ThumbsGrid::Cell> ThumbsGallery::thumbs() const {
    // `as_const` picks the read-only cells; `selectStarred` takes the writable ones from the grid
    // directly.
    return std::as_const(*_grid).cells();
}

// Rebuilds the page from the model. The old add thumbnail is dropped along with the grid's content
// and may not come back, if the user's rights have changed, so `_addElementThumb` can be null
// afterwards. The new cells know nothing of the earlier marks; in the flag mode they are set again
// from the items' stars.
void ThumbsGallery::reload() {
    _grid->clear();
    _addElementThumb = nullptr;
    _place = GalleryPlace::of(_location);
    initGallery();
    if (_mode == GalleryMode::FLAG_MODE)
        selectStarred();
    draw();
}

void ThumbsGallery::fileAdded(const Ref<Task>& file) {
    reloadIfFileHere(file);
}

void ThumbsGallery::fileChanged(const Ref<Task>& file) {
    reloadIfFileHere(file);
}

void ThumbsGallery::fileRemoved(const Ref<Task>& file) {
    // The cells are searched first because a removed file may no longer point to its project, and
    // the project test alone would then leave it on the page.
    const bool shown = std::ranges::any_of(thumbs(), [&](const ThumbsGrid::Cell& cell) { return cell.data() == file; });
    if (shown)
        return reload();
    reloadIfFileHere(file);
}

void ThumbsGallery::reloadIfFileHere(const Ref<Task>& file) {
    // The level is tested first: `_place.place` can be null at the top level, and a file without a
    // project would then compare equal to it.
    if (_place.level == GalleryPlace::Level::PROJECT && file && file->project.lock() == _place.place)
        reload();
}

void ThumbsGallery::reloadIfFolderHere(const Ref<Place>& folder) {
    // One test serves both kinds of folder: the page reloads only if it shows the new folder's
    // parent.
    if (folder && folder->parent() == _place.place)
        reload();
}

// Layout

void ThumbsGallery::draw() {
    // The grid has to know the mode before the frame is laid out around it.
    _grid->setMode(_mode);
    layOutFrame(*_grid);
    layOutToolbar();

    // A fill with zero alpha can't be seen but still takes clicks. The three areas leave the
    // middle of the top strip open, so on a page 400 wide the tools between x 60 and 320 stay
    // usable above y 60.
    _blocker->graphics().clear().beginFill(0, 0);
    _blocker->graphics().drawRect(UP_BLOCK.x, UP_BLOCK.y, UP_BLOCK.width, UP_BLOCK.height);
    _blocker->graphics().drawRect(_width - VIEW_BLOCK_RIGHT, 0, VIEW_BLOCK.width, VIEW_BLOCK.height);
    // A page lower than 60 would give a negative height, which is cut to 0.
    _blocker->graphics().drawRect(0, CONTENT_BLOCK_TOP, _width, std::max(0.0, _height - CONTENT_BLOCK_TOP));
    // Moved to the end of the child list, and so above whatever was added since; below another
    // child it would miss that child's clicks.
    setChildIndex(_blocker, numChildren() - 1);
}

void ThumbsGallery::layOutToolbar() {
    showPanels(showsPanel(), showsCopyPanel());
}

// Modes

bool ThumbsGallery::showsPanel() const {
    return _mode == GalleryMode::DELETE_MODE || _mode == GalleryMode::COPY_MOVE_MODE || _mode == GalleryMode::FLAG_MODE;
}

bool ThumbsGallery::showsCopyPanel() const {
    // Picked copies can be carried through accounts and companies, but the paste panel waits for a
    // project.
    return _mode == GalleryMode::COPY_MOVE_NAVIGATE_MODE && _place.level == GalleryPlace::Level::PROJECT;
}

// Pasting copies waits for a project; elsewhere the page stays as in the normal mode.
bool ThumbsGallery::showsAddThumb() const {
    return _mode == GalleryMode::NORMAL || (_mode == GalleryMode::COPY_MOVE_NAVIGATE_MODE && !showsCopyPanel());
}

// Leaves the page alone if the mode stays the same. The page's own handlers call `changeMode`
// instead, which runs its steps every time.
void ThumbsGallery::setMode(GalleryMode mode) {
    if (mode != _mode)
        changeMode(mode);
}

// The one place where `_mode` is set. It brings the tools, panel texts, add thumbnail, layout and
// blocker in line with the new mode, so code that set `_mode` directly would leave them out of
// step.
void ThumbsGallery::changeMode(GalleryMode mode) {
    _mode = mode;
    // At most one of the three mode tools stays down, the one whose mode is starting. A tool that
    // `buildToolbar` left out is null and is passed over.
    const auto release = [](const Ref<ToggleIconButton>& tool, bool keep) {
        if (tool && !keep)
            tool->setToggled(false);
    };
    release(_btnTrash, mode == GalleryMode::DELETE_MODE);
    release(_btnCopyMove, mode == GalleryMode::COPY_MOVE_MODE);
    release(_btnFlag, mode == GalleryMode::FLAG_MODE);
    // Deleting or starring gives up the picked copies. Other modes must not clear them here:
    // `copyMarked` fills the list just before it switches to the navigating mode.
    if (mode == GalleryMode::DELETE_MODE || mode == GalleryMode::FLAG_MODE)
        CopyManager::getInstance()->clearItems();
    if (showsPanel())
        applyModeTexts(*_actionPanel, mode, BrowserKind::THUMBNAILS, _place.level == GalleryPlace::Level::TOP);
    if (_addElementThumb)
        _addElementThumb->setVisible(showsAddThumb());
    // Drawing hands the grid its new mode, so this comes before `selectStarred` marks cells under
    // that mode.
    draw();
    if (mode == GalleryMode::FLAG_MODE)
        selectStarred();
    // Starring stays possible while a conference locks the content, so the flag mode lifts the
    // blocker. `setLockContent` applies the same rule when the lock changes instead of the mode.
    _blocker->setVisible(_lockContent && mode != GalleryMode::FLAG_MODE);
}

int ThumbsGallery::markedCount() const {
    return int(std::ranges::count_if(thumbs(), [](const ThumbsGrid::Cell& cell) { return cell.selected(); }));
}

void ThumbsGallery::selectStarred() {
    // Only adds marks and never takes one off. The count goes to the panel once, after the loop.
    for (ThumbsGrid::Cell& cell : _grid->cells())
        if (cell.data() && cell.data()->isFlag())
            cell.setSelected(true);
    _actionPanel->setFileCount(markedCount());
}

void ThumbsGallery::onTrashClick() {
    changeMode(_btnTrash->toggled() ? GalleryMode::DELETE_MODE : GalleryMode::NORMAL);
}

void ThumbsGallery::onCopyClick() {
    changeMode(_btnCopyMove->toggled() ? GalleryMode::COPY_MOVE_MODE : GalleryMode::NORMAL);
}

void ThumbsGallery::onFlagBtnClick() {
    changeMode(_btnFlag->toggled() ? GalleryMode::FLAG_MODE : GalleryMode::NORMAL);
}

void ThumbsGallery::onCancelAction() {
    changeMode(GalleryMode::NORMAL);
}

// A tap opens the item in the normal and navigating modes and switches its mark in the others. The
// panel gets a full recount rather than a step up or down, so it can't drift from the cells.
void ThumbsGallery::thumbClickHandler(const Ref<ThumbButton>& thumb) {
    if (_mode == GalleryMode::NORMAL || _mode == GalleryMode::COPY_MOVE_NAVIGATE_MODE)
        return selectInNavigator(thumb->data());
    thumb->setSelected(!thumb->selected());
    // With no marks left there can still be work to do here, since `star` also takes stars away;
    // the panel is therefore told to keep its button.
    if (_mode == GalleryMode::FLAG_MODE)
        _actionPanel->setKeepActionButton(true);
    _actionPanel->setFileCount(markedCount());
}

void ThumbsGallery::selectInNavigator(const Ref<Place>& item) {
    // The page doesn't change its own place: the choice goes to the navigator, and without one the
    // tap has no effect.
    if (const Ref<DataMenu> navigator = DataMenu::current())
        navigator->setSelectedPlace(item);
}

void ThumbsGallery::onKeyDown(KeyboardEvent& key) {
    if (key.keyCode != BACK_KEY)
        return;
    // Stops the platform's own answer to the back key, so that it only leads one level up.
    key.preventDefault();
    goUp();
}

// Actions

std::vector<Ref<Place>> ThumbsGallery::markedItems() const {
    // Returns references of its own, not cells, so the list still holds after a reload. The
    // dialogs rely on this: they act on what was marked when the question was asked, not when it
    // was answered.
    std::vector<Ref<Place>> items;
    for (const ThumbsGrid::Cell& cell : thumbs())
        if (cell.selected() && cell.data())
            items.push_back(cell.data());
    return items;
}

void ThumbsGallery::onDoAction() {
    switch (_mode) {
    case GalleryMode::DELETE_MODE:
        return askDelete();
    case GalleryMode::COPY_MOVE_MODE:
        return askCopy();
    case GalleryMode::FLAG_MODE:
        return star();
    default:
        return;
    }
}

void ThumbsGallery::askDelete() {
    const std::vector<Ref<Place>> items = markedItems();
    if (items.empty())
        return;
    if (_place.level == GalleryPlace::Level::TOP) {
        Dialog::show(escaped(countQuestion("remove", items.size(), "account")),
                     {this, [this, items] { deleteAccounts(items); }});
        return;
    }
    Dialog::show(escaped(countQuestion("remove", items.size(), "items")),
                 {this, [this, items] { deleteItems(items); }});
}

void ThumbsGallery::deleteAccounts(const std::vector<Ref<Place>>& accounts) {
    // The page leaves the delete mode and reads its place again only when the chain calls back,
    // not when it starts.
    make<DeletionChain>(accounts, DeletionChain::Files::EACH,
                        Callback<>{this,
                                   [this] {
                                       changeMode(GalleryMode::NORMAL);
                                       reload();
                                   }})
        ->start();
}

// Files still waiting for their creation have no id for the service: they leave the queue and the project here.
void ThumbsGallery::deleteItems(std::vector<Ref<Place>> items) {
    TaskCreateManager::Stubs stubs;
    // Sorts and collects in one pass: with five items marked, two of them stubs, `stubs` gets two
    // and the chain below gets three.
    std::erase_if(items, [&stubs](const Ref<Place>& item) {
        if (!item.is<StubTask>())
            return false;
        stubs.push_back(item.as<StubTask>());
        return true;
    });
    if (!stubs.empty())
        TaskCreateManager::getInstance()->removeTasks(stubs);
    for (const Ref<StubTask>& stub : stubs)
        removeFromProject(stub);
    const Callback<> backToNormal{this, [this] {
                                      changeMode(GalleryMode::NORMAL);
                                      reload();
                                  }};
    // The chain is started even if only stubs were marked and its list is empty, because the
    // return to the normal mode hangs on its callbacks.
    make<DeletionChain>(std::move(items), DeletionChain::Files::EACH, backToNormal, backToNormal)->start();
}

void ThumbsGallery::askCopy() {
    const std::vector<Ref<Place>> items = markedItems();
    if (items.empty())
        return;
    Dialog::show(escaped(countQuestion("copy", items.size(), "items")), {this, [this, items] { copyMarked(items); }});
}

void ThumbsGallery::copyMarked(const std::vector<Ref<Place>>& items) {
    Tasks files;
    for (const Ref<Place>& item : items) {
        // A marked project stands for the files in it: two files and a project of five give seven.
        // Items of other kinds add nothing.
        if (item.is<Task>())
            files.push_back(item.as<Task>());
        else if (item.is<Project>())
            std::ranges::copy(item.as<Project>()->tasks, std::back_inserter(files));
    }
    // The files must be in `CopyManager` before the mode changes, since the paste panel appears
    // with the new mode.
    CopyManager::getInstance()->addTasks(files);
    changeMode(GalleryMode::COPY_MOVE_NAVIGATE_MODE);
}

void ThumbsGallery::sendPicked(bool move) {
    // Without a project to paste into nothing is sent, but the page still returns to the normal
    // mode.
    if (const Ref<Project> project = pasteTarget())
        sendTo(*project, move);
    changeMode(GalleryMode::NORMAL);
}

// Every item is told its star, changed or not.
void ThumbsGallery::star() {
    // Walks a copy of the cells, so the loop stays valid if telling an item its star makes the
    // grid rebuild.
    const std::vector<ThumbsGrid::Cell> shown(thumbs().begin(), thumbs().end());
    for (auto cell = shown.rbegin(); cell != shown.rend(); ++cell) {
        const Ref<Place> item = cell->data();
        if (!item)
            continue;
        // The mark becomes the star in both directions: a starred item that was unmarked loses its
        // star. The item is set first because the channel is sent the value read back from it.
        item->setIsFlag(cell->selected());
        Channel::setFlag(*item, item->isFlag());
    }
    // The mode goes first: a reload still in the flag mode would mark the starred items again.
    changeMode(GalleryMode::NORMAL);
    reload();
}

void ThumbsGallery::onClearTagsClick() {
    _clearTagForm = make<ClearTagForm>();
    _clearTagForm->on(Event::COMPLETE, this, &ThumbsGallery::onClearTagCompleteHandler);
    const Ref<Window> window = WindowManager::createWindow(_clearTagForm);
    // Covers a window closed without completing the form, which would otherwise leave the tool
    // down.
    window->on(Window::REMOVED, this, [this] { _btnClearTags->setToggled(false); });
    _addDialogWindow = window;
}

void ThumbsGallery::onClearTagCompleteHandler() {
    _btnClearTags->setToggled(false);
    // The choice is copied out while the form is still held; `_clearTagForm` is let go below.
    const TagChoice choice{_clearTagForm->clearNewTag, _clearTagForm->clearComment, _clearTagForm->clearFavorit};
    std::vector<Ref<Place>> scope;
    // The top level has no place of its own, so there the clearing starts from all accounts.
    if (_place.place)
        scope.push_back(_place.place);
    else
        std::ranges::copy(DataBase::accounts(), std::back_inserter(scope));
    clearTags(scope, choice);
    WindowManager::removeWindow(_addDialogWindow);
    _clearTagForm = nullptr;
    reload();
}

void ThumbsGallery::addIconClick() {
    const Callback<> onAdded{this, &ThumbsGallery::reload};
    if (_place.level == GalleryPlace::Level::ACCOUNT)
        _addForm = PlaceAddWindows::addCompany(_place.place.as<Account>(), onAdded);
    if (_place.level == GalleryPlace::Level::COMPANY)
        _addForm = PlaceAddWindows::addProject(_place.place.as<Company>(), onAdded);
    // The account and company levels are done once their window is open; what follows adds files
    // and needs a project.
    if (_place.level != GalleryPlace::Level::PROJECT)
        return;
    const Ref<Project> project = _place.place.as<Project>();
    if (project->folder_type != FolderType::QUILLBROOK) {
        _addForm = PlaceAddWindows::addCloudFiles(project, onAdded);
        return;
    }
    // The picker and the form below are given no `onAdded`; the page relies on the file events it
    // listens to for showing what they bring.
    if (Platform::isIOS()) {
        const auto upload = make<IOSUploadManager>();
        upload->setProject(project);
        upload->pickFile();
        return;
    }
    MultiTaskAddForm::open(project);
}

void ThumbsGallery::thumbEditNameHandler() {
    // A new name can change the order, so the navigator sorts its files before the page is laid
    // out again.
    if (const Ref<DataMenu> navigator = DataMenu::current())
        navigator->sortTasks();
    draw();
}

void ThumbsGallery::onDownloadCheck() {
    // An active download sets the counter to 4, and the same check lowers it to 3 and updates the
    // thumbnails. Once downloads stop, the next three checks bring it to 0 with an update each,
    // and later ones return early.
    if (FilesLoadManager::isHasActiveDownload())
        _downloadFrames = SETTLING_CHECKS + 1;
    if (_downloadFrames <= 0)
        return;
    --_downloadFrames;
    for (const Ref<ThumbButton>& thumb : _grid->thumbs())
        thumb->updateDownloadProgress();
}

// Conference lock

void ThumbsGallery::setLockContent(bool locked) {
    _lockContent = locked;
    _blocker->setVisible(locked && _mode != GalleryMode::FLAG_MODE);
}

void ThumbsGallery::contentBlockerClickHandler() {
    // A tap on locked content does nothing but ask for the conference's message.
    Messenger::dispatchEvent(ConferenceEvent::CONFERENCE_MESSAGE_BALOON_SHOW);
}

void ThumbsGallery::close() {
    deactivate();
    // Listeners and timer go before the grid is emptied, so no late event or check can reach a
    // page that is being taken apart. The messenger and the stage outlive the page, so their
    // listeners have to be removed by hand.
    Messenger::removeEventListeners(this);
    Stage::instance().off(this);
    _downloadCheck = nullptr;
    _grid->clear();
    _actionPanel->off(this);
    _copyPanel->off(this);
    removeChildren();
}

} // namespace qb
