/*
 * Browses the folders of a Box account and imports what is ticked there. A row's event leads to
 * openFolder, whose answer onFolderListed turns into a folder for setFolderContents, which makes
 * the rows. _folderContents is the folder on show, and its parent links let goUp show an earlier
 * listing again without a new request. At the end, upload hands the ticked entries to a BoxImport
 * and closes the form.
 */
#include "features/navigator/cloud/box_add_form.h"

#include "connections/amf_result.h"
#include "connections/amf_service.h"
#include "features/navigator/cloud/box_import.h"
#include "features/navigator/cloud/box_list_renderer.h"
#include "features/navigator/cloud/grant_request.h"
#include "model/cloud/box_object.h"
#include "model/events/event_type.h"
#include "ui/assets/icon_assets.h"
#include "ui/controls/button.h"
#include "ui/controls/lists/list.h"
#include "ui/windows/baloon.h"

namespace qb {
namespace {

constexpr const char* TOP_NAME = "Box";

// Both spellings count as the top folder; a folder without a path equals neither.
bool isTop(const BoxObject& folder) {
    return folder.path == "//" || folder.path == "//../";
}

Ref<BoxObject> makeUpLevelItem() {
    const auto entry = make<BoxObject>(Value::record({{"is_dir", true}, {"path", "//.."}, {"size", 0}}));
    entry->is_upLevel_item = true;
    return entry;
}

} // namespace

BoxAddForm::BoxAddForm() : CloudImportForm(IconAssets::BOX_BTN_ICON_CLASS), _upLevelItem(makeUpLevelItem()) {
    setTitle("Add Box project and files");
}

void BoxAddForm::setIsAddFiles(bool isAddFiles) {
    _isAddFiles = isAddFiles;
    setTitle(isAddFiles ? "Add Box files" : "Add Box project and files");
}

void BoxAddForm::build() {
    CloudImportForm::build();
    fileList()->on(EventType::BOX_FOLDER_SELECTED, this, &BoxAddForm::onTicksChanged);
    fileList()->on(EventType::GET_BOX_FOLDER, this, &BoxAddForm::openFolder);
    fileList()->on(EventType::GET_BOX_PARENT_FOLDER, this, &BoxAddForm::goUp);
}

// The rows keep the order of the answer, folders and files mixed.
void BoxAddForm::setFolderContents(const Ref<BoxObject>& folder) {
    // Must run before _folderContents changes, as the folder being left becomes the parent. One
    // that has a parent keeps it: after top, A, B, going up passes A again, whose parent stays
    // top; otherwise A and B would point at each other. The top folder gets none, and so no row
    // for going up.
    if (!folder->parent && !isTop(*folder))
        folder->parent = _folderContents;
    _folderContents = folder;
    std::vector<Ref<CloudEntryRow>> rows;
    if (folder->parent)
        rows.push_back(make<BoxListRenderer>(_upLevelItem));
    for (const Value& record : folder->contents)
        rows.push_back(make<BoxListRenderer>(make<BoxObject>(record)));
    setRows(rows);
    onTicksChanged();
}

void BoxAddForm::openFolder(const Ref<BoxObject>& folder) {
    leaveListing();
    hideBalloon();
    // The form holds one balloon at a time, so the earlier one is hidden first; otherwise a second
    // request would drop the reference to it while it still shows.
    _addingBaloon = make<Baloon>(escaped("Connecting to your BOX account..."), BALLOON_DELAY);
    addChild(_addingBaloon);
    _addingBaloon->setPosition(std::round((width() - _addingBaloon->width()) / 2),
                               std::round((height() - _addingBaloon->height()) / 2));
    amfService().newRequest({.method = AMFServiceMethod::GET_BOX,
                             .params = {Value(folder->path.value_or(""))},
                             .onRequestComplete = {this, &BoxAddForm::onFolderListed},
                             .nonBlocking = true});
}

void BoxAddForm::onFolderListed(const AMFResult& answer) {
    // The balloon goes whatever the answer is; on a failure or when the grant page opens, the
    // folder on show is not replaced.
    hideBalloon();
    if (openGrantPageFor(answer) || !answer.ok())
        return;
    setFolderContents(make<BoxObject>(answer.data));
}

void BoxAddForm::hideBalloon() {
    if (const Ref<Baloon> balloon = std::exchange(_addingBaloon, {}))
        balloon->hide();
}

void BoxAddForm::goUp() {
    if (!_folderContents || !_folderContents->parent)
        return;
    leaveListing();
    setFolderContents(_folderContents->parent);
}

void BoxAddForm::onTicksChanged() {
    _btnUpload->setEnabled(!tickedRows().empty());
}

void BoxAddForm::upload() {
    // The project is passed on only when files are being added; otherwise the import gets a null
    // target.
    const Ref<Project> target = _isAddFiles ? _project : nullptr;
    const auto import = make<BoxImport>(_company, target, addFilesInSubfolders());
    Value files = Value::list();
    for (const Ref<CloudEntryRow>& row : tickedRows()) {
        // Relies on every row being a BoxListRenderer, the one kind that setFolderContents makes.
        const Ref<BoxObject>& entry = row.as<BoxListRenderer>()->dropboxObj;
        // Folders go to the import one by one, files are gathered for a single call: two folders
        // and three files ticked make two importFolder calls and one importFiles with three
        // entries.
        if (entry->is_dir)
            import->importFolder(entry->path.value_or(""), entry->name);
        else
            files.push(entry->toObject());
    }
    if (files.size() > 0) {
        const std::string shown = _folderContents ? _folderContents->name : std::string();
        import->importFiles(shown.empty() ? TOP_NAME : shown, files);
    }
    close();
}

} // namespace qb
