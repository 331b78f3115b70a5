#include "features/navigator/place_add_windows.h"

#include "base/event.h"
#include "features/navigator/forms/add_company_form2.h"
#include "features/navigator/forms/add_project_form.h"
#include "features/navigator/forms/add_project_form2.h"
#include "model/users/user.h"
#include "model/users/user_info.h"
#include "ui/windows/window.h"
#include "ui/windows/window_manager.h"

namespace qb {
namespace {

bool hasCloudAccess() {
    const Ref<User> user = UserInfo::user();
    return user && (user->is_dropbox_set || user->is_box_set);
}

// "complete" ends the window and tells the caller; "close" ends the window only.
Ref<DataContainer> shown(const Ref<DataContainer>& form, const Callback<>& onAdded) {
    const Ref<Window> window = WindowManager::createWindow(form);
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

} // namespace qb
