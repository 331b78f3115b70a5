#pragma once

#include "model/selection.h"
#include "ui/controls/tabs/tabs_panel.h"

namespace qb {

class OMPanelRenderer;

/// The strip of the collapsed navigation column. It follows the navigator, and accents the level to be chosen next.
///
/// It names the places it was given and reads their names again whenever one of them changes, so a place renamed
/// elsewhere (from the gantt, say, or by another user) shows its new name at once.
class OMPanel : public TabsPanel {
public:
    enum class Type { FILE, CALENDAR };

    OMPanel();

    void setSelectedPlaces(const Selection& places);
    /// Its level names show at the next change of type.
    void changeSelectedCompany(const Ref<Company>& company) { _selectedCompany = company; }

    /// Calendars have no files level.
    Type type() const { return _type; }
    void setType(Type type);
    void addTaskTab();
    void removeTaskTab();

private:
    Ref<OMPanelRenderer> addLevel(const char* word);
    void showSelection(const Selection& selection);
    void showNames();
    void showLevelNames();

    Ref<OMPanelRenderer> _tabAccount;
    Ref<OMPanelRenderer> _tabCompany;
    Ref<OMPanelRenderer> _tabProject;
    Ref<OMPanelRenderer> _tabTask;
    Selection _places;
    Ref<Company> _selectedCompany;
    Type _type = Type::FILE;
};

} // namespace qb
