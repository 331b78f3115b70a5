#include "features/navigator/forms/add_project_form2.h"

#include "connections/amf_result.h"
#include "connections/amf_service.h"
#include "features/navigator/forms/form_label.h"
#include "features/navigator/forms/invitation_block.h"
#include "features/navigator/forms/labelled_checkbox.h"
#include "features/navigator/forms/new_places.h"
#include "features/sync/data_manager.h"
#include "model/places/account.h"
#include "model/places/company.h"
#include "model/places/project.h"
#include "model/time/date_utils.h"
#include "ui/controls/inputs/text_input.h"
#include "ui/controls/pickers/calendar_task_edit_window_date_redactor.h"
#include "ui/controls/pickers/color_picker.h"
#include "ui/core/empty_space.h"
#include "ui/core/h_box.h"
#include "ui/core/text_field.h"

namespace qb {
namespace {

/// The start row is as high as the date field in it.
constexpr double START_ROW_HEIGHT = 25;
constexpr double START_LABEL_WIDTH = 50;
/// How far below the top of their row the captions stand.
constexpr double START_CAPTION_DROP = 3;
constexpr double COLOR_CAPTION_DROP = 2;
constexpr double SWATCH_SIDE = 20;
constexpr int SWATCH_GAP = 5;

} // namespace

AddProjectForm2::AddProjectForm2() : PlaceAddForm("project", "Create project") {}

// The start and the calendar rows keep their height while their controls hide with the calendar box's tick.
std::vector<Ref<DisplayObject>> AddProjectForm2::buildRows() {
    const auto startRow = make<HBox>();
    startRow->setFixedHeight(START_ROW_HEIGHT);
    // The date field stands at the same place whatever the caption's width.
    _startLabel = addDroppedCaption(*startRow, "Start:", START_CAPTION_DROP, START_LABEL_WIDTH);
    // The calendar's own date field, so that a day reads here as it does in the calendar's dialogs.
    _startDateInput = startRow->add<CalendarTaskEditWindowDateRedactor>();
    _startDateInput->setEnabledMinutes(false);
    _startDateInput->inputDate()->setX(0);
    const Date today(DateUtils::selectedAccountTime());
    _startDateInput->setDate(Date::local(today.fullYearUTC(), today.monthUTC(), today.dateUTC()));

    // The colour stands at the right end of the calendar box's row, its caption before it.
    const auto calendarRow = make<HBox>();
    calendarRow->setWholePixels(true);
    calendarRow->setHAlign(LayoutTypes::JUSTIFY);
    calendarRow->setFixedHeight(LabelledCheckbox::HEIGHT);
    calendarRow->addChild(calendarBox());
    calendarRow->add<EmptySpace>();
    _colorLabel = addDroppedCaption(*calendarRow, "Color", COLOR_CAPTION_DROP);
    calendarRow->addChild(EmptySpace::getWSpace(SWATCH_GAP));
    _colorPicker = calendarRow->add<ColorPicker>();
    _colorPicker->setSize(SWATCH_SIDE, SWATCH_SIDE);
    _colorPicker->setColor(DEFAULT_COLOR);
    calendarBox()->on(Event::SELECT, this, &AddProjectForm2::showCalendarControls);
    return {startRow, calendarRow};
}

double AddProjectForm2::expandedHeight() const {
    return invitations().hasUsers() ? DEFAULT_MAXIMAZE_HEIGHT : EXPANDED_HEIGHT_WITHOUT_USERS;
}

// Hidden values keep their state, and are sent all the same.
void AddProjectForm2::showCalendarControls() {
    const bool shown = calendarBox()->selected();
    for (const Ref<DisplayObject>& control :
         std::initializer_list<Ref<DisplayObject>>{_startLabel, _startDateInput, _colorLabel, _colorPicker})
        control->setVisible(shown);
}

void AddProjectForm2::setCompany(const Ref<Company>& company) {
    _company = company;
    if (company)
        fillInvitations(company->account.lock(), company->role);
}

// The start goes as the day's wall-clock time with the digits of UTC: its bar is to cover that day in the account's
// zone, which the service knows and which need not be the device's.
void AddProjectForm2::sendCreation(const std::string& name) {
    if (!_company)
        return;
    const bool calendar = calendarBox()->selected();
    amfService().addRequest(AMFServiceMethod::ADD_PROJECT, {this, &AddProjectForm2::onCreated}, {}, _company->id, name,
                            calendar, true, calendar, static_cast<double>(_colorPicker->color() & 0xFFFFFF),
                            _startDateInput->getUTCTime());
}

void AddProjectForm2::onCreated(const AMFResult& answer) {
    if (!answer.ok() || !answer.data.as<Project>())
        return refuse(answer);
    project = answer.data.as<Project>();
    insertProject(project, _company);
    const std::string role(wireWord(invitations().role()));
    sendInvitations(
        _company->account.lock(),
        Value::record({{"id", _company->id},
                       {"is_auto_add", true},
                       {"name", _company->name()},
                       {"projects",
                        Value::list({Value::record({{"id", project->id}, {"name", project->name()}, {"role", role}})})},
                       {"role", role}}));
    DataManager::refreshAM();
    DataManager::refreshThumbs(false);
    dispatchEvent(Event::COMPLETE);
}

} // namespace qb
