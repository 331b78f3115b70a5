#pragma once

#include "features/navigator/cloud/cloud_import_form.h"

namespace qb {

class DropboxObject;
class QuotasController;
struct AMFResult;

/// Imports ticked Dropbox folders and files: each folder as a project of the workspace and the loose files as one
/// more, or, in add-files mode, everything into one project. The service fetches the content itself.
///
/// While the user ticks, the size of the selection is added up, folders by listing them, and Upload is disabled
/// while it exceeds the account's free storage.
class DropboxAddForm : public CloudImportForm {
public:
    DropboxAddForm();

    /// Set before `setFolderContents`: it chooses the quota that the selection is tested against.
    void setCompany(const Ref<Company>& company);
    Ref<Company> company() const { return _company; }
    void setProject(const Ref<Project>& project) { _project = project; }
    bool isAddFiles() const { return _isAddFiles; }
    void setIsAddFiles(bool isAddFiles);

    const Ref<DropboxObject>& folderContents() const { return _folderContents; }
    void setFolderContents(const Ref<DropboxObject>& folder);

    /// The bytes of the ticked rows counted so far.
    std::int64_t selectedItemsSize() const { return _selectedItemsSize; }

protected:
    void build() override;
    void onTicksChanged() override;
    void upload() override;

private:
    void openFolder(const Ref<DropboxObject>& folder);
    void onFolderListed(const AMFResult& answer);
    void goUp();
    void onFolderMeasured(std::int64_t bytes);
    void validateQuotas();

    Ref<Company> _company;
    Ref<Project> _project;
    bool _isAddFiles = false;
    Ref<DropboxObject> _folderContents;
    Ref<DropboxObject> _upLevelItem;
    Ref<QuotasController> _quotasController;
    std::int64_t _selectedItemsSize = 0;
};

} // namespace qb
