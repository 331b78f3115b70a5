#pragma once

#include "model/selection.h"
#include "ui/controls/tabs/tabs_panel.h"

namespace qb {

class OMPanelRenderer;

/// The strip of the collapsed navigation column. It follows the navigator, and accents the level to be chosen next.
class OMPanel : public TabsPanel {
public:
    enum class Type { FILE, CALENDAR };

    OMPanel();

    void setSelectedLabels(const std::string& account, const std::string& company, const std::string& project,
                           const std::string& task);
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
    void showLevelNames();

    Ref<OMPanelRenderer> _tabAccount;
    Ref<OMPanelRenderer> _tabCompany;
    Ref<OMPanelRenderer> _tabProject;
    Ref<OMPanelRenderer> _tabTask;
    Ref<Company> _selectedCompany;
    Type _type = Type::FILE;
};

} // namespace qb
