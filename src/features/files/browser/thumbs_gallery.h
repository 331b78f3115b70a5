#pragma once

#include "features/files/browser/file_browser_page.h"
#include "features/files/browser/thumbs_grid.h"
#include "model/view_modes.h"

namespace qb {

class ActionPanel;
class ClearTagForm;
class CopyMoveActionPanel;
class DataContainer;
class IconButton;
class KeyboardEvent;
class Separator;
class TextField;
class ThumbButton;
class Timer;
class ToggleIconButton;
class Window;

/// The FILES page that shows the children of a place as thumbnails: accounts, workspaces, projects or files. It
/// marks them for deleting, copying and starring, clears marks, and offers to add a file where the user may.
class ThumbsGallery : public FileBrowserPage {
public:
    /// The device's Back key.
    static constexpr int BACK_KEY = 16777238;

    explicit ThumbsGallery(const ModuleLocation& location);

    const GalleryPlace& shownPlace() const { return _place; }

    /// Makes the thumbnails anew from the store.
    void reload();
    GalleryMode mode() const { return _mode; }
    void setMode(GalleryMode mode);
    bool lockContent() const { return _lockContent; }
    void setLockContent(bool locked);
    void close() override;

    /// What the live model tells the page; each rebuilds it when the item lies in the shown place.
    void fileAdded(const Ref<Task>& file);
    void fileChanged(const Ref<Task>& file);
    void fileRemoved(const Ref<Task>& file);

    /// Every item in display order, with its mark, whether its thumbnail is made yet or not.
    std::span<const ThumbsGrid::Cell> thumbs() const;
    const Ref<ThumbsGrid>& grid() const { return _grid; }

protected:
    void build() override;
    void draw() override;

private:
    void buildToolbar();
    void initGallery();
    Ref<ThumbButton> makeThumb(const Ref<Place>& item);
    void makeAddThumb();
    bool mayAdd() const;

    void changeMode(GalleryMode mode);
    bool showsPanel() const;
    bool showsCopyPanel() const;
    /// The same on entering a mode and on each rebuild in it.
    bool showsAddThumb() const;
    void layOutToolbar();
    int markedCount() const;
    void selectStarred();

    void thumbClickHandler(const Ref<ThumbButton>& thumb);
    void selectInNavigator(const Ref<Place>& item);
    void onTrashClick();
    void onCopyClick();
    void onFlagBtnClick();
    void onDoAction();
    void onCancelAction();
    void sendPicked(bool move);
    void onKeyDown(KeyboardEvent& key);

    std::vector<Ref<Place>> markedItems() const;
    void askDelete();
    void deleteAccounts(const std::vector<Ref<Place>>& accounts);
    void deleteItems(std::vector<Ref<Place>> items);
    void askCopy();
    void copyMarked(const std::vector<Ref<Place>>& items);
    void star();

    void onClearTagsClick();
    void onClearTagCompleteHandler();
    void addIconClick();
    void thumbEditNameHandler();

    void reloadIfFileHere(const Ref<Task>& file);
    void reloadIfFolderHere(const Ref<Place>& folder);
    void onDownloadCheck();
    void contentBlockerClickHandler();

    GalleryMode _mode = GalleryMode::NORMAL;
    bool _lockContent = false;
    int _downloadFrames = 0;

    Ref<ThumbsGrid> _grid;
    Ref<Sprite> _blocker;
    Ref<ToggleIconButton> _btnTrash;
    Ref<ToggleIconButton> _btnCopyMove;
    Ref<ToggleIconButton> _btnFlag;
    Ref<ToggleIconButton> _btnClearTags;
    Ref<ThumbButton> _addElementThumb;
    /// The form that the add thumbnail opened at a workspace or an account, while its window is up.
    Ref<DataContainer> _addForm;
    Weak<Window> _addDialogWindow;
    Ref<ClearTagForm> _clearTagForm;
    Ref<Timer> _downloadCheck;
};

} // namespace qb
