#pragma once

#include "features/navigator/cloud/cloud_import_form.h"

namespace qb {

class Baloon;
class BoxObject;
struct AMFResult;

/// Imports ticked Box folders and files, as the Dropbox form does, but without measuring the selection: Upload is
/// enabled exactly while a row is ticked. A balloon shows while a folder's listing loads.
class BoxAddForm : public CloudImportForm {
public:
    static constexpr double BALLOON_DELAY = 60000;

    BoxAddForm();

    void setCompany(const Ref<Company>& company) { _company = company; }
    Ref<Company> company() const { return _company; }
    void setProject(const Ref<Project>& project) { _project = project; }
    bool isAddFiles() const { return _isAddFiles; }
    void setIsAddFiles(bool isAddFiles);

    const Ref<BoxObject>& folderContents() const { return _folderContents; }
    void setFolderContents(const Ref<BoxObject>& folder);

protected:
    void build() override;
    void onTicksChanged() override;
    void upload() override;

private:
    void openFolder(const Ref<BoxObject>& folder);
    void onFolderListed(const AMFResult& answer);
    void goUp();
    void hideBalloon();

    Ref<Company> _company;
    Ref<Project> _project;
    bool _isAddFiles = false;
    Ref<BoxObject> _folderContents;
    Ref<BoxObject> _upLevelItem;
    Ref<Baloon> _addingBaloon;
};

} // namespace qb
