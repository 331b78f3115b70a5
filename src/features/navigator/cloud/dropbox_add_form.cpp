/*
 * Shows Dropbox folders one at a time, adds up the ticked entries against the account's free
 * storage, and hands the choice to a DropboxImport. Each listing, whether fetched by openFolder or
 * taken from the parent by goUp, enters through setFolderContents, which rebuilds the rows and
 * starts the count again. _selectedItemsSize is shared by onTicksChanged, which resets it, and
 * onFolderMeasured, which adds to it as answers arrive; both then call validateQuotas.
 */
#include "features/navigator/cloud/dropbox_add_form.h"

#include "connections/amf_result.h"
#include "connections/amf_service.h"
#include "features/navigator/cloud/dropbox_get_size_util.h"
#include "features/navigator/cloud/dropbox_import.h"
#include "features/navigator/cloud/dropbox_list_renderer.h"
#include "features/navigator/cloud/grant_request.h"
#include "features/transfers/quotas_controller.h"
#include "model/cloud/dropbox_object.h"
#include "model/events/event_type.h"
#include "model/places/company.h"
#include "model/utils/string_utils.h"
#include "ui/assets/icon_assets.h"
#include "ui/controls/button.h"
#include "ui/controls/lists/list.h"
#include "ui/core/text_field.h"

