#pragma once

#include "features/navigator/module_type.h"
#include "ui/controls/tabs/tabulator.h"

namespace qb {

/// The frame of the module tabs, each known by a word of `ModuleType`. It starts with FILES in front. Tab reads it
/// whole, headers and page, as the column between the navigation and the messenger (`Sprite::tabColumn`).
class ModulesTabulator : public Tabulator {
public:
    explicit ModulesTabulator(std::vector<std::string> excludedTypes = {}, double width = 100, double height = 100);

    /// Empty when the frame has no such tab.
    std::optional<int> getIndexByType(std::string_view type) const;
    /// Empty when no tab is there.
    std::string getTypeByIndex(int index) const;

protected:
    void build() override;

private:
    std::vector<std::string> _excludedTypes;
    /// In the order of the tabs.
    std::vector<std::string> _types;
};

} // namespace qb
