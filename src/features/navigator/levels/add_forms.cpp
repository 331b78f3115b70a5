/*
 * Opens the matching form when the add button of a navigator level is pressed. A handler makes its
 * form on first use, keeps it in a member, binds it to the place selected at that moment and gives
 * it to the level's tab to show. The navigator's type is asked at each press on the first two
 * levels, so a switch to calendars needs no new listeners.
 */
#include "features/navigator/levels/add_forms.h"

#include "base/messenger.h"
#include "features/calendar/calendar_create_window.h"
#include "features/navigator/data_menu.h"
#include "features/navigator/forms/add_company_form2.h"
#include "features/navigator/forms/add_project_form.h"
#include "features/navigator/forms/add_project_form2.h"
#include "features/navigator/levels/level_stack.h"
#include "features/transfers/multi_task_add_form.h"
#include "model/events/event_type.h"
#include "model/places/account.h"
#include "model/places/company.h"
#include "model/users/user.h"
#include "model/users/user_info.h"

namespace qb {
namespace {

// Access to one of the two services is enough. Without a user the answer is false, which leads to
// the plain project form.
bool hasCloudAccess() {
    const Ref<User> user = UserInfo::user();
    return user && (user->is_dropbox_set || user->is_box_set);
}

} // namespace

AddForms::AddForms(const Ref<DataMenu>& navigator) : _navigator(navigator) {
    // The tabs are reached right here, so the navigator must have built its levels before this
    // object is made.
    const LevelStack& levels = navigator->levels();
    levels.tabCompanies().on(DMTab::ADD_PRESSED, this, &AddForms::addCompany);
    levels.tabProjects().on(DMTab::ADD_PRESSED, this, &AddForms::addProject);
    levels.tabTasks().on(DMTab::ADD_PRESSED, this, &AddForms::addFiles);
    Messenger::addEventListener(EventType::DROPBOX_ACCESS_MODE_CHANGE, this, &AddForms::forgetProjectForm);
    Messenger::addEventListener(EventType::BOX_ACCESS_MODE_CHANGE, this, &AddForms::forgetProjectForm);
}

bool AddForms::showsCalendars() const {
    return _navigator->type() == DataMenu::TYPE_CALENDAR;
}

// A calendar form keeps its ticks, date and colour from one showing to the next; only the title is emptied.
void AddForms::showCalendarForm(Ref<CalendarCreateWindow>& form, const char* type, const char* parentType, Id parentId,
                                std::size_t level) {
    // `form` refers to the caller's member, so a form made here is found again by the next call.
    // `type` therefore counts only the first time, while the parent is set anew at each showing.
    if (!form)
        form = make<CalendarCreateWindow>(type);
    form->clearInput();
    form->parentType = parentType;
    form->parentId = parentId;
    form->show();
    _navigator->levels().tab(level).showForm(form);
}

void AddForms::addCompany() {
    if (showsCalendars()) {
        const Ref<Account> account = _navigator->selectedAccount();
        // Without a selected account the parent id is 0.
        return showCalendarForm(_calendarForm, CalendarCreateWindow::TYPE_CALENDAR, "account",
                                account ? account->id : 0, Level::COMPANY);
    }
    if (!_companyForm)
        _companyForm = make<AddCompanyForm2>();
    _companyForm->setAccount(_navigator->selectedAccount());
    _companyForm->clearInput();
    // The invitation box may still be ticked from the last showing; this makes the form open
    // folded again.
    _companyForm->reset();
    _navigator->levels().tabCompanies().showForm(_companyForm);
}

// The chooser is shown as it was left; the project form is emptied first.
void AddForms::addProject() {
    if (showsCalendars()) {
        const Ref<Company> company = _navigator->selectedCompany();
        return showCalendarForm(_calendarProjectForm, CalendarCreateWindow::TYPE_PROJECT, "company",
                                company ? company->id : 0, Level::PROJECT);
    }
    // Access is looked up only while no form is held, so a later change takes effect through
    // `forgetProjectForm`. The first branch is converted to the base type because both branches of
    // the conditional must agree on one.
    if (!_projectForm)
        _projectForm = hasCloudAccess() ? Ref<DataContainer>(make<AddProjectForm>()) : make<AddProjectForm2>();
    // The member knows only the base type, so the casts find out which of the two forms was made.
    if (const auto chooser = _projectForm.as<AddProjectForm>()) {
        chooser->setCompany(_navigator->selectedCompany());
    } else if (const auto form = _projectForm.as<AddProjectForm2>()) {
        form->setCompany(_navigator->selectedCompany());
        form->clearInput();
        form->reset();
    }
    _navigator->levels().tabProjects().showForm(_projectForm);
}

void AddForms::addFiles() {
    if (!_filesForm)
        _filesForm = make<MultiTaskAddForm>();
    _filesForm->setProject(_navigator->selectedProject());
    _navigator->levels().tabTasks().showForm(_filesForm);
}

void AddForms::forgetProjectForm() {
    // Closes no window; it only makes the next press on the add button choose and build the form
    // again.
    _projectForm = {};
}

} // namespace qb
