// What a person does in the navigation column to reach a project of the team's workspace, or a file in it.
#pragma once

#include "support/journey.h"

namespace qb::test {

struct NavigationSteps {
    /// Unfolds the navigation column and goes to a project of the team's workspace, which shows its thumbnails.
    static void openProject(Client& client, const std::string& project = "Launch") {
        client.click(tip("Open Navigation").nth(1));
        client.click("Ann's account");
        client.click("Studio");
        client.click(exactly(project).in("DataMenu"));
        client.sees(exactly("FILES").in("ThumbsGallery"));
    }

    /// Unfolds the navigation column, walks down to the team's project and opens the file there.
    static void openFile(Client& client, const std::string& name) {
        client.click(tip("Open Navigation").nth(1));
        client.click("Ann's account");
        client.click("Studio");
        client.click("Launch");
        client.click(exactly(name));
        client.sees(named("filePage"));
        client.sees(named("board"));
    }
};

} // namespace qb::test
