/*
 * Exercises the account logo page against a running service: which accounts are listed, how a
 * picture is uploaded, and how a logo is removed. Ann's account starts with a logo written
 * straight into the database, so that changes and restorations can be told from it. A change shows
 * in the client's Account first and in the database once the remote calls are finished, which is
 * why tests look at the account before settle and at storedLogo after it.
 */
#include "base/event_loop.h"
#include "connections/amf_service.h"
#include "connections/hosts.h"
#include "connections/service_manager.h"
#include "features/settings/logos/account_list_renderer.h"
#include "features/settings/logos/account_logo_view.h"
#include "features/settings/logos/upload_accounts_logo.h"
#include "features/settings/picture_square.h"
#include "features/settings/picture_upload.h"
#include "features/transfers/uploader.h"
#include "model/data_base.h"
#include "model/places/account.h"
#include "service/store/database.h"
#include "support/environment.h"
#include "support/fake_system.h"
#include "support/sample_media.h"
#include "support/service_process.h"
#include "support/signed_in_here.h"
#include "support/ui_fixture.h"
#include "ui/controls/button.h"
#include "ui/controls/icon_button.h"
#include "ui/windows/window_manager.h"

#include <gmock/gmock.h>

#include <filesystem>

namespace qb {
namespace {

using testing::ElementsAre;

/// Signed in to the real service; Ann owns her account, administers Bob's and manages a workspace of Cat's.
class AccountLogos : public test::UiFixture {
protected:
    AccountLogos() {
        service.grant(team.a, team.b.account, "tier1Admin");
        service.grant(team.a, team.c.account, "tier2Admin");
        service.db().run("UPDATE accounts SET logo = 'abcdefghijklmnopqrstuvwxyzabcdef.png' WHERE id = ?",
                         team.a.account);
    }

    void signInAs(const test::TestUser& user) {
        test::signInHere(service, user);
        settle();
    }

    // The windows, connections, session and DataBase are reached through static calls and would
    // carry over into the next test. The view closes first, while these still exist.
    void TearDown() override {
        if (view)
            view->close();
        WindowManager::removeAllWindows();
        ServiceManager::closeService(Services::AMF);
        Hosts::setSessionId({});
        DataBase::clear();
        UiFixture::TearDown();
    }

    static void settle() {
        test::finishRemoteCalls();
        frames(2);
    }

    std::string storedLogo() {
        // A missing logo and an empty one both read as an empty string.
        return service.db()
            .row("SELECT ifnull(logo, '') AS logo FROM accounts WHERE id = ?", team.a.account)
            ->text("logo");
    }

    test::FakeFileDialogs dialogs;
    test::ServiceProcess service;
    // Must stay below service, whose addTeam fills it; members are initialised in the order of
    // their declaration, before the constructor's body uses the team.
    test::Team team = service.addTeam();
    // Held here rather than in the test, so that TearDown can close it even when a failed ASSERT
    // leaves the test early.
    Ref<AccountLogoView> view;
};

TEST_F(AccountLogos, TheListHoldsTheAccountsThatTheUserOwnsOrAdministers) {
    signInAs(team.a);
    const auto logos = add<UploadAccountsLogo>();
    std::vector<std::string> rows;
    for (const auto& row : logos->list()->items())
        rows.push_back(row->account()->name() + (row->ownerMark() ? " *" : ""));
    // The star marks the account Ann owns. Her tier2Admin grant on Cat's account gives no row,
    // while tier1Admin on Bob's does.
    EXPECT_THAT(rows, ElementsAre("Ann's account *", "Bob's account"));

    const auto first = logos->list()->itemAt(0);
    // No frame runs between the click and the checks, so the animation is switched off beforehand.
    first->animation = false;
    click(first);
    EXPECT_TRUE(first->opened());
    ASSERT_TRUE(first->logoView());
    const auto second = logos->list()->itemAt(1);
    second->animation = false;
    click(second);
    EXPECT_FALSE(first->opened());
    EXPECT_TRUE(second->opened());
    logos->close();
}

TEST_F(AccountLogos, APictureOverEightMegabytesIsRefusedAndASmallOneBecomesTheLogo) {
    signInAs(team.a);
    const Ref<Account> account = DataBase::getAccount(team.a.account);
    view = add<AccountLogoView>(account);
    test::TemporaryFolder folder;
    const std::string large = folder / "large.png";
    // One byte over the limit, the smallest size that has to be refused.
    std::filesystem::resize_file(test::makeImage(large), PictureUpload::LARGEST_FILE + 1);
    click(view->changeButton());
    dialogs.choose({LocalFile(large)});
    EXPECT_TRUE(find("This file is more than 8 Mb. Please use another file for icon."));
    EXPECT_FALSE(view->uploader()->uploading());
    WindowManager::removeAllWindows();

    click(view->changeButton());
    dialogs.choose({LocalFile(test::makeImage(folder / "small.png"))});
    // The service picks the new name, so the test waits for any name other than the seeded one and
    // then compares it with the database.
    ASSERT_TRUE(EventLoop::runUntil([&] { return account->accountLogo() != "abcdefghijklmnopqrstuvwxyzabcdef.png"; }));
    EXPECT_EQ(storedLogo(), account->accountLogo());
}

TEST_F(AccountLogos, AnUploadAnswerSetsTheLogoAndARemovalTakesItOff) {
    signInAs(team.a);
    const Ref<Account> account = DataBase::getAccount(team.a.account);
    view = add<AccountLogoView>(account);
    click(view->changeButton());
    ASSERT_TRUE(view->uploader());
    ASSERT_TRUE(dialogs.isOpen());
    // The click was needed only to create the uploader; its answers are dispatched by hand from
    // here on.
    dialogs.dismiss();

    view->uploader()->dispatchEvent(UploaderEvent::DATA, std::string(R"({"status":"ERROR","message":"No"})"));
    EXPECT_TRUE(find(R"({"status":"ERROR","message":"No"})"));
    EXPECT_EQ(account->accountLogo(), "abcdefghijklmnopqrstuvwxyzabcdef.png");
    WindowManager::removeAllWindows();

    view->uploader()->dispatchEvent(
        UploaderEvent::DATA,
        std::string(R"({"status":"OK","account":{"accountlogo":"bcdefghijklmnopqrstuvwxyzabcdefg.png"}})"));
    EXPECT_EQ(account->accountLogo(), "bcdefghijklmnopqrstuvwxyzabcdefg.png");

    AccountLogoView::removeLogoOf(account);
    EXPECT_EQ(account->accountLogo(), "");
    EXPECT_FALSE(view->square()->showsPicture());
    settle();
    // The answers above never reached the database, which still held the seeded name, so only the
    // removal call can have emptied it.
    EXPECT_EQ(storedLogo(), "");
}

TEST_F(AccountLogos, ARefusedRemovalPutsTheLogoBack) {
    signInAs(team.b);
    const Ref<Account> account = DataBase::getAccount(team.a.account);
    ASSERT_TRUE(account);
    // Gives the client's copy the name that the database holds, so that the removal has something
    // to take off and to put back.
    account->setAccountLogo("abcdefghijklmnopqrstuvwxyzabcdef.png");
    AccountLogoView::removeLogoOf(account);
    EXPECT_EQ(account->accountLogo(), "");
    settle();
    EXPECT_EQ(account->accountLogo(), "abcdefghijklmnopqrstuvwxyzabcdef.png");
    EXPECT_EQ(storedLogo(), "abcdefghijklmnopqrstuvwxyzabcdef.png");
}

} // namespace
} // namespace qb
