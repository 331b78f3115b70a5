/*
 * Starts the service with a folder that holds one Windows installer and follows the update notice
 * in a signed-in client. On Windows the download must arrive byte for byte; on a Mac it must fail
 * with a message and leave no file.
 */
#include "support/journey.h"

#include <filesystem>

namespace qb::test {
namespace {

constexpr const char* INSTALLER = "the installer of 9.1.0";
constexpr double SLIDE = 400;

/// The folder comes first, since the service is started with it.
struct Installers {
    Installers() { writeFile(folder / "Quillbrook_9.1.0.exe", INSTALLER); }

    TemporaryFolder folder;
};

// Bases are built in this order, so the installer is written before the service starts. Both have
// a folder: the tests save into the journey's, apart from the one served.
struct UpdateJourney : Installers, Journey {
    UpdateJourney() : Journey({"--installers", Installers::folder.path()}) {}

    Team team = service.addTeam();
};

TEST_F(UpdateJourney, ANewerVersionOfTheServiceIsOfferedOnWindowsAndItsInstallerSaved) {
    Client& ann = signIn(team.a, {.arguments = {"--system", "WIN"}});
    ann.sees(part("Version 9.1.0 Now Available"));
    ann.advanceClock(SLIDE);
    ann.screenshot("update-notice");
    const std::string saved = Journey::folder / "Quillbrook_9.1.0.exe";
    // The answer is set before the click that asks for a path.
    ann.willChoose({saved});
    ann.click(part("Download now"));
    ann.sees(part("New version is ready to install."));
    // The notice went once the file was chosen.
    ann.advanceClock(SLIDE);
    ann.seesNo(part("Download now"));
    ann.screenshot("update-downloaded");
    EXPECT_EQ(readFile(saved), INSTALLER);
}

TEST_F(UpdateJourney, AnInstallerThatCannotBeFetchedNamesTheChosenFileOnAMac) {
    Client& ann = signIn(team.a, {.arguments = {"--system", "MAC"}});
    ann.sees(part("Version 9.1.0 Now Available"));
    // The folder holds the Windows installer alone.
    ann.willChoose({Journey::folder / "setup.pkg"});
    ann.click(part("Download now"));
    // The message gives the file's name without its folder.
    ann.sees("Failed to download file: setup.pkg");
    ann.seesNo(part("New version is ready to install."));
    EXPECT_FALSE(std::filesystem::exists(Journey::folder / "setup.pkg"));
}

} // namespace
} // namespace qb::test
