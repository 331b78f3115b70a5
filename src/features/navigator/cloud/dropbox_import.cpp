/*
 * Imports Dropbox entries through a chain of service calls in which each answer starts the next:
 * project, listing, files. What a chain knows travels with its calls as a step record, so the
 * chains of several folders don't disturb each other. With a target project the first call is
 * skipped. Only paths and entry records are sent, and onFilesAdded merges the answer into the
 * project.
 */
#include "features/navigator/cloud/dropbox_import.h"

#include "connections/amf_result.h"
#include "connections/amf_service.h"
#include "connections/amf_service_status.h"
#include "features/navigator/cloud/imported_files.h"
#include "features/sync/project_controller.h"
#include "model/data_base.h"
#include "model/places/company.h"
#include "model/places/project.h"

namespace qb {

// Each step carries the folder's `path`, the `files` to send when they are known already, and the `projectId` once
// the project is there.
DropboxImport::DropboxImport(Ref<Company> company, Ref<Project> target, bool subfolders)
    : _company(std::move(company)), _target(std::move(target)), _subfolders(subfolders) {}

// The company is read only when a project has to be created, so it must be set whenever there is
// no target.
void DropboxImport::importFolder(const Value& folder) {
    if (_target)
        return list(Value::record({{"path", folder["path"]}, {"projectId", _target->id}}));
    createProject(folder["name"].text(), Value::record({{"path", folder["path"]}}));
}

void DropboxImport::importFiles(const std::string& path, const std::string& name, const Value& files) {
    // The files are known already, so with a target one call is enough and the name is not used.
    if (_target)
        return addFiles(Value::record({{"path", path}, {"projectId", _target->id}}), files, false);
    createProject(name, Value::record({{"path", path}, {"files", files}}));
}

void DropboxImport::createProject(const std::string& name, const Value& step) {
    // The step's path goes out with the creation too, so both entries must put one in, also for
    // loose files.
    amfService().newRequest({.method = AMFServiceMethod::ADD_DROPBOX_FOLDER,
                             .params = {Value(_company->id), Value(name), step["path"], Value::list(), Value(false)},
                             .onRequestComplete = {this, &DropboxImport::onProject},
                             .onCompleteParams = step,
                             .nonBlocking = true});
}

void DropboxImport::onProject(const AMFResult& answer, const Value& step) {
    // An answer that succeeds but holds no project ends the chain just as a failed one does.
    const Ref<Project> project = answer.ok() ? answer.data.as<Project>() : nullptr;
    if (!project)
        return void(AMFServiceStatus::showStatus(answer.statusCode, answer.statusMessage));
    // The project is registered before any files are sent, so that onFilesAdded can look it up by
    // its id.
    ProjectController::addOwnProject(project, _company);
    // The next step is built anew with the id; the files are passed beside it and not carried
    // along to the last answer.
    Value next = Value::record({{"path", step["path"]}, {"projectId", project->id}});
    if (step.has("files"))
        return addFiles(next, step["files"], _subfolders);
    list(next);
}

void DropboxImport::list(const Value& step) {
    amfService().newRequest({.method = AMFServiceMethod::GET_DROPBOX,
                             .params = {step["path"]},
                             .onRequestComplete = {this, &DropboxImport::onListing},
                             .onCompleteParams = step,
                             .nonBlocking = true});
}

// Without "Add files in subfolders" only the folder's own files go; with it, its folders too, and the service takes
// their trees.
void DropboxImport::onListing(const AMFResult& answer, const Value& step) {
    if (!answer.ok())
        return void(AMFServiceStatus::showStatus(answer.statusCode, answer.statusMessage));
    Value entries = Value::list();
    // For a folder with a.txt and a subfolder sub, only a.txt goes on without the option, and both
    // go on with it. The same flag is passed to addFiles, so the entries sent and the option
    // agree.
    for (const Value& entry : answer.data["folderContents"]["contents"].items())
        if (_subfolders || !entry["is_dir"].truthy())
            entries.push(entry);
    addFiles(step, entries, _subfolders);
}

void DropboxImport::addFiles(const Value& step, const Value& files, bool subfolders) {
    // The step must hold both projectId and path here, as both are sent with the files.
    amfService().newRequest({.method = AMFServiceMethod::ADD_FILES_TO_DROPBOX_FOLDER,
                             .params = {step["projectId"], step["path"], files, Value(subfolders)},
                             .onRequestComplete = {this, &DropboxImport::onFilesAdded},
                             .onCompleteParams = step,
                             .nonBlocking = true});
}

void DropboxImport::onFilesAdded(const AMFResult& answer, const Value& step) {
    // The answer is passed on whether it succeeded or not, with the project found by the id in the
    // step.
    mergeImportedFiles(answer, DataBase::getProject(step["projectId"].toId()));
}

} // namespace qb
