/*
 * Exercises a text entry that keeps its editable text in an overlay and draws a snapshot on the
 * stage when idle. The fixture places the entry in a host sprite and keeps a handle to the fake
 * overlay, so tests can compare the overlay's state with the pixels on the stage. Time moves only
 * through advance(), which makes the switch between the two views exact.
 */
#include "support/fake_native_text.h"
#include "support/stage_fixture.h"
#include "ui/core/native_text.h"
#include "ui/core/text_field.h"

namespace qb {
namespace {

class NativeTextEntry : public test::StageFixture {
protected:
    NativeTextEntry() {
        entry->setFontSize(12);
        entry->setColor(AppColors::ORANGE);
        entry->setWidth(120.7);
        entry->setText("hello");
        host->setPosition(10.5, 20);
        host->addChild(entry);
    }

    // The point lies inside the entry, which starts at 10.5, 20, and is orange only when the stage
    // itself draws the text.
    bool showsSnapshot() const { return pixel({30, 30}) == AppColors::ORANGE; }

    // Members are built in this order: the device exists before the entry, and the entry before
    // the overlay is taken from it.
    test::FakeNativeText device;
    Ref<Sprite> host = add<Sprite>();
    Ref<NativeText> entry = make<NativeText>(3);
    Ref<test::FakeTextOverlay> overlay = entry->inputObject().as<test::FakeTextOverlay>();
};

TEST_F(NativeTextEntry, KeepsItsOverlayOverItself) {
    const double lines = 3 * make<TextField>()->measure("Q").height;
    // The height comes from the 3 given at construction, so 5 is ignored. The view port drops
    // fractions: 10.5 becomes 10 and 120.7 becomes 120.
    entry->setHeight(5);
    EXPECT_EQ(entry->height(), lines + 4);
    EXPECT_EQ(overlay->settings.fontSize, 14);
    EXPECT_EQ(overlay->viewPort, (Rect{10, 20, 120, lines}));

    host->setY(50);
    entry->validate();
    // A negative width ends as 0 in the view port.
    entry->setWidth(-4);
    EXPECT_EQ(overlay->viewPort, (Rect{10, 50, 0, lines}));

    host->removeFromParent();
    EXPECT_FALSE(overlay->attached);
    EXPECT_EQ(entry->numChildren(), 0);
}

TEST_F(NativeTextEntry, IsASnapshotExceptWhileItIsEdited) {
    // The switch to the snapshot falls between 499 and 501.
    advance(499);
    EXPECT_TRUE(overlay->visible && !showsSnapshot());
    advance(2);
    EXPECT_TRUE(!overlay->visible && showsSnapshot());

    host->on(MouseEvent::MOUSE_DOWN, host.get(), [] { ADD_FAILURE() << "the press got past the entry"; });
    press({30, 30});
    EXPECT_TRUE(overlay->visible && !showsSnapshot());
    // After the wait the caret stands at 5, behind the last letter of "hello".
    advance(300);
    EXPECT_EQ(entry->selectionActiveIndex(), 5);

    overlay->dispatchEvent(FocusEvent::FOCUS_OUT, {});
    advance(1);
    EXPECT_TRUE(!overlay->visible && showsSnapshot());
}

TEST_F(NativeTextEntry, StaysLiveWhenFocusedAsItAppears) {
    entry->setFocus();
    advance(1000);
    EXPECT_TRUE(overlay->visible);
}

TEST_F(NativeTextEntry, RepeatsKeysToItsOwnListenersWhoMayPreventThem) {
    host->on(KeyboardEvent::KEY_DOWN, host.get(), [] { ADD_FAILURE() << "the key bubbled"; });
    entry->on(KeyboardEvent::KEY_DOWN, host.get(), [](KeyboardEvent& key) {
        if (key.keyCode == Keyboard::ENTER)
            key.preventDefault();
    });
    KeyboardEvent key;
    EXPECT_TRUE(overlay->dispatchEvent(KeyboardEvent::KEY_DOWN, key));
    // Preventing the default makes dispatchEvent return false, and the listener does so for ENTER
    // alone.
    key.keyCode = Keyboard::ENTER;
    EXPECT_FALSE(overlay->dispatchEvent(KeyboardEvent::KEY_DOWN, key));
}

} // namespace
} // namespace qb
