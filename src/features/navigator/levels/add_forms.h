#pragma once

#include "base/ref.h"
#include "model/fwd.h"

#include <cstddef>

namespace qb {

class AddCompanyForm2;
class CalendarCreateWindow;
class DataContainer;
class DataMenu;
class MultiTaskAddForm;

/// Answers the add buttons of the navigator's levels. A level keeps its form and shows it again and again, bound to
/// the selected place each time it opens; the project level's form is made anew when the user's access to Dropbox or
/// Box changes, since that decides whether the source chooser comes first. While the navigator shows calendars, the
/// workspace and project levels add calendars and project bars instead.
class AddForms : public Object {
public:
    explicit AddForms(const Ref<DataMenu>& navigator);

private:
    void addCompany();
    void addProject();
    void addFiles();
    void forgetProjectForm();
    bool showsCalendars() const;
    void showCalendarForm(Ref<CalendarCreateWindow>& form, const char* type, const char* parentType, Id parentId,
                          std::size_t level);

    Weak<DataMenu> _navigator;
    Ref<AddCompanyForm2> _companyForm;
    Ref<DataContainer> _projectForm;
    Ref<MultiTaskAddForm> _filesForm;
    Ref<CalendarCreateWindow> _calendarForm;
    Ref<CalendarCreateWindow> _calendarProjectForm;
};

} // namespace qb
