/*
 * Runs each import as a chain of asynchronous calls: create a project if there is no target, list
 * a folder, send on the files found. The object stores no progress; a call hands its step record
 * over in onCompleteParams and the answer's handler gets it back, so several chains can run at
 * once on one object. importFolder and importFiles start a chain, and both ways lead to addFiles
 * and onFilesAdded. A failed creation or listing shows its status and ends that chain alone.
 */
#include "features/navigator/cloud/box_import.h"

#include "connections/amf_result.h"
#include "connections/amf_service.h"
#include "connections/amf_service_status.h"
#include "features/navigator/cloud/imported_files.h"
#include "features/sync/project_controller.h"
#include "model/data_base.h"
#include "model/places/company.h"
#include "model/places/project.h"

namespace qb {

// Each step carries the folder's `path`, or the `files` to send, and the `projectId` once the project is there.
BoxImport::BoxImport(Ref<Company> company, Ref<Project> target, bool subfolders)
    : _company(std::move(company)), _target(std::move(target)), _subfolders(subfolders) {}

// With a target the listing starts at once and _company is not read; without one createProject
// reads _company->id, so the company must be set.
void BoxImport::importFolder(const std::string& path, const std::string& name) {
    if (_target)
        return list(Value::record({{"path", path}, {"projectId", _target->id}}));
    createProject(name, Value::record({{"path", path}}));
}

void BoxImport::importFiles(const std::string& name, const Value& files) {
    if (_target)
        return addFiles(_target->id, files);
    createProject(name, Value::record({{"files", files}}));
}

void BoxImport::createProject(const std::string& name, const Value& step) {
    amfService().newRequest({.method = AMFServiceMethod::ADD_BOX_FOLDER,
                             .params = {Value(_company->id), Value(name), Value::list()},
                             .onRequestComplete = {this, &BoxImport::onProject},
                             .onCompleteParams = step,
                             .nonBlocking = true});
}

void BoxImport::onProject(const AMFResult& answer, const Value& step) {
    const Ref<Project> project = answer.ok() ? answer.data.as<Project>() : nullptr;
    if (!project)
        return void(AMFServiceStatus::showStatus(answer.statusCode, answer.statusMessage));
    ProjectController::addOwnProject(project, _company);
    // The key tells the two entries apart: importFiles put "files" into the step, importFolder
    // only "path", whose listing has yet to be fetched.
    if (step.has("files"))
        return addFiles(project->id, step["files"]);
    list(Value::record({{"path", step["path"]}, {"projectId", project->id}}));
}

void BoxImport::list(const Value& step) {
    amfService().newRequest({.method = AMFServiceMethod::GET_BOX,
                             .params = {step["path"], Value(_subfolders)},
                             .onRequestComplete = {this, &BoxImport::onListing},
                             .onCompleteParams = step,
                             .nonBlocking = true});
}

void BoxImport::onListing(const AMFResult& answer, const Value& step) {
    if (!answer.ok())
        return void(AMFServiceStatus::showStatus(answer.statusCode, answer.statusMessage));
    Value files = Value::list();
    // A listing of a.txt and a folder sub sends on just a.txt; a listing without files still sends
    // an empty list.
    for (const Value& entry : answer.data["folderContents"].items())
        if (!entry["is_dir"].truthy())
            files.push(entry);
    addFiles(step["projectId"].toId(), files);
}

void BoxImport::addFiles(Id project, const Value& files) {
    amfService().newRequest({.method = AMFServiceMethod::ADD_FILES_TO_BOX_FOLDER,
                             .params = {Value(project), files},
                             .onRequestComplete = {this, &BoxImport::onFilesAdded},
                             .onCompleteParams = Value::record({{"projectId", project}}),
                             .nonBlocking = true});
}

void BoxImport::onFilesAdded(const AMFResult& answer, const Value& step) {
    // The step holds only the project's id, so the project is looked up again when the answer
    // comes. A failed answer is passed on too.
    mergeImportedFiles(answer, DataBase::getProject(step["projectId"].toId()));
}

} // namespace qb
