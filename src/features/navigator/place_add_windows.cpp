/*
 * Opens the forms for adding a workspace, a project or cloud files, each in a window that the
 * helper `shown` creates and takes away again. The workspace and project forms appear at once. The
 * cloud form comes back to the caller before its window exists: it first asks the service for the
 * top folder, and the answer fills the form and shows it. The callback holds that form by bare
 * pointer, so the caller's reference has to last until the answer.
 */
#include "features/navigator/place_add_windows.h"

#include "base/event.h"
#include "connections/amf_result.h"
#include "connections/amf_service.h"
#include "connections/amf_service_method.h"
#include "features/navigator/cloud/box_add_form.h"
#include "features/navigator/cloud/dropbox_add_form.h"
#include "features/navigator/cloud/grant_request.h"
#include "features/navigator/forms/add_company_form2.h"
#include "features/navigator/forms/add_project_form.h"
#include "features/navigator/forms/add_project_form2.h"
#include "model/cloud/box_object.h"
#include "model/cloud/dropbox_object.h"
#include "model/places/company.h"
#include "model/places/project.h"
#include "model/users/user.h"
#include "model/users/user_info.h"
#include "ui/windows/window.h"
#include "ui/windows/window_manager.h"

namespace qb {
namespace {

constexpr const char* TOP_FOLDER = "/";

bool hasCloudAccess() {
    // No signed-in user counts as no access; one linked store is enough.
    const Ref<User> user = UserInfo::user();
    return user && (user->is_dropbox_set || user->is_box_set);
}

// "complete" ends the window and tells the caller; "close" ends the window only.
Ref<DataContainer> shown(const Ref<DataContainer>& form, const Callback<>& onAdded) {
    const Ref<Window> window = WindowManager::createWindow(form);
    // The listeners hold the window weakly, so the form that stores them does not keep its own
    // window alive. On completion the window goes first, so `onAdded` runs with it already taken
    // away.
    const Weak<Window> shownWindow = window;
    form->on(Event::CLOSE, window.get(), [shownWindow] { WindowManager::removeWindow(shownWindow); });
    form->on(Event::COMPLETE, form.get(), [shownWindow, onAdded] {
        WindowManager::removeWindow(shownWindow);
        onAdded();
    });
    return form;
}

} // namespace

Ref<DataContainer> PlaceAddWindows::addCompany(const Ref<Account>& account, const Callback<>& onAdded) {
    const auto form = make<AddCompanyForm2>();
    form->setAccount(account);
    return shown(form, onAdded);
}

Ref<DataContainer> PlaceAddWindows::addProject(const Ref<Company>& company, const Callback<>& onAdded) {
    if (hasCloudAccess()) {
        const auto chooser = make<AddProjectForm>();
        chooser->setCompany(company);
        return shown(chooser, onAdded);
    }
    const auto form = make<AddProjectForm2>();
    form->setCompany(company);
    return shown(form, onAdded);
}

Ref<DataContainer> PlaceAddWindows::addCloudFiles(const Ref<Project>& project, const Callback<>& onAdded) {
    if (project->folder_type == FolderType::DROPBOX) {
        const auto form = make<DropboxAddForm>();
        const auto onListed = [form = form.get(), project, onAdded](const AMFResult& answer) {
            // `openGrantPageFor` comes first so that it also sees an answer that is not ok. On
            // this return no window opens and `onAdded` is not called.
            if (openGrantPageFor(answer) || !answer.ok())
                return;
            // The project refers to its workspace weakly, so the form gets null if the workspace
            // is gone by the time the answer arrives.
            form->setCompany(project->company.lock());
            form->setProject(project);
            form->setIsAddFiles(true);
            form->setFolderContents(make<DropboxObject>(answer.data["folderContents"]));
            shown(Ref<DataContainer>(form), onAdded);
        };
        amfService().newRequest({.method = AMFServiceMethod::GET_DROPBOX,
                                 .params = {Value(TOP_FOLDER)},
                                 .onRequestComplete = {form.get(), onListed}});
        return form;
    }
    if (project->folder_type == FolderType::BOX) {
        const auto form = make<BoxAddForm>();
        const auto onListed = [form = form.get(), project, onAdded](const AMFResult& answer) {
            if (openGrantPageFor(answer) || !answer.ok())
                return;
            form->setCompany(project->company.lock());
            form->setProject(project);
            // Box's listing is the whole answer, whereas Dropbox's sits under `folderContents`.
            form->setFolderContents(make<BoxObject>(answer.data));
            form->setIsAddFiles(true);
            shown(Ref<DataContainer>(form), onAdded);
        };
        amfService().newRequest({.method = AMFServiceMethod::GET_BOX,
                                 .params = {Value(TOP_FOLDER)},
                                 .onRequestComplete = {form.get(), onListed}});
        return form;
    }
    return nullptr;
}

} // namespace qb
