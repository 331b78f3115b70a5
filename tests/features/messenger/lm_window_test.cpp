/*
 * Checks the messenger window that borrows a contact list, a message board and a chat form, and
 * grows when a conference is set on it. The fixture builds the parts, the window content and its
 * Window in that order, and puts a plain container in place of the real video grid. Tests set a
 * conference, let time pass with advance() so that the growth can finish, and then read sizes,
 * switches and member tiles. Closing the content gives the parts back, which the last tests rely
 * on.
 */
#include "features/messenger/window/lm_window.h"

#include "base/lists.h"
#include "base/text.h"
#include "features/conference/abstract_conference.h"
#include "features/conference/conference_mode.h"
#include "features/messenger/chat/lm_chat_form.h"
#include "features/messenger/chat/messages_board_list.h"
#include "features/messenger/contacts/contact_list.h"
#include "features/messenger/widgets/avatar.h"
#include "features/messenger/widgets/avatars_panel.h"
#include "model/events/conference_event.h"
#include "model/messenger/message.h"
#include "model/users/user.h"
#include "model/users/user_info.h"
#include "platform/input/keyboard.h"
#include "support/ui_fixture.h"
#include "ui/assets/icon_assets.h"
#include "ui/controls/label_switch_button.h"
#include "ui/controls/toggle_icon_button.h"
#include "ui/windows/window.h"
#include "ui/windows/window_manager.h"

#include <QScopeGuard>

namespace qb::test {
namespace {

Ref<User> person(Id id, const std::string& name) {
    return make<User>(Value::record({{"id", id}, {"name", name}, {"online", true}, {"color", 0x40A0E0}}));
}

/// A conference whose active members the test chooses.
class HeldConference : public AbstractConference {
public:
    // Mode ALL turns both switches on from the start; a test that wants another mode sets it
    // before setConf().
    HeldConference(Users members, Users active) : AbstractConference(std::move(members), 9) {
        _activeMembers = std::move(active);
        setMode(ConferenceMode::ALL);
    }
};

class LMWindowTest : public UiFixture {
protected:
    // The signed-in user is set before the list and the content are made. Board and form already
    // exist here, since their initializers run before this body. The content needs its window, and
    // the window needs the content, so setWindow() comes after createWindow().
    LMWindowTest() {
        UserInfo::setUser(me);
        users = {me, bob, cat};
        list = make<ContactList>(users, friends);
        content = make<LMWindow>(list, board, form,
                                 make<ToggleIconButton>(IconAssets::ACTION_VIDEOCHAT_RED_ICON_EMBED,
                                                        IconAssets::ACTION_VIDEOCHAT_GREEN_ICON_EMBED));
        window = WindowManager::createWindow(content, {.showBorder = true, .showCloseButton = false});
        content->setWindow(window);
        // The maker notes whether the own picture is to lie over the grid, and returns a grid of
        // the asked width and a fixed height of 225, on which the expected sizes below are built.
        LMWindow::setVideoGridMaker([this](const Ref<AbstractConference>&, bool over, double width) {
            ownPictureOver = over;
            const auto grid = make<Container>();
            grid->setSize(width, 225);
            return grid;
        });
        frames();
    }
    // The maker is static and captures this fixture, so it is taken away first. The content closes
    // before the list because it has the list on loan.
    ~LMWindowTest() override {
        LMWindow::setVideoGridMaker({});
        content->close();
        list->close();
    }

    // One flag for each tile, in the order of the tiles.
    std::vector<bool> tilesActive() const {
        return mapped(content->tiles()->avatars(), [](const Ref<Avatar>& tile) { return tile->active(); });
    }

