/*
 * Checks the version comparison behind the update offer and the balloon that makes the offer. The
 * balloon tests read the offer from the texts on the stage, finishing the tweens first so that it
 * has fully come or gone. A click opens a file dialog, played here by a fake, with the installer's
 * name for the current platform.
 */
#include "base/text.h"
#include "base/version.h"
#include "features/workplace/server_new_version_baloon.h"
#include "platform/system/deployment.h"
#include "platform/system/platform.h"
#include "support/fake_system.h"
#include "support/ui_fixture.h"

#include <gmock/gmock.h>

namespace qb {
namespace {

using namespace testing;

constexpr double BALLOON_DELAY = 25'000;

TEST(UpdateCheck, ComparesMajorMinorAndPatchAndTakesOnlyDigitsAndPoints) {
    // Parts compare as numbers, so 1.10.0 is newer than 1.9.99, and a version may have fewer than
    // three. A server version that is empty or holds another character, even a trailing space, is
    // not newer.
    const struct {
        const char* server;
        const char* installed;
        bool newer;
    } cases[] = {
        {"1.3.0", "1.2.46", true},       {"1.2.46", "1.2.46", false}, {"1.2", "1.1.99", true},
        {"1.2.45", "1.2.46", false},     {"1.10.0", "1.9.99", true},  {"2", "1.999.999", true},
        {"9.0.0/../x", "1.2.46", false}, {"9.0.0 ", "1.2.46", false}, {"", "1.2.46", false},
    };
    for (const auto& [server, installed, newer] : cases)
        EXPECT_EQ(isNewerVersion(server, installed), newer) << server << " over " << installed;
}

class UpdateBalloon : public test::UiFixture {
protected:
    UpdateBalloon() {
        Deployment deployment;
        deployment.webHost = "downloads.example.com";
        Deployment::setCurrent(deployment);
    }

    static bool showsOffer() {
        return std::ranges::any_of(shownTexts(), [](const std::string& text) {
            return text.starts_with("Version 1.3.0 Now Available") && text.ends_with("Download now");
        });
    }

    test::TemporaryProfile profile;
    test::FakeFileDialogs dialogs;
};

TEST_F(UpdateBalloon, AClickOffersTheInstallerOfThisSystemAndCancellingHidesIt) {
    for (const auto& [system, installer] :
         {std::pair{"WIN", "Quillbrook_1.3.0.exe"}, {"MAC", "Quillbrook_1.3.0.pkg"}}) {
        // Lasts for one turn of the loop, so each system is in force only for its own balloon.
        const Platform::Scope scope(system);
        const auto balloon = make<ServerNewVersionBaloon>("1.3.0");
        finishTweens();
        ASSERT_TRUE(showsOffer()) << system;
        EXPECT_EQ(balloon->getBounds(nullptr).bottom(), stage().stageHeight());

        click(balloon);
        ASSERT_TRUE(dialogs.isOpen()) << system;
        EXPECT_THAT(dialogs.question.start.path(), EndsWith(installer));
        // The offer stays while the dialog is open and goes once it is dismissed.
        EXPECT_TRUE(showsOffer());
        dialogs.dismiss();
        finishTweens();
        EXPECT_FALSE(showsOffer()) << system;
    }
}

TEST_F(UpdateBalloon, GoesByItselfAfterItsDelay) {
    // The returned reference is dropped at once, so the balloon must stay alive without it.
    make<ServerNewVersionBaloon>("1.3.0");
    finishTweens();
    // Still there 2 seconds before the delay ends, and gone half a second after it: 23,000 + 2,500
    // = 25,500 ms.
    advance(BALLOON_DELAY - 2000);
    EXPECT_TRUE(showsOffer());
    advance(2500);
    finishTweens();
    EXPECT_FALSE(showsOffer());
}

} // namespace
} // namespace qb
