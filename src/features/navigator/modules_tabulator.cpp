/*
 * Fills a tab frame from a fixed table, leaving out excluded types, and translates between a tab's
 * index and its type word. _types grows in step with the tabs, so an index means the same in both.
 */
#include "features/navigator/modules_tabulator.h"

#include "base/lists.h"
#include "platform/system/platform.h"

namespace qb {
namespace {

constexpr double HEADER_SPACING = 7;

// The row order is the tab order. Lookups go by the second column, which can differ from the
// label: FILES has the type word "blog".
constexpr struct {
    const char* label;
    const char* moduleType;
} TABS[] = {
    {"ACTIVITY", ModuleType::ACTIVITY}, {"CALENDAR", ModuleType::CALENDAR}, {"FILES", ModuleType::BLOG},
    {"DESKTOP", ModuleType::DESKTOP},   {"SETTINGS", ModuleType::ACCOUNTS}, {"BLACKBOARD", ModuleType::BLACKBOARD},
};

} // namespace

ModulesTabulator::ModulesTabulator(std::vector<std::string> excludedTypes, double width, double height)
    : Tabulator(width, height), _excludedTypes(std::move(excludedTypes)) {
    setTabColumn(true);
    // This has to happen before build(), which reads the list.
    if (Platform::isIOS())
        _excludedTypes.emplace_back(ModuleType::DESKTOP);
}

void ModulesTabulator::build() {
    Tabulator::build();
    setTabsPadding(HEADER_SPACING);
    for (const auto& [label, moduleType] : TABS) {
        if (qb::contains(_excludedTypes, moduleType))
            continue;
        // With "calendar" excluded, FILES moves from index 2 to 1, here and in the frame alike.
        _types.emplace_back(moduleType);
        addTab({.label = label, .moduleType = moduleType});
    }
    // If FILES itself is excluded, the first tab is selected.
    setSelectedIndex(getIndexByType(ModuleType::BLOG).value_or(0));
}

std::optional<int> ModulesTabulator::getIndexByType(std::string_view type) const {
    const int index = indexOf(_types, type);
    return index < 0 ? std::nullopt : std::optional(index);
}

std::string ModulesTabulator::getTypeByIndex(int index) const {
    return index >= 0 && index < countOf(_types) ? _types.at(index) : std::string();
}

} // namespace qb
