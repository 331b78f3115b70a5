#pragma once

#include "features/navigator/forms/place_add_form.h"
#include "ui/core/app_colors.h"

namespace qb {

class CalendarTaskEditWindowDateRedactor;
class ColorPicker;
class TextField;

/// Makes a project in a workspace, with a linked calendar from a chosen start and in a chosen colour, and invites
/// users into it. It does not change the navigator's selection.
class AddProjectForm2 : public PlaceAddForm {
public:
    static constexpr double DEFAULT_MINIMAZE_HEIGHT = 265;
    static constexpr double DEFAULT_MAXIMAZE_HEIGHT = 590;
    /// While the account has no users to list.
    static constexpr double EXPANDED_HEIGHT_WITHOUT_USERS = 650;
    static constexpr Color DEFAULT_COLOR = AppColors::DEFAULT_ITEM;

    AddProjectForm2();

    Ref<Company> company() const { return _company; }
    /// Refills the groups, the roles and the users to invite from the workspace's account.
    void setCompany(const Ref<Company>& company);
    /// Made by the last successful request.
    Ref<Project> project;

protected:
    std::vector<Ref<DisplayObject>> buildRows() override;
    double collapsedHeight() const override { return DEFAULT_MINIMAZE_HEIGHT; }
    double expandedHeight() const override;
    bool checksAddressesOnEnter() const override { return false; }
    void sendCreation(const std::string& name) override;

private:
    void showCalendarControls();
    void onCreated(const AMFResult& answer);

    Ref<Company> _company;
    Ref<TextField> _startLabel;
    Ref<CalendarTaskEditWindowDateRedactor> _startDateInput;
    Ref<TextField> _colorLabel;
    Ref<ColorPicker> _colorPicker;
};

} // namespace qb