    Ref<User> me = person(1, "Ann"), bob = person(2, "Bob"), cat = person(3, "Cat");
    Users users, friends;
    Ref<ContactList> list;
    Ref<MessagesBoardList> board = make<MessagesBoardList>();
    Ref<LMChatForm> form = make<LMChatForm>();
    Ref<LMWindow> content;
    Ref<Window> window;
    bool ownPictureOver = false;
};

TEST_F(LMWindowTest, WithoutAConferenceTheSwitchesAreOffAndDisabledAndNoGridShows) {
    EXPECT_EQ(content->width(), LMWindow::WIDTH);
    EXPECT_FALSE(content->videoGrid());
    for (const auto& toggle : {content->cameraSwitch(), content->audioSwitch()}) {
        EXPECT_FALSE(toggle->on());
        EXPECT_FALSE(toggle->enabled());
    }
    int closes = 0;
    // The close icon and the Escape key both end in this one handler, each calling it once.
    content->closeHandler = [&] { ++closes; };
    click(content->closeIcon());
    EXPECT_EQ(closes, 1);
    key(Keyboard::ESCAPE);
    EXPECT_EQ(closes, 2);
}

TEST_F(LMWindowTest, AConferenceGrowsTheWindowToItsGridAndItsMembersComeAndGo) {
    // One other member gives a grid 300 wide with the own picture over it; two give 400 and no
    // picture over it.
    struct Case {
        Users members;
        double gridWidth;
        bool over;
    };
    for (const Case& c : {Case{{bob}, 300, true}, Case{{bob, cat}, 400, false}}) {
        SCOPED_TRACE(c.members.size());
        // The first round leaves the window grown, so each round starts again from the plain size.
        content->setSize(LMWindow::WIDTH, LMWindow::HEIGHT);
        const auto conference = make<HeldConference>(c.members, Users{bob});
        content->setConf(conference);
        ASSERT_TRUE(content->videoGrid());
        EXPECT_EQ(content->videoGrid()->width(), c.gridWidth);
        EXPECT_EQ(ownPictureOver, c.over);
        EXPECT_TRUE(content->cameraSwitch()->on() && content->audioSwitch()->on());
        // The switches carry their labels above them, 57 high where a bare switch is 29.
        const double grown = 225 + 340 - 29 + 57;
        // The growth takes time: after 200 the height is still short of 593, and after 500 it is
        // reached. The width must not dip below its start on the way.
        advance(200);
        EXPECT_GT(content->width(), LMWindow::WIDTH - 1);
        EXPECT_LT(content->height(), grown);
        advance(300);
        // The grid stands beside a column of 230, so the content is 530 or 630 wide.
        EXPECT_EQ(content->width(), c.gridWidth + 230);
        EXPECT_EQ(content->height(), grown);
        // The border adds 4 to the width in all.
        EXPECT_EQ(window->width(), content->width() + 4);
        // The grid ends on the line above the switches, and covers none of them.
        const Ref<Container> grid = content->videoGrid();
        const Ref<LabelSwitchButton>& camera = content->cameraSwitch();
        // The camera switch lies deeper in the tree, so its corner is brought into the content's
        // coordinates before it is compared with the grid's lower edge.
        EXPECT_EQ(grid->y() + grid->height() + 4, content->globalToLocal(camera->localToGlobal({0, 0})).y);

        EXPECT_EQ(tilesActive().front(), true);
        // A member who leaves keeps his tile, which only turns inactive, and joining again turns
        // it active.
        conference->dispatchEvent(ConferenceEvent::USER_LEAVE, bob);
        EXPECT_EQ(tilesActive().front(), false);
        conference->dispatchEvent(ConferenceEvent::USER_JOIN, bob);
        EXPECT_EQ(tilesActive().front(), true);
        // With one member the last tile is Bob's own, hence active; with two it is Cat's, and she
        // never joined.
        EXPECT_EQ(tilesActive().back(), c.members.size() == 1);
    }
}

TEST_F(LMWindowTest, TheSwitchesSetTheModeAndAStoppedConferenceLeavesTheSize) {
    const auto conference = make<HeldConference>(Users{bob}, Users{bob});
    // In this mode only sound goes out, so the camera switch must start off and the audio switch
    // on.
    conference->setMode(ConferenceMode::IN_ALL_OUT_AUDIO);
    content->setConf(conference);
    EXPECT_FALSE(content->cameraSwitch()->on());
    EXPECT_TRUE(content->audioSwitch()->on());
    advance(500);
    const double grown = content->height();

    // The switch is set first and CHANGE sent after it, so that the window reads the new state
    // when it works out the mode.
    content->cameraSwitch()->setOn(true);
    content->cameraSwitch()->dispatchEvent(Event::CHANGE);
    EXPECT_EQ(conference->mode(), ConferenceMode::ALL);
    // With the camera on and the sound off, the mode sends out the picture alone.
    content->audioSwitch()->setOn(false);
    content->audioSwitch()->dispatchEvent(Event::CHANGE);
    EXPECT_EQ(conference->mode(), ConferenceMode::IN_ALL_OUT_VIDEO);

    // Ending the conference removes grid and tiles and disables the switch, but the window keeps
    // the height it had grown to.
    content->setConf(nullptr);
    EXPECT_FALSE(content->videoGrid());
    EXPECT_TRUE(content->tiles()->avatars().empty());
    EXPECT_FALSE(content->cameraSwitch()->enabled() || content->cameraSwitch()->on());
    EXPECT_EQ(content->height(), grown);
    // The window must no longer listen to the conference it let go, or this event would bring a
    // tile back.
    conference->dispatchEvent(ConferenceEvent::USER_JOIN, bob);
    EXPECT_TRUE(content->tiles()->avatars().empty());
}

/// Tiles of 4:3 above a strip of 120 for the own picture, as the real grid lays them out for one member.
class ShapedGrid : public Container {
protected:
    // The height follows from the width: 300 wide gives 225 + 120 = 345. Narrowing the grid is
    // therefore the way to make it lower.
    void draw() override { _height = _width * 3 / 4 + 120; }
};

// A stage of the least size has no room for the grid at its full width: it narrows until the window, and the close
// icon above it, are whole on the stage. A stage with room keeps the full width.
TEST_F(LMWindowTest, TheGrownWindowIsWholeOnAStageOfTheLeastHeight) {
    const Size before = stage().stageRect().size();
    // The stage is shared with other tests, and the guard puts its size back even when a failed
    // ASSERT leaves the test early.
    const auto restore = qScopeGuard([&] { stage().setStageSize(before.width, before.height); });
    // Takes the place of the fixture's maker. Only the width is set, as the height comes from
    // draw().
    LMWindow::setVideoGridMaker([](const Ref<AbstractConference>&, bool, double width) {
        const auto grid = make<ShapedGrid>();
        grid->setWidth(width);
        return Ref<Container>(grid);
    });
    for (const double stageHeight : {650.0, 900.0}) {
        SCOPED_TRACE(stageHeight);
        stage().setStageSize(1156, stageHeight);
        content->setSize(LMWindow::WIDTH, LMWindow::HEIGHT);
        content->setConf(make<HeldConference>(Users{bob}, Users{bob}));
        advance(500);
        // Both bounds are taken in stage coordinates, so 0 is the upper edge of the stage and
        // stageHeight the lower one.
        const Rect shown = window->getBounds(&stage());
        const Rect icon = content->closeIcon()->getBounds(&stage());
        EXPECT_GE(icon.y, 0);
        EXPECT_LE(shown.y + shown.height, stageHeight);
        EXPECT_EQ(content->width(), LMWindow::WIDTH) << "the column keeps its width";
        // Only the stage of 900 has room for the full 300; on the one of 650 the grid's width is
        // left open here.
        if (stageHeight > 800) {
            EXPECT_EQ(content->videoGrid()->width(), 300);
        }
        content->setConf(nullptr);
    }

    // The stage grows under a narrowed grid, as when the window goes to a larger screen, and shrinks again.
    stage().setStageSize(1156, 650);
    content->setConf(make<HeldConference>(Users{bob}, Users{bob}));
    advance(500);
    const double narrowed = content->videoGrid()->width();
    // If the grid were not narrowed here, the growing and shrinking below would prove nothing.
    ASSERT_LT(narrowed, 300);
    stage().setStageSize(1156, 900);
    advance(500);
    EXPECT_EQ(content->videoGrid()->width(), 300);
    stage().setStageSize(1156, 650);
    advance(500);
    // The width must depend on the stage's height alone, so going to 900 and back gives exactly
    // the same value.
    EXPECT_EQ(content->videoGrid()->width(), narrowed);
    EXPECT_LE(window->getBounds(&stage()).bottom(), 650);
    EXPECT_GE(content->closeIcon()->getBounds(&stage()).y, 0);

    // A grid made for one member, with the own picture over it, keeps that width when another is asked in.
    content->conf()->expectUser(cat);
    // The resize makes the window work out its layout again, now with two members expected. The
    // grid must stay at 300 and not take the 400 that a grid made for two would get.
    stage().setStageSize(1156, 900);
    advance(500);
    EXPECT_EQ(content->videoGrid()->width(), 300);
}

// The board has no scroller of its own here: it keeps to its band above the chat form, and what comes in shows.
TEST_F(LMWindowTest, TheBoardKeepsToItsBandAndShowsWhatComesIn) {
    // The board's lower edge in the content's coordinates, where it can be compared with
    // form->y().
    const auto boardBottom = [&] { return content->globalToLocal(board->localToGlobal({0, board->height()})).y; };
    for (int line = 1; line <= 8; ++line) {
        board->addItem(make<Message>(bob, concat("Line ", line), Date(0)));
        EXPECT_LE(boardBottom(), form->y()) << line;
    }
    // Eight lines are enough to fill the band, so the newest line must end within 10 of the form.
    EXPECT_GT(boardBottom(), form->y() - 10);
    // The form moves down with the larger height, and the lower edge of the board has to follow
    // it.
    content->setSize(LMWindow::WIDTH, LMWindow::HEIGHT + 100);
    EXPECT_LE(boardBottom(), form->y());
    EXPECT_GT(boardBottom(), form->y() - 10);

    content->close();
    // Closing must undo the width and the shift the window gave the board.
    EXPECT_EQ(board->width(), MessagesBoardList::WIDTH);
    EXPECT_EQ(board->y(), 0);
}

// The messenger places the lent parts by hand once they are back; no size or stretch of the window's stays on them.
TEST_F(LMWindowTest, ThePartsGoBackWithoutTheWindowsLayout) {
    // These sizes must be set while the parts are on loan, or finding them empty after close()
    // would show nothing.
    ASSERT_TRUE(list->fixedWidth() && list->fixedHeight() && form->fixedHeight());
    content->close();
    EXPECT_EQ(list->fixedWidth(), std::nullopt);
    EXPECT_EQ(list->fixedHeight(), std::nullopt);
    EXPECT_EQ(form->fixedWidth(), std::nullopt);
    EXPECT_EQ(form->fixedHeight(), std::nullopt);
    // List and form are of different classes, and the loop's list needs one type, so both are cast
    // to their common base.
    for (const ILayoutElement* part :
         {static_cast<const ILayoutElement*>(&*list), static_cast<const ILayoutElement*>(&*form)}) {
        EXPECT_EQ(part->hAlign(), LayoutTypes::AUTO);
        EXPECT_EQ(part->vAlign(), LayoutTypes::AUTO);
    }
}

} // namespace
} // namespace qb::test
