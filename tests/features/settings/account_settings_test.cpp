/*
 * Runs the account settings pages against a real service and checks the screen, the client's model
 * and the database against one another. Signing in fills DataBase, from which the fixture takes
 * Ann's account and builds its page; a test then clicks, or sets a control and dispatches its
 * event. What is checked before settle is the client's own immediate reaction, what is checked
 * after it includes the service's answer. Tests that open the whole SETTINGS page have the
 * fixture's page on the stage beside it and must tell the two apart. The quota page and its text
 * lines are covered at the end.
 */
#include "base/event_loop.h"
#include "connections/amf_service.h"
#include "connections/service_manager.h"
#include "features/settings/account_quotas_managment.h"
#include "features/settings/account_settings_managment.h"
#include "features/settings/accounts_managment.h"
#include "features/settings/picture_square.h"
#include "features/settings/profile_form.h"
#include "features/settings/user_picture_view.h"
#include "features/settings/users/account_users_managment.h"
#include "features/settings/video_settings_form.h"
#include "features/sync/model_pushes.h"
#include "features/sync/sync_hooks.h"
#include "features/transfers/uploader.h"
#include "model/data_base.h"
#include "model/places/account.h"
#include "model/places/company.h"
#include "model/places/project.h"
#include "model/settings/local_so.h"
#include "model/users/user.h"
#include "model/users/user_info.h"
#include "model/utils/array_utils.h"
#include "service/store/database.h"
#include "support/fake_system.h"
#include "support/sample_media.h"
#include "support/service_process.h"
#include "support/signed_in_here.h"
#include "support/ui_fixture.h"
#include "ui/assets/busy_ring_mc.h"
#include "ui/controls/checkbox.h"
#include "ui/controls/combos/combo_box_of.h"
#include "ui/controls/icon_button.h"
#include "ui/controls/pickers/color_picker.h"
#include "ui/controls/radio_button.h"
#include "ui/controls/sliders/slider.h"
#include "ui/controls/tabs/tabulator.h"
#include "ui/core/text_field.h"
#include "ui/kit/qb_horisontal_scroll_bar.h"
#include "ui/kit/qb_vertical_scroll_bar.h"
#include "ui/windows/window_manager.h"

#include <gmock/gmock.h>

namespace qb {
namespace {

/// Signed in to the real service as somebody, with the PROFILE page of Ann's account.
class AccountSettings : public test::UiFixture {
protected:
    // Who signs in varies, but the page is always that of Ann's account. The sign-in has to settle
    // first, since the account is looked up in what it loaded.
    void signInAs(const test::TestUser& user) {
        test::signInHere(service, user);
        settle();
        account = DataBase::getAccount(team.a.account);
        page = add<AccountSettingsManagment>(account);
        page->setSize(900, 600);
    }

    void TearDown() override {
        // A test below installs a hook that holds a reference to one of its local variables, so
        // the hook must go before anything can call it again.
        SyncHooks::installed() = {};
        if (page)
            page->close();
        ServiceManager::closeService(Services::AMF);
        DataBase::clear();
        UiFixture::TearDown();
    }

    static void settle() {
        test::finishRemoteCalls();
        frames(2);
    }

    std::int64_t stored(const char* column) {
        // The column is joined into the statement because a placeholder can stand for a value
        // only, not for a name.
        return service.db().id(concat("SELECT ", column, " FROM accounts WHERE id = ?"), team.a.account);
    }

