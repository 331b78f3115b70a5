#include "ui/controls/tabs/om_panel.h"

#include "base/messenger.h"
#include "base/text.h"
#include "model/events/data_menu_event.h"
#include "model/places/account.h"
#include "model/places/company.h"
#include "model/places/project.h"
#include "model/places/task.h"
#include "ui/controls/tabs/om_panel_renderer.h"

namespace qb {

namespace {

std::string nameOf(const Ref<Place>& place) {
    return place ? place->name() : std::string();
}

void accent(OMPanelRenderer& tab, bool accented) {
    tab.setLabelColor(accented ? AppColors::ACCENT : OMPanelRenderer::DEFAULT_LABEL_COLOR);
}

} // namespace

OMPanel::OMPanel()
    : _tabAccount(addLevel(LevelNames::ACCOUNT)), _tabCompany(addLevel(LevelNames::COMPANY)),
      _tabProject(addLevel(LevelNames::PROJECTS)), _tabTask(addLevel(LevelNames::TASKS)) {
    for (const auto& change : {DataMenuEvent::CHANGE_SELECTED_ACCOUNT, DataMenuEvent::CHANGE_SELECTED_COMPANY,
                               DataMenuEvent::CHANGE_SELECTED_PROJECT, DataMenuEvent::CHANGE_SELECTED_TASK})
        Messenger::addEventListener(change, this, &OMPanel::showSelection);
    for (const auto& change : {DataMenuEvent::CHANGE_ACCOUNT, DataMenuEvent::CHANGE_COMPANY,
                               DataMenuEvent::CHANGE_PROJECT, DataMenuEvent::CHANGE_TASK})
        Messenger::addEventListener(change, this, &OMPanel::showNames);
}

void OMPanel::setSelectedPlaces(const Selection& places) {
    _places = places;
    showNames();
}

// A change announces the navigator's selection of its moment; the strip keeps to the places it shows.
void OMPanel::showNames() {
    _tabAccount->setSelectedLabel(nameOf(_places.account));
    _tabCompany->setSelectedLabel(nameOf(_places.company));
    _tabProject->setSelectedLabel(nameOf(_places.project));
    _tabTask->setSelectedLabel(nameOf(_places.task));
}

void OMPanel::setType(Type type) {
    if (std::exchange(_type, type) == type)
        return;
    showLevelNames();
    setTabPresent(_tabTask, type != Type::CALENDAR);
}

void OMPanel::addTaskTab() {
    setTabPresent(_tabTask, true);
}

void OMPanel::removeTaskTab() {
    setTabPresent(_tabTask, false);
}

Ref<OMPanelRenderer> OMPanel::addLevel(const char* word) {
    return addTab<OMPanelRenderer>(toUpperCase(word) + ": ");
}

void OMPanel::showSelection(const Selection& selection) {
    const auto& [account, company, project, task] = selection;
    setSelectedPlaces(selection);
    accent(*_tabAccount, !selection.currentTarget());
    accent(*_tabCompany, account && !company);
    accent(*_tabProject, company && !project);
    accent(*_tabTask, project && !task);
    _selectedCompany = company;
    showLevelNames();
}

void OMPanel::showLevelNames() {
    const Levels levels = _selectedCompany ? _selectedCompany->levels()
                                           : Levels{LevelNames::COMPANY, LevelNames::PROJECTS, LevelNames::TASKS};
    _tabCompany->setLabel(toUpperCase(levels[0]));
    _tabProject->setLabel(toUpperCase(levels[1]));
    _tabTask->setLabel(toUpperCase(levels[2]));
}

} // namespace qb
