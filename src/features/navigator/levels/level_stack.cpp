/*
 * Builds the navigator's four tabs and sets their captions, add buttons, accent colour and, for
 * calendars, the absence of the file tab. build() fills _levels and then calls the show methods
 * with nothing selected, so the titles have a defined state from the start. Those methods need the
 * filled array.
 */
#include "features/navigator/levels/level_stack.h"

#include "features/navigator/levels/dm_tab_title_button.h"
#include "model/places/account.h"
#include "model/places/company.h"
#include "model/places/project.h"
#include "model/users/account_permition_rules.h"

namespace qb {

void LevelStack::build() {
    Accordion::build();
    for (Ref<DMTab>& level : _levels)
        level = addTab<DMTab>();
    tabAccounts().setLabel(toUpperCase(LevelNames::ACCOUNT));
    tabProjects().setAddToolTip("Add Project");
    tabTasks().setAddToolTip("Add Files");
    showCaptions({});
    showCalendars(false);
    showRightsAndFocus({});
}

void LevelStack::showCaptions(const Ref<Company>& company) {
    const Levels names =
        company ? company->levels() : Levels{LevelNames::COMPANY, LevelNames::PROJECTS, LevelNames::TASKS};
    // The names begin at the level after the account, so index 0 goes to tab 1.
    for (std::size_t index = 0; index < names.size(); ++index)
        tab(Level::COMPANY + index).setLabel(toUpperCase(names[index]));
}

void LevelStack::showRightsAndFocus(const Selection& place) {
    tabCompanies().setEnableAdd(place.account && AccountPermitionRules::canAddCompany(place.account->role));
    tabProjects().setEnableAdd(place.company && AccountPermitionRules::canAddProject(place.company->role));
    tabTasks().setEnableAdd(place.project && AccountPermitionRules::canAddTasks(place.project->role));

    // The deepest selected place decides, and the accent goes one level below it: a workspace
    // without a project gives Level::PROJECT.
    const std::size_t next = place.project   ? Level::TASK
                             : place.company ? Level::PROJECT
                             : place.account ? Level::COMPANY
                                             : Level::ACCOUNT;
    for (std::size_t level = 0; level < _levels.size(); ++level)
        tab(level).button()->setTxtColor(level == next ? AppColors::ACCENT : AppColors::TEXT);
}

void LevelStack::showCalendars(bool calendars) {
    tabCompanies().setAddToolTip(calendars ? "Add Calendar" : "Add Workspace");
    // _levels keeps its reference while the tab is out of the accordion, so the same tab comes
    // back later. The contains() check keeps repeated calls from adding it twice.
    const Ref<DMTab>& files = _levels[Level::TASK];
    if (calendars)
        removeTab(files);
    else if (!contains(files))
        addOldTab(files);
}

double LevelStack::sumClosedHeight() const {
    double sum = 0;
    // An entry is null until build() has assigned it, and the file tab may be out of the
    // accordion; neither counts.
    for (const Ref<DMTab>& level : _levels)
        if (level && contains(level) && !level->opened())
            sum += level->closedHeight();
    return sum;
}

} // namespace qb
