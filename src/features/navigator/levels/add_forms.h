#pragma once

#include "base/ref.h"

namespace qb {

class AddCompanyForm2;
class DataContainer;
class DataMenu;
class MultiTaskAddForm;

/// Answers the add buttons of the navigator's levels. A level keeps its form and shows it again and again, bound to
/// the selected place each time it opens; the project level's form is made anew when the user's access to Dropbox or
/// Box changes, since that decides whether the source chooser comes first.
class AddForms : public Object {
public:
    explicit AddForms(const Ref<DataMenu>& navigator);

private:
    void addCompany();
    void addProject();
    void addFiles();
    void forgetProjectForm();

    Weak<DataMenu> _navigator;
    Ref<AddCompanyForm2> _companyForm;
    Ref<DataContainer> _projectForm;
    Ref<MultiTaskAddForm> _filesForm;
};

} // namespace qb
