/*
 * Checks the bar of the shared screen, the label with its owner's name and the controller of the
 * messages. Role, platform and full screen decide which controls are on the bar, and its width
 * decides how much of the name is shown. Setting a message state replaces the text and announces
 * the change as a RESIZE event. Whatever depends on time, such as tips and the buffering dots, is
 * brought about by advancing the fixture's clock.
 */
#include "features/desktop/desktop_message_controller.h"
#include "features/desktop/desktop_up_panel.h"
#include "features/desktop/nick_lable.h"
#include "platform/system/platform.h"
#include "support/ui_fixture.h"
#include "ui/controls/toggle_icon_button.h"
#include "ui/controls/tool_tip.h"
#include "ui/core/text_field.h"
#include "ui/kit/toggle_menu.h"
#include "ui/kit/toggle_menu_item.h"
#include "ui/windows/tool_tip_manager.h"

namespace qb {
namespace {

class DesktopPanels : public test::UiFixture {
protected:
    // A control that is not offered is taken out of the display list, not just hidden, so having a
    // parent is the test.
    bool onBar(const Ref<DisplayObject>& control) { return control->parent() != nullptr; }
};

TEST_F(DesktopPanels, AViewerGetsOnlyTheNameAndFullScreenAndATabletNoDownload) {
    const auto bar = add<DesktopUpPanel>();
    bar->setSize(1000, 60);
    EXPECT_TRUE(onBar(bar->drawMenu));
    EXPECT_TRUE(onBar(bar->btnDownload));
    EXPECT_FALSE(bar->btnFullSreen->enabled());

    bar->setRole(DesktopUpPanel::VIEWER);
    for (const Ref<DisplayObject>& tool :
         {Ref<DisplayObject>(bar->drawMenu), Ref<DisplayObject>(bar->btnArrow), Ref<DisplayObject>(bar->btnText),
          Ref<DisplayObject>(bar->btnClear), Ref<DisplayObject>(bar->btnDownload)})
        EXPECT_FALSE(onBar(tool));
    EXPECT_TRUE(onBar(bar->nickLable));
    EXPECT_TRUE(onBar(bar->btnFullSreen));
    // The two screen buttons take turns: entering full screen puts one on the bar and takes the
    // other off.
    bar->setFullscreen(true);
    EXPECT_FALSE(onBar(bar->btnFullSreen));
    EXPECT_TRUE(onBar(bar->btnNormalScreen));

    const Platform::Scope tablet("IOS");
    // The role is set again after the platform has changed, so the tools are chosen anew: undo
    // comes back with the owner, the download does not.
    bar->setRole("owner");
    EXPECT_TRUE(onBar(bar->btnUndo));
    EXPECT_FALSE(onBar(bar->btnDownload));
}

TEST_F(DesktopPanels, TheDrawingToolsTipsLeaveTheOpenMenuInSight) {
    const auto bar = add<DesktopUpPanel>();
    bar->setSize(1000, 60);
    bar->buttonsEnabled(true);
    for (const int item : {0, 1}) {
        SCOPED_TRACE(item);
        moveMouse(bar->drawMenu->items().at(item));
        // Goes a little past the delay, so the tip is out when it is looked for.
        advance(ToolTipManager::showDelay + 100);
        const auto tips = findAll<ToolTip>();
        ASSERT_EQ(tips.size(), 1u);
        // Both bounds are taken against nullptr, so tip and menu are measured in the same
        // coordinates.
        const Rect tip = tips.front()->getBounds(nullptr);
        EXPECT_FALSE(tip.intersects(bar->drawMenu->getBounds(nullptr)));
        EXPECT_TRUE(stage().stageRect().contains(tip));
        // Leaves the menu and gives the tip time to go; otherwise the next round could find two.
        moveMouse({500, 300});
        advance(1000);
    }
}

TEST_F(DesktopPanels, TheOwnerLabelEscapesTheName) {
    const auto label = add<NickLable>();
    label->setNick("<b>Ann</b>", 0xFF0000);
    // Had the tags been read as markup, the field's text would be "Ann desktop".
    EXPECT_EQ(label->field()->text(), "<b>Ann</b> desktop");
}

TEST_F(DesktopPanels, ALongOwnerNameGivesWayToTheToolsAndEndsInDots) {
    const auto bar = add<DesktopUpPanel>();
    bar->setSize(800, 60);
    // Measures in the bar's own coordinates and is called after the layout, since every change of
    // name or size moves the controls.
    const auto rightmost = [&] {
        double right = 0;
        for (const Ref<DisplayObject>& tool : {Ref<DisplayObject>(bar->nickLable), Ref<DisplayObject>(bar->btnClear),
                                               Ref<DisplayObject>(bar->btnFullSreen)})
            right = std::max(right, tool->getBounds(&*bar).right());
        return right;
    };
    bar->nickLable->setNick("Ada", 0xF0A050);
    bar->updateButtons();
    EXPECT_EQ(bar->nickLable->field()->text(), "Ada desktop");

    const std::string longName =
        "Ada Maximiliana Wolfeschlegelsteinhausen-Bergerdorff the Third of Larkspur and Fenwick";
    bar->nickLable->setNick(longName, 0xF0A050);
    bar->updateButtons();
    // The bar must keep the width it was given and not grow with its contents.
    EXPECT_EQ(bar->width(), 800);
    EXPECT_LE(rightmost(), 800) << "every tool stays on the bar";
    const std::string shown = bar->nickLable->field()->text();
    EXPECT_TRUE(shown.ends_with("... desktop")) << shown;
    // Cuts the eleven characters of "... desktop" off the end; what is left must be an unbroken
    // beginning of the name.
    EXPECT_TRUE(longName.starts_with(shown.substr(0, shown.size() - std::string("... desktop").size()))) << shown;

    // The new size lays the bar out without a call of updateButtons. The full name must have been
    // kept beside the shortened one, or it could not come back.
    bar->setSize(1400, 60);
    EXPECT_EQ(bar->nickLable->field()->text(), concat(longName, " desktop")) << "a wider bar shows it whole again";
}

TEST_F(DesktopPanels, BufferingTicksOnAndStartsAfreshOnlyAfterAnotherState) {
    const auto messages = add<DesktopMessageController>();
    messages->setState(DesktopMessage::BUFFERING);
    EXPECT_EQ(messages->shownText(), "Buffering.");
    advance(300);
    EXPECT_EQ(messages->shownText(), "Buffering..");
    // Setting the state it already has must not restart the dots; only the detour through NONE
    // brings them back to one.
    messages->setState(DesktopMessage::BUFFERING);
    EXPECT_EQ(messages->shownText(), "Buffering..");
    messages->setState(DesktopMessage::NONE);
    EXPECT_FALSE(messages->visible());
    messages->setState(DesktopMessage::BUFFERING);
    EXPECT_EQ(messages->shownText(), "Buffering.");

    messages->setState(DesktopMessage::TABLET_DEVICE);
    EXPECT_EQ(messages->shownText(), "Desktop broadcast is only available on Windows and Mac OS X App.\n"
                                     "Viewing possible on all devices and browsers.");
}

TEST_F(DesktopPanels, TheInstructionsKeepTheirColoursAndSizesAndAnnounceEachNewMessage) {
    const auto messages = add<DesktopMessageController>();
    int changes = 0;
    // Counts the announcements, by which the host learns that the message has another size.
    messages->on(Event::RESIZE, &scene(), [&] { ++changes; });
    messages->setState(DesktopMessage::NO_CONFERENCE);
    EXPECT_GE(changes, 1) << "its host lays it out again";
    const auto field = findAll<TextField>().front();
    const std::string text = field->text();
    const auto styleOf = [&](const std::string& words) {
        // Looks up the style at the first occurrence of the words, so each probe below has to be
        // found first in the passage it stands for.
        return field->getTextFormat(static_cast<int>(text.find(words)));
    };
    struct Case {
        const char* words;
        Color color;
        double size;
        bool bold;
    };
    for (const Case& c : {Case{"To share", 0xD2D2D2, 24, false}, Case{"conference", 0x21DF5E, 24, false},
                          Case{"Driver", 0x00B8E8, 24, false}, Case{"We recommend", 0xDCDCDC, 16, true},
                          Case{"Viewing", 0xB6B6B6, 16, false}}) {
        SCOPED_TRACE(c.words);
        const TextStyle& style = styleOf(c.words);
        EXPECT_EQ(style.color, c.color);
        EXPECT_EQ(style.size, c.size);
        EXPECT_EQ(style.bold, c.bold);
    }
    // Remembers the count so that the comparison does not depend on how many events one message
    // raises.
    const int shown = changes;
    messages->setState(DesktopMessage::NO_CONFERENCE);
    EXPECT_EQ(changes, shown) << "the same message again changes nothing";

    // One line after another, as high as it: only the width changes.
    messages->setState(DesktopMessage::BUFFERING);
    const int buffering = changes;
    // The reason is given before the state that reports the failure.
    messages->setReason("No display to capture");
    messages->setState(DesktopMessage::CAPTURE_FAILED);
    // The count was taken after the buffering message, so only the change from that line to this
    // one can raise it.
    EXPECT_GT(changes, buffering);
}

} // namespace
} // namespace qb