namespace qb {
namespace {

constexpr const char* TOP_PATH = "/";
constexpr const char* TOP_NAME = "Dropbox";

// One such entry is made per form and used again in each listing. goUp works from the shown
// folder's parent and not from this entry's path.
Ref<DropboxObject> makeUpLevelItem() {
    const auto entry =
        make<DropboxObject>(Value::record({{"bytes", 0}, {"is_dir", true}, {"path", "//.."}, {"size", "0"}}));
    entry->is_upLevel_item = true;
    return entry;
}

} // namespace

DropboxAddForm::DropboxAddForm() : CloudImportForm(IconAssets::DROPBOX_BTN_ICON), _upLevelItem(makeUpLevelItem()) {
    setTitle("Add Dropbox project and files");
}

void DropboxAddForm::build() {
    CloudImportForm::build();
    // The entry that comes with a tick is not needed, as onTicksChanged counts all ticked rows
    // afresh.
    fileList()->on(EventType::DROPBOX_FOLDER_SELECTED, this, &DropboxAddForm::onTicksChanged);
    fileList()->on(EventType::GET_DROPBOX_FOLDER, this, &DropboxAddForm::openFolder);
    fileList()->on(EventType::GET_DROPBOX_PARENT_FOLDER, this, &DropboxAddForm::goUp);
}

void DropboxAddForm::setCompany(const Ref<Company>& company) {
    _company = company;
    // The form must leave the former account's controller first, or its updates would go on
    // calling validateQuotas. Without a company there is no controller and so no limit.
    if (_quotasController)
        _quotasController->off(this);
    _quotasController = company ? QuotasController::getInstanceByAccount(company->accountId) : nullptr;
    if (!_quotasController)
        return;
    _quotasController->on(QuotasControllerEvent::UPDATE, this, &DropboxAddForm::validateQuotas);
    _quotasController->refresh();
}

void DropboxAddForm::setIsAddFiles(bool isAddFiles) {
    _isAddFiles = isAddFiles;
    setTitle(isAddFiles ? "Add Dropbox files" : "Add Dropbox project and files");
}

// Going up walks back along the folders opened from the top, and the top never has a parent.
void DropboxAddForm::setFolderContents(const Ref<DropboxObject>& folder) {
    const Ref<DropboxObject> candidate = folder->path != TOP_PATH ? _folderContents : nullptr;
    // A parent already set is kept, which is what makes going up work. Opening /a from "/" gives
    // /a the parent "/"; going back to "/" leaves its parent null, and going from /a/b up to /a
    // keeps "/" as the parent of /a, not /a/b.
    if (!folder->parent)
        folder->parent = candidate;
    _folderContents = folder;

    std::vector<Ref<CloudEntryRow>> rows;
    if (folder->parent)
        rows.push_back(make<DropboxListRenderer>(_upLevelItem));
    // Two passes put the folders before the files and keep the service's order within each group.
    for (const bool folders : {true, false})
        for (const Value& record : folder->contents)
            if (record["is_dir"].truthy() == folders)
                rows.push_back(make<DropboxListRenderer>(make<DropboxObject>(record)));
    setRows(rows);
    onTicksChanged();
}

void DropboxAddForm::openFolder(const Ref<DropboxObject>& folder) {
    leaveListing();
    amfService().newRequest({.method = AMFServiceMethod::GET_DROPBOX,
                             .params = {Value(folder->path)},
                             .onRequestComplete = {this, &DropboxAddForm::onFolderListed},
                             .nonBlocking = true});
}

void DropboxAddForm::onFolderListed(const AMFResult& answer) {
    // Any answer without a listing leaves the folder on screen as it is.
    if (openGrantPageFor(answer) || !answer.ok())
        return;
    setFolderContents(make<DropboxObject>(answer.data["folderContents"]));
}

void DropboxAddForm::goUp() {
    if (!_folderContents || !_folderContents->parent)
        return;
    // The parent's contents are still held from its own listing, so no request is made.
    leaveListing();
    setFolderContents(_folderContents->parent);
}

void DropboxAddForm::onTicksChanged() {
    // Running measurements belong to the former ticks; left alive, their reports would be added to
    // the new sum. Files count at once and folders when their report comes: a file of 300 bytes
    // and a folder of 700 give 300 first and 1000 later.
    DropboxGetSizeUtil::killAll();
    _selectedItemsSize = 0;
    for (const Ref<CloudEntryRow>& row : tickedRows()) {
        const Ref<DropboxObject>& entry = row.as<DropboxListRenderer>()->dropboxObj;
        if (entry->is_dir)
            DropboxGetSizeUtil::getDirSize(DropboxObject::getDropboxObject(entry),
                                           {this, &DropboxAddForm::onFolderMeasured}, addFilesInSubfolders());
        else
            _selectedItemsSize += static_cast<std::int64_t>(entry->bytes);
    }
    validateQuotas();
}

void DropboxAddForm::onFolderMeasured(std::int64_t bytes) {
    _selectedItemsSize += bytes;
    validateQuotas();
}

// While the quota is unknown the free space is not a number, and the test passes.
void DropboxAddForm::validateQuotas() {
    const double free = _quotasController ? _quotasController->freeSpace() : NOT_A_NUMBER;
    // With 1000 bytes ticked and 800 free the overrun is 200 and Upload is disabled; an exact fit
    // gives 0 and passes. Any comparison with a NaN is false, so the test has to ask for "over"
    // and not for "fits".
    const double overrun = static_cast<double>(_selectedItemsSize) - free;
    const bool isOver = overrun > 0;
    _btnUpload->setEnabled(!isOver);
    setOverQuotaText(isOver ? "Your account run out of available storage (over " +
                                  StringUtils::bytesToString(static_cast<std::int64_t>(overrun)) + " )"
                            : "");
}

void DropboxAddForm::upload() {
    const auto import = make<DropboxImport>(_company, _isAddFiles ? _project : nullptr, addFilesInSubfolders());
    Value files = Value::list();
    for (const Ref<CloudEntryRow>& row : tickedRows()) {
        const Ref<DropboxObject>& entry = row.as<DropboxListRenderer>()->dropboxObj;
        // Each ticked folder starts a chain of its own, while the loose files are gathered to go
        // together in one.
        if (entry->is_dir)
            import->importFolder(Value::record({{"path", entry->path}, { "name", entry->name }}));
        else
            files.push(DropboxObject::getDropboxObject(entry));
    }
    if (files.size() > 0) {
        // The folder on screen names the project for the loose files; at the top, which has no
        // parent, the fixed path and name stand in.
        const bool inSubfolder = _folderContents && _folderContents->parent;
        import->importFiles(inSubfolder ? _folderContents->path : TOP_PATH,
                            inSubfolder ? _folderContents->name : TOP_NAME, files);
    }
    close();
}

} // namespace qb