    // A real dialog would stay open over the test, modal, with its own threads reading the disk.
    test::FakeFileDialogs dialogs;
    test::ServiceProcess service;
    // Declared after service because its initialiser calls it.
    test::Team team = service.addTeam();
    Ref<Account> account;
    Ref<AccountSettingsManagment> page;
};

// The busy ring and "Loading..." lie over the SETTINGS page while its users are fetched, and the pages come after.
TEST_F(AccountSettings, TheSettingsTabShowsItsLoadingMessageUntilTheUsersArrive) {
    signInAs(team.a);
    const auto settings = add<AccountsManagment>();
    settings->setSize(900, 600);
    // Counts only the rings inside this SETTINGS page, as the fixture's own page is on the stage
    // too and could add others.
    const auto ringsOnPage = [&settings] {
        return std::ranges::count_if(findAll<BusyRingMc>(), [&](const auto& ring) { return settings->contains(ring); });
    };
    // From here to settle no answer has been handled, so the loading state can be observed.
    settings->activate();
    EXPECT_TRUE(settings->loading());
    EXPECT_TRUE(find("Loading..."));
    EXPECT_EQ(ringsOnPage(), 1);
    settle();
    EXPECT_FALSE(settings->loading());
    EXPECT_FALSE(find("Loading..."));
    EXPECT_EQ(ringsOnPage(), 0);
    EXPECT_TRUE(find("First name"));
    settings->close();
}

// The e-mail, connection and version line stands at the right, and on a narrow page keeps clear of the sub-tab
// headers, cut at the page's edge.
TEST_F(AccountSettings, TheInformationLineNeverCoversTheSubTabs) {
    signInAs(team.a);
    const auto settings = add<AccountsManagment>();
    // Moved off the left edge, so that local and global positions differ; the edges below are
    // therefore all compared in global coordinates.
    settings->setX(300);
    settings->activate();
    settle();
    const auto pages = findAll<AccountSettingsManagment>();
    // The fixture's page is of the same type, so the one that lies inside settings is picked out.
    const auto shown = std::ranges::find_if(pages, [&](const auto& each) { return settings->contains(each); });
    ASSERT_NE(shown, pages.end());
    const Ref<Tabulator>& tabs = settings->subTabs();
    // The last size is set while another sub-tab is shown.
    for (const auto& [width, aside] : {std::pair{1100.0, false}, {900.0, false}, {500.0, false}, {1000.0, true}}) {
        // For the width of 1000 the page is resized while it is hidden, and the layout must be
        // right once it is shown again.
        tabs->setSelectedIndex(aside ? 1 : 0);
        settings->setSize(width, 600);
        tabs->setSelectedIndex(0);
        frames(1);
        const double headersEnd = tabs->localToGlobal({tabs->shownHeadersEnd(), 0}).x;
        const double pageRight = (*shown)->localToGlobal({(*shown)->width(), 0}).x;
        const Ref<Sprite>& line = (*shown)->informationLine();
        const Rect whole = line->getBounds(nullptr);
        // The line may be longer than what is seen of it: its visible end is the end of the text
        // or of the clip rectangle, whichever comes first.
        const double shownRight = std::min(whole.right(), line->localToGlobal({line->clipRect()->right(), 0}).x);
        EXPECT_GT(whole.x, headersEnd) << width;
        EXPECT_LE(shownRight, pageRight) << width;
        // Applies to 1100 and 1000, where the line must be uncut and end 20 short of the page's
        // right edge. At 900 and 500 it may be cut.
        if (width >= 1000) {
            EXPECT_DOUBLE_EQ(shownRight, whole.right()) << width << ": a wide page shows the whole line";
            EXPECT_NEAR(whole.right(), pageRight - 20, 1) << width;
        }
    }
    settings->close();
}

TEST_F(AccountSettings, AChoiceReachesTheAccountEvenWhenThePageHasClosedMeanwhile) {
    signInAs(team.a);
    EXPECT_EQ(page->clockBox()->selectedItem(), 0);
    page->clockBox()->setSelectedItem(1);
    // Setting the item and dispatching CHANGE together stand in for a user's pick.
    page->clockBox()->dispatchEvent(Event::CHANGE);
    // Closed before the answer is handled, so the change must reach the account without help from
    // the page.
    page->close();
    settle();
    EXPECT_EQ(account->timeFormat, TimeFormatType::HOURS_24);
    EXPECT_EQ(stored("date_format"), 1);

    page = add<AccountSettingsManagment>(account);
    page->setSize(900, 600);
    click(page->encryptionBox());
    // The account changes at once, ahead of the answer; the same check after settle shows that the
    // answer does not turn it back.
    EXPECT_FALSE(account->isHttps);
    settle();
    EXPECT_FALSE(account->isHttps);
    EXPECT_EQ(stored("is_https"), 0);
}

TEST_F(AccountSettings, ARefusedChangeLeavesTheAccountAsItWas) {
    signInAs(team.b);
    ASSERT_TRUE(account);
    click(page->encryptionBox());
    // The box follows the click at first and is ticked again only when the refusal arrives.
    EXPECT_FALSE(page->encryptionBox()->selected());
    settle();
    EXPECT_TRUE(account->isHttps);
    EXPECT_TRUE(page->encryptionBox()->selected());

    page->clockBox()->setSelectedItem(1);
    page->clockBox()->dispatchEvent(Event::CHANGE);
    settle();
    EXPECT_EQ(account->timeFormat, TimeFormatType::HOURS_12);
    EXPECT_EQ(stored("date_format"), 0);
}

TEST_F(AccountSettings, AnUnknownEmailCodeShowsRightAwayAndSendsNothing) {
    const auto storedCode = [&] {
        return service.db().row("SELECT email_notifications_type AS v FROM users WHERE id = ?", team.c.id)->text("v");
    };
    // Neither code has an entry of its own in the picker, which falls back to "1". The code is
    // written before the sign-in, because that is when the client reads it.
    for (const char* code : {"", "3"}) {
        service.db().run("UPDATE users SET email_notifications_type = ? WHERE id = ?", code, team.c.id);
        signInAs(team.c);
        EXPECT_EQ(page->personalSettings()->emailPicker()->selectedItem(), "1") << code;
        // Gives a call that should not have been sent the time to reach the database, where it
        // would replace the odd code.
        settle();
        EXPECT_EQ(storedCode(), code);
        page->close();
        // Cleared because the next sign-in builds another page, and TearDown closes whichever page
        // is left here.
        page = nullptr;
    }
    service.db().run("UPDATE users SET email_notifications_type = '2' WHERE id = ?", team.c.id);
    signInAs(team.c);
    EXPECT_EQ(page->personalSettings()->emailPicker()->selectedItem(), "2");
}

TEST_F(AccountSettings, PersonalChoicesGoToTheServiceOrStayOnTheDevice) {
    signInAs(team.c);
    const Ref<VideoSettingsForm>& form = page->personalSettings();
    const auto userColumn = [&](const char* column) {
        return service.db().row(concat("SELECT ", column, " AS v FROM users WHERE id = ?"), team.c.id)->text("v");
    };
    const auto& [frameNumber, timeCode] = form->frameTypeButtons();
    EXPECT_TRUE(timeCode->selected());
    // Left blank behind the client's back, so that a call would show.
    service.db().run("UPDATE users SET display_media_type = '' WHERE id = ?", team.c.id);
    click(timeCode);
    settle();
    EXPECT_EQ(userColumn("display_media_type"), "") << "the chosen one sends nothing";

    click(frameNumber);
    EXPECT_FALSE(timeCode->selected());
    settle();
    EXPECT_EQ(userColumn("display_media_type"), "1");
    EXPECT_EQ(UserInfo::user()->displayMediaType(), DisplayMediaType::FRAME_NUMBER);

    // "No email" has to stay last, since the check after the loop expects the user to be left with
    // notifications disabled.
    for (const auto& [label, code] : {std::pair{"Hourly digest", "4"}, {"No email", "0"}}) {
        form->emailPicker()->setSelectedIndex(form->emailPicker()->indexOfItem(code));
        form->emailPicker()->dispatchEvent(Event::CHANGE);
        settle();
        EXPECT_EQ(userColumn("email_notifications_type"), code) << label;
    }
    EXPECT_EQ(UserInfo::user()->emailNotificationsType(), EmailNotificationsType::EMAIL_NOTYFICATIONS_DISABLED);

    form->qualityPicker()->setSelectedItem("480");
    form->qualityPicker()->dispatchEvent(Event::CHANGE);
    // The quality is kept in LocalSO on the device, so there is no remote call to wait for.
    ASSERT_TRUE(LocalSO::video());
    EXPECT_EQ(LocalSO::video()->quality, "480");

    const Ref<Slider>& keyframes = form->keyframesSlider();
    EXPECT_EQ(keyframes->value(), 5);
    keyframes->setValue(1);
    // CHANGE is enough to renew the caption, here from 5 to the singular "1 frame"; the stored
    // value is looked at only after COMPLETE.
    keyframes->dispatchEvent(Event::CHANGE);
    EXPECT_EQ(form->keyframesCaption()->text(), "Keyframes every 1 frame");
    keyframes->dispatchEvent(Event::COMPLETE);
    settle();
    EXPECT_EQ(userColumn("keyframes"), "1");
    EXPECT_EQ(DataBase::settings().keyframes, 1);
}

TEST_F(AccountSettings, APageSmallerThanTheContentScrolls) {
    signInAs(team.a);
    page->setSize(1300, 800);
    frames(1);
    EXPECT_FALSE(page->horizontalScrollBar()->visible());
    EXPECT_FALSE(page->verticalScrollBar()->visible());
    page->setSize(700, 400);
    frames(1);
    EXPECT_TRUE(page->horizontalScrollBar()->visible());
    EXPECT_TRUE(page->verticalScrollBar()->visible());
    EXPECT_EQ(page->horizontalScrollBar()->y(), 400 - AccountSettingsManagment::SCROLL_BAR_THICKNESS);

    // Scrolled to its end, the page leaves room under its last control.
    wheel(Spot{350, 200}, -100);
    frames(1);
    const Rect last = page->personalSettings()->keyframesBox()->getBounds(page.get());
    // At least 10 must remain free between the last control and the horizontal bar, which covers
    // the bottom of the page.
    EXPECT_LE(last.y + last.height, 400 - AccountSettingsManagment::SCROLL_BAR_THICKNESS - 10);
}

TEST_F(AccountSettings, TheEncryptionTextStandsBesideTheMiddleOfItsBox) {
    signInAs(team.a);
    frames(1);
    const auto boxes = findAll<Checkbox>();
    // With a single checkbox on the stage, the first one found must be the encryption box. A
    // second checkbox on the page would call for another way to find it.
    ASSERT_EQ(boxes.size(), 1U);
    const Rect box = boxes.front()->getBounds(nullptr);
    const auto text = find("256bit");
    ASSERT_TRUE(text);
    const Rect words = text->getBounds(nullptr);
    EXPECT_GT(words.x, box.right());
    // Compares the middles, as the heights may differ: for a box at 100 with height 20, a text of
    // height 16 may start between 101 and 103.
    EXPECT_NEAR(words.y + words.height / 2, box.y + box.height / 2, 1);
}

// The upload goes to the service as the session of its cookie, whose secret the address no longer carries.
TEST_F(AccountSettings, AChosenPictureIsUploadedAndBecomesTheUsersOwn) {
    signInAs(team.c);
    const Ref<UserPictureView> picture = page->profileForm()->pictureView();
    const test::TemporaryFolder folder;
    click(picture->square()->tapArea());
    dialogs.choose({LocalFile(test::makeImage(folder / "me.png"))});
    // This user starts without a picture, so any name at all means that the upload was answered.
    ASSERT_TRUE(EventLoop::runUntil([&] { return !UserInfo::user()->userpic().empty(); }));
    // The name shows in the client before the service has stored it, so the database is read only
    // after the remaining calls.
    settle();
    EXPECT_EQ(service.db().row("SELECT userpic FROM users WHERE id = ?", team.c.id)->text("userpic"),
              UserInfo::user()->userpic());
}

TEST_F(AccountSettings, ARefusedPictureIsPutBackAndAPickedColourIsStored) {
    signInAs(team.c);
    const Ref<UserPictureView> picture = page->profileForm()->pictureView();
    EXPECT_FALSE(picture->removeButton()->visible());
    click(picture->square()->tapArea());
    ASSERT_TRUE(picture->uploader());
    ASSERT_TRUE(dialogs.isOpen());
    // Only the uploader was wanted from the click; the test dispatches its answers itself.
    dialogs.dismiss();

    picture->uploader()->dispatchEvent(UploaderEvent::DATA, std::string("Error: This is no picture."));
    EXPECT_TRUE(find("Error: This is no picture."));
    WindowManager::removeAllWindows();

    // His own contact row shows his entry among the listed users, another record.
    const Ref<User> listed = DataBase::listedUser(team.c.id);
    ASSERT_TRUE(listed);
    // Nothing was uploaded under this name. The client shows it at once on both records, then
    // takes it off both when the service turns it down.
    picture->uploader()->dispatchEvent(UploaderEvent::DATA, std::string("abcdefghijklmnopqrstuvwxyzabcdef.png"));
    for (const Ref<User>& own : {UserInfo::user(), listed})
        EXPECT_EQ(own->userpic(), "abcdefghijklmnopqrstuvwxyzabcdef.png");
    settle();
    for (const Ref<User>& own : {UserInfo::user(), listed})
        EXPECT_EQ(own->userpic(), "");
    EXPECT_FALSE(picture->removeButton()->visible());
    EXPECT_TRUE(find("This picture has not been uploaded."));
    WindowManager::removeAllWindows();

    const Color before = UserInfo::user()->color();
    const Ref<ColorPicker>& swatch = page->profileForm()->colorPicker();
    // The top byte is dropped by the mask and in the database: 0xFF123456 & 0xFFFFFF gives
    // 0x123456.
    swatch->setColor(0xFF123456);
    swatch->dispatchEvent(Event::CHANGE);
    EXPECT_EQ(UserInfo::user()->color() & 0xFFFFFF, 0x123456u);
    settle();
    EXPECT_EQ(service.db().id("SELECT color FROM users WHERE id = ?", team.c.id), 0x123456u);
    // Makes sure that the colour was a different one before, as otherwise the checks above would
    // prove nothing.
    EXPECT_NE(before & 0xFFFFFF, 0x123456u);
}

// Another member puts someone into a workspace and a project while the owner's USERS page is open: Fay, a user of
// the account whom the store holds from the start, and Eve, whom it fetches. Neither record carries an access list,
// so the page must not apply it to the account, which would take the user out of every workspace again.
TEST_F(AccountSettings, AUserPushedIntoAPlaceWhileTheUsersPageIsOpenStaysThere) {
    // Fay gets her grant before the sign-in and is therefore listed from the start. Eve gets hers
    // after the page has loaded, so the client has to fetch her; the two assertions on listedUser
    // hold the test to this difference.
    const test::TestUser fay = service.addUser("Fay");
    const test::TestUser eve = service.addUser("Eve");
    service.grant(fay, team.a.account, "user");
    signInAs(team.a);
    const auto settings = add<AccountsManagment>();
    settings->setSize(900, 600);
    SyncHooks::installed().refreshAccountSettings = [&settings] { settings->reload(); };
    settings->activate();
    settle();
    settings->subTabs()->setSelectedIndex(1);
    frames(1);
    ASSERT_TRUE(settings->subTabs()->getContentByIndex(1).as<AccountUsersManagment>());
    ASSERT_TRUE(DataBase::listedUser(fay.id));
    ASSERT_FALSE(DataBase::listedUser(eve.id));
    // Names the places whose user list in the client holds the user, the workspace before the
    // project.
    const auto placesOf = [this](const test::TestUser& user) {
        std::vector<std::string> places;
        for (const Ref<Place>& place :
             {Ref<Place>(DataBase::getCompany(team.company)), Ref<Place>(DataBase::getProject(team.project))})
            if (ArrayUtils::hasItemWith(place->users, &User::id, user.id))
                places.push_back(place->name());
        return places;
    };
    service.grant(eve, team.a.account, "user");
    for (const test::TestUser& user : {fay, eve}) {
        // The grants go straight into the service and the push is applied by hand, as if another
        // member had acted. The service must know the grants first, because the client may ask it
        // for the user's record.
        service.grant(user, team.company, "user");
        service.grant(user, team.project, "user");
        ModelPushes::apply("user", Value::record({{"action", "add"},
                                                  {"userId", user.id},
                                                  {"companyId", std::to_string(team.company)},
                                                  {"projectId", std::to_string(team.project)}}));
        // Lets the fetch and anything the open page sends in response run to the end, so that a
        // wrongly removed user would be missing below.
        settle();
        EXPECT_THAT(placesOf(user), testing::ElementsAre("Studio", "Launch")) << user.name;
    }
    settings->close();
}

TEST_F(AccountSettings, TheQuotaPageIsEmptyWhileHiddenAndFetchedAfreshWhenShown) {
    signInAs(team.a);
    const auto quota = add<AccountQuotasManagment>(account->id);
    const auto shown = [&] {
        std::vector<std::string> texts;
        for (const Ref<TextField>& line : quota->lines())
            texts.push_back(line->text());
        return texts;
    };
    // The lines stand a fixed step apart under the margin, empty or filled.
    const auto tops = [&] {
        std::vector<double> at;
        for (const Ref<TextField>& line : quota->lines())
            at.push_back(line->getBounds(quota.get()).y);
        return at;
    };
    // The first line stands at 20 and the others follow 26 apart: 46, 72, 98.
    const std::vector<double> steps{20, 46, 72, 98};
    quota->activate();
    // Left before the answer is handled, which must then be dropped instead of filling a hidden
    // page.
    quota->deactivate();
    settle();
    EXPECT_THAT(shown(), testing::Each(std::string())) << "the answer came after the page was left";
    // Each also matches an empty list, so it is this comparison with four positions that proves
    // the lines are there.
    EXPECT_EQ(tops(), steps);

    quota->activate();
    settle();
    EXPECT_THAT(shown()[1], testing::StartsWith("Plan: "));
    EXPECT_EQ(tops(), steps);
    quota->deactivate();
    // Checked without settle, since leaving the page empties the lines at once.
    EXPECT_THAT(shown(), testing::Each(std::string()));
    quota->close();
}

TEST(AccountQuotas, FiguresReadAsTheyCome) {
    const auto texts = [](const Value& info) {
        std::vector<std::string> lines;
        for (const RichText& line : AccountQuotasManagment::linesOf(info))
            lines.push_back(line.markup());
        return lines;
    };
    // Markup in a plan's name is escaped, a user limit of 0 reads as unlimited, and storage is
    // written with three decimals, so 1.5 becomes 1.500Gb.
    EXPECT_THAT(texts(Value::record({{"balance", 5},
                                     {"plan", Value::record({{"name", "Team <b>"}})},
                                     {"used_users", 3},
                                     {"limit_users", 0},
                                     {"used_storage", 1.5},
                                     {"limit_storage", 10}})),
                testing::ElementsAre("<b>Balance: </b>\t$5", "<b>Plan: </b>\tTeam &lt;b&gt;",
                                     "<b>Users: </b>\t3  /  unlimited", "<b>Storage: </b>\t1.500Gb  /  10.000Gb"));
    // Balance and plan are absent here, yet the users line is still at index 2: a missing figure
    // does not move the lines after it.
    EXPECT_THAT(texts(Value::record({{"used_users", 2}, {"limit_users", 9}, {"used_storage", 0}}))[2],
                testing::Eq("<b>Users: </b>\t2  /  9"));
}

} // namespace
} // namespace qb
