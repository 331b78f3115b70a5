// The navigator's journeys share one fixture: the team, and cloud folders that stand for every user's Dropbox and Box.
#pragma once

#include "support/journey.h"

namespace qb::test {

/// The folders come first, since the service is started with them.
struct CloudFolders {
    CloudFolders();
    std::vector<std::string> serviceArguments() const;

    TemporaryFolder clouds;
};

struct NavigatorJourney : CloudFolders, Journey {
    NavigatorJourney() : Journey(serviceArguments()) {}

    Team team = service.addTeam();

    /// Unfolds the navigation column and goes to the team's workspace.
    static void openStudio(Client& client);
    /// `store` is "dropbox" or "box". A lapsed link still counts as set, but the store asks for a grant again.
    void linkCloud(const TestUser& user, const std::string& store, bool lapsed = false);
};

} // namespace qb::test
