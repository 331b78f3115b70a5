/*
 * Checks files on a real temporary disk folder, the settings store built on them, and the save
 * dialog of the desktop, which is worked through Qt's event loop.
 */
#include "support/fake_system.h"

#include <QApplication>
#include <QFileDialog>
#include <gmock/gmock.h>

namespace qb {
namespace {

TEST(LocalFile, NoNameLeadsOutOfItsFolder) {
    const test::TemporaryFolder temporary;
    // Does not exist yet, so the first write has to create it.
    const LocalFile folder(temporary / "not yet made");
    for (const std::string name : {"../up", "/etc/passwd", "..", ".", "", "a\\..\\b", "é ü.mov"}) {
        EXPECT_EQ(folder.child(name).parent(), folder) << name;
        EXPECT_TRUE(folder.child(name).write(name)) << name;
        EXPECT_EQ(folder.child(name).readText(), name);
    }
    // Longer than the 255 bytes that common file systems allow for a name, so child() has to
    // shorten it.
    EXPECT_TRUE(folder.child(std::string(400, 'x') + ".pdf").write("the longest name"));
    EXPECT_TRUE(folder.remove());
    // An empty parent shows that no name was written beside the folder.
    EXPECT_TRUE(folder.parent().list().empty());
}

TEST(LocalStore, SurvivesARestartAndSetsADamagedFileAside) {
    const test::TemporaryProfile profile;
    LocalStore store("settings");
    store.data().set("login", Value::record({{"name", "ann"}}));
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(LocalStore("settings").data(), store.data());

    // Cut short, empty, and valid JSON that is no record: each must give empty data and keep the
    // old content aside.
    for (const std::string damage : {"{\"login\":", "", "[1]"}) {
        ASSERT_TRUE(Folders::storage().child("settings.json").write(damage));
        EXPECT_EQ(LocalStore("settings").data(), Value::record());
        EXPECT_EQ(Folders::storage().child("settings.json.damaged").readText(), damage);
    }
}

// Null until a file dialog is open, which the wait takes as not ready. QFileDialog makes accept()
// protected, hence the base type.
QDialog* openDialog() {
    return qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
}

TEST(FileDialogs, TheDesktopDialogAnswersWithTheChoiceOrACancel) {
    const test::TemporaryFolder folder;
    const LocalFile proposed(folder / "shots.pdf");
    std::string outcome;
    const auto save = [&](void (QDialog::*press)()) {
        // An answer left from the previous call would end the wait below at once.
        outcome.clear();
        FileDialogs::saveFile(
            "Save file as", proposed, [&](const LocalFile& file) { outcome = file.path(); },
            [&] { outcome = "cancel"; });
        if (EventLoop::runUntil(openDialog))
            (openDialog()->*press)();
        EventLoop::runUntil([&] { return !outcome.empty(); });
        return outcome;
    };
    EXPECT_EQ(save(&QDialog::accept), proposed.path());
    EXPECT_EQ(save(&QDialog::reject), "cancel");
}

} // namespace
} // namespace qb
