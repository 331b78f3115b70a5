// What a person does in the navigation column to reach a project of the team's workspace, or a file in it, and in the
// project to add files.
#pragma once

#include "support/journey.h"

#include <string>
#include <vector>

namespace qb::test {

struct NavigationSteps {
    /// Unfolds the navigation column and walks down to the team's workspace.
    static void toStudio(Client& client) {
        client.click(tip("Open Navigation").nth(1));
        client.click("Ann's account");
        client.click("Studio");
    }

    /// Unfolds the navigation column and goes to a project of the team's workspace, which shows its thumbnails.
    static void openProject(Client& client, const std::string& project = "Launch") {
        toStudio(client);
        client.click(exactly(project).in("DataMenu"));
        client.sees(exactly("FILES").in("ThumbsGallery"));
    }

    /// Unfolds the navigation column, walks down to the team's project and clicks the file there, which opens it.
    static void toFile(Client& client, const std::string& name) {
        toStudio(client);
        client.click("Launch");
        client.click(exactly(name));
    }

    /// The same, until the file's page shows with its board.
    static void openFile(Client& client, const std::string& name) {
        toFile(client, name);
        client.sees(named("filePage"));
        client.sees(named("board"));
    }

    /// In the project shown, opens the window that adds files and picks those, until it lists the one named.
    static void chooseFiles(Client& client, const std::vector<std::string>& files, const std::string& listed) {
        client.click(tip("Add File"));
        client.willChoose(files);
        client.click("Select files...");
        client.sees(listed);
    }

    /// The same, and uploads them.
    static void uploadFiles(Client& client, const std::vector<std::string>& files, const std::string& listed) {
        chooseFiles(client, files, listed);
        client.click("Upload");
    }
};

} // namespace qb::test
