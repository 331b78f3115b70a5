#pragma once

#include "features/navigator/levels/dm_tab.h"
#include "model/selection.h"
#include "ui/controls/accordion/accordion.h"

#include <array>

namespace qb {

/// The positions of the navigator's levels, from the top.
struct Level {
    static constexpr std::size_t ACCOUNT = 0;
    static constexpr std::size_t COMPANY = 1;
    static constexpr std::size_t PROJECT = 2;
    static constexpr std::size_t TASK = 3;
};

/// The accordion of the navigator's four levels, with what their titles show for the current place.
class LevelStack : public Accordion {
public:
    DMTab& tab(std::size_t level) const { return *_levels.at(level); }
    DMTab& tabAccounts() const { return tab(Level::ACCOUNT); }
    DMTab& tabCompanies() const { return tab(Level::COMPANY); }
    DMTab& tabProjects() const { return tab(Level::PROJECT); }
    DMTab& tabTasks() const { return tab(Level::TASK); }

    /// The workspace's own level names, or the usual ones without a workspace.
    void showCaptions(const Ref<Company>& company);
    /// Offers the add buttons that the user's roles allow, and accents the level of the next pick.
    void showRightsAndFocus(const Selection& place);
    /// Calendars have no file level.
    void showCalendars(bool calendars);

protected:
    void build() override;
    double sumClosedHeight() const override;

private:
    std::array<Ref<DMTab>, 4> _levels;
};

} // namespace qb
