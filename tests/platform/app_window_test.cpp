#include "base/event_loop.h"
#include "platform/display/app_window.h"
#include "support/stage_fixture.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>

#include <optional>

namespace qb {
namespace {

using testing::ElementsAre;

class AppWindowTest : public test::StageFixture {
protected:
    AppWindow window{stage()};
};

TEST_F(AppWindowTest, ShowsChangesAndFollowsSizeAndFullScreen) {
    const auto shows = [&](QRgb color) {
        return EventLoop::runUntil([&] {
            const QImage shown = window.screen()->grabWindow(window.winId()).toImage();
            return shown.valid(5, 5) && shown.pixel(5, 5) == color;
        });
    };
    stage().setColor(0x112233);
    window.show();
    ASSERT_TRUE(shows(0xFF112233));
    add<Shape>()->graphics().beginFill(0xFF0000).drawRect(0, 0, 10, 10);
    ASSERT_TRUE(shows(0xFFFF0000));

    window.resize(640, 480);
    EXPECT_TRUE(EventLoop::runUntil([] { return stage().stageWidth() == 640; }));

    stage().setDisplayState(DisplayState::FULL_SCREEN);
    EXPECT_EQ(window.windowState(), Qt::WindowFullScreen);
    window.showNormal();
    EXPECT_TRUE(EventLoop::runUntil([] { return stage().displayState() == DisplayState::NORMAL; }));
}

// Nothing is painted behind a window that shows nothing, but its layouts still run at the frame, so that what they
// settle does not wait until the window is shown again.
TEST_F(AppWindowTest, LaysOutBehindAWindowThatShowsNothing) {
    struct Layout : Sprite {
        bool laidOut = false;
        void ask() { requestLayout(); }
        void layOutChildren() override { laidOut = true; }
    };
    const auto layout = add<Layout>();
    ASSERT_FALSE(window.isExposed());
    layout->ask();
    EXPECT_TRUE(EventLoop::runUntil([&] { return layout->laidOut; }, 2000));
}

// A full-screen window keeps the screen's size whatever the stage asks for; the stage stays what the window shows, also
// once the window is back to normal.
TEST_F(AppWindowTest, AStageSizeAskedForInFullScreenLeavesTheStageAsTheWindowShowsIt) {
    window.show();
    stage().setDisplayState(DisplayState::FULL_SCREEN);
    const QSize whole = window.screen()->geometry().size();
    const auto showsWindow = [&] {
        return stage().stageRect().size() == Size{double(window.width()), double(window.height())};
    };
    ASSERT_TRUE(EventLoop::runUntil([&] { return window.size() == whole && showsWindow(); }));
    stage().setStageSize(whole.width() / 2.0, whole.height() / 2.0);
    EXPECT_TRUE(showsWindow()) << stage().stageWidth() << " x " << stage().stageHeight();
    EXPECT_EQ(window.size(), whole);
    stage().setDisplayState(DisplayState::NORMAL);
    EXPECT_TRUE(
        EventLoop::runUntil([&] { return !window.windowStates().testFlag(Qt::WindowFullScreen) && showsWindow(); }));
}

using AppWindowOpening = test::StageFixture;

TEST_F(AppWindowOpening, TakesTheStageSizeAsFarAsTheFreeAreaOfItsScreenGoes) {
    const QSize free = QGuiApplication::primaryScreen()->availableGeometry().size();
    const QSize smaller = free - QSize(100, 100);
    const struct {
        QSize stage;
        QSize window;
    } cases[] = {{smaller, smaller},
                 {free + QSize(100, 100), free},
                 {QSize(smaller.width(), free.height() + 50), QSize(smaller.width(), free.height())}};
    for (const auto& [staged, opened] : cases) {
        SCOPED_TRACE(testing::Message() << staged.width() << " x " << staged.height());
        stage().setStageSize(staged.width(), staged.height());
        AppWindow window{stage()};
        window.show();
        EXPECT_TRUE(EventLoop::runUntil([&] {
            return window.size() == opened &&
                   stage().stageRect().size() == Size{double(opened.width()), double(opened.height())};
        }));
    }
}

TEST_F(AppWindowOpening, KeepsAtLeastWhatTheScreenHasRoomFor) {
    const QSize free = QGuiApplication::primaryScreen()->availableGeometry().size();
    AppWindow window{stage()};
    window.setLeastSize({free.width() / 2.0, free.height() + 10.0});
    EXPECT_EQ(window.minimumSize(), QSize(free.width() / 2, free.height()));
}

// The tests' second screen is smaller than the stage: a window that lands there, wherever it was opened, shrinks to
// what that screen has room for, and so does its least size.
TEST_F(AppWindowOpening, FitsTheScreenThatItComesTo) {
    const QList<QScreen*> screens = QGuiApplication::screens();
    ASSERT_EQ(screens.size(), 2);
    const QSize small = screens[1]->availableGeometry().size();
    for (const bool shownFirst : {false, true}) {
        SCOPED_TRACE(shownFirst ? "moved there" : "opened there");
        stage().setStageSize(small.width() + 200, small.height() + 100);
        AppWindow window{stage()};
        window.setLeastSize({small.width() - 100.0, small.height() + 50.0});
        if (shownFirst)
            window.show();
        window.setPosition(screens[1]->geometry().topLeft() + QPoint(10, 10));
        window.show();
        const auto room = [&] { return small.shrunkBy(window.frameMargins()); };
        EXPECT_TRUE(EventLoop::runUntil([&] { return window.screen() == screens[1] && window.size() == room(); }))
            << window.width() << " x " << window.height();
        EXPECT_EQ(window.minimumSize(), QSize(small.width() - 100, room().height()));
    }
}

// Drawn smaller on the small screen, the window takes its least size and the full scale again on a screen that has
// room for them, and then keeps still.
TEST_F(AppWindowOpening, GrowsBackOnAScreenWithRoomForItsLeastSize) {
    const QList<QScreen*> screens = QGuiApplication::screens();
    ASSERT_EQ(screens.size(), 2);
    const QSize small = screens[1]->availableGeometry().size();
    const Size least{small.width() + 50.0, small.height() + 100.0};
    stage().setStageSize(least.width, least.height);
    AppWindow window{stage()};
    window.setLeastSize(least);
    window.show();
    window.setPosition(screens[1]->geometry().topLeft() + QPoint(10, 10));
    ASSERT_TRUE(EventLoop::runUntil(
        [&] { return window.screen() == screens[1] && window.size() == small.shrunkBy(window.frameMargins()); }));
    ASSERT_LT(stage().pixelRatio(), stage().screenPixelRatio());

    window.setPosition(screens[0]->geometry().topLeft() + QPoint(10, 10));
    const QSize whole = QSizeF(least.width, least.height).toSize();
    EXPECT_TRUE(EventLoop::runUntil([&] {
        return window.screen() == screens[0] && window.size() == whole && stage().stageRect().size() == least;
    })) << window.width()
        << " x " << window.height();
    EXPECT_DOUBLE_EQ(stage().pixelRatio(), stage().screenPixelRatio());
    EXPECT_EQ(window.minimumSize(), whole);
    int resized = 0;
    stage().on(Event::RESIZE, &stage(), [&] { ++resized; });
    EventLoop::runUntil([] { return false; }, 300);
    EXPECT_EQ(resized, 0) << "the window and the stage settle";
    EXPECT_EQ(window.size(), whole);
}

TEST_F(AppWindowOpening, ShowsTheLeastSizeSmallerWhereTheScreenHasNoRoomForIt) {
    const QSize free = QGuiApplication::primaryScreen()->availableGeometry().size();
    const Size least{free.width() * 2.0, free.height() * 1.25};
    stage().setStageSize(least.width, least.height);
    AppWindow window{stage()};
    window.setLeastSize(least);
    window.show();
    // Half the size across, and the stage is higher than the least size so as to fill the window.
    ASSERT_TRUE(EventLoop::runUntil([&] { return window.size() == free && stage().stageWidth() == least.width; }));
    EXPECT_EQ(stage().stageHeight(), free.height() * 2);
    EXPECT_DOUBLE_EQ(stage().pixelRatio(), window.devicePixelRatio() / 2);
    EXPECT_DOUBLE_EQ(stage().screenPixelRatio(), window.devicePixelRatio()) << "for the pointer and exports";

    // The stage's far corner is painted in the window's, and a click lands where it is shown.
    stage().setColor(0x000000);
    const auto corner = add<Shape>();
    corner->graphics().beginFill(0x00FF00).drawRect(0, 0, 20, 20);
    corner->setPosition(least.width - 20, stage().stageHeight() - 20);
    std::optional<Point> pressedAt;
    stage().on(MouseEvent::MOUSE_DOWN, &stage(), [&](MouseEvent& press) { pressedAt = {press.stageX, press.stageY}; });
    EXPECT_TRUE(EventLoop::runUntil([&] {
        const QImage shown = window.screen()->grabWindow(window.winId()).toImage();
        const QPoint inCorner = QPoint(shown.width(), shown.height()) - QPoint(3, 3);
        return shown.valid(inCorner) && shown.pixel(inCorner) == 0xFF00FF00;
    }));
    const QPointF onCorner(free.width() - 5, free.height() - 5);
    QMouseEvent press(QEvent::MouseButtonPress, onCorner, onCorner, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &press);
    ASSERT_TRUE(pressedAt);
    EXPECT_EQ(*pressedAt, (Point{least.width - 10, stage().stageHeight() - 10}));

    // A stage size that the window cannot take, such as what the screen has room for, which the application asks for
    // once the window shows, leaves the stage that the window shows.
    stage().setStageSize(free.width(), free.height());
    EXPECT_EQ(stage().stageRect().size(), (Size{least.width, free.height() * 2.0}));

    // With room for the least size again, nothing of the smaller picture is left.
    window.setLeastSize({free.width() / 2.0, free.height() / 2.0});
    EXPECT_EQ(stage().stageRect().size(), (Size{double(free.width()), double(free.height())}));
    EXPECT_DOUBLE_EQ(stage().pixelRatio(), window.devicePixelRatio());
    QCoreApplication::sendEvent(&window, &press);
    EXPECT_EQ(*pressedAt, (Point{free.width() - 5.0, free.height() - 5.0}));
}

TEST_F(AppWindowTest, TranslatesKeys) {
    std::vector<std::string> heard;
    for (const auto name : {KeyboardEvent::KEY_DOWN, KeyboardEvent::KEY_UP})
        stage().on(name, &stage(), [&](KeyboardEvent& key) {
            heard.push_back(std::string(key.type()) + " " + std::to_string(key.keyCode) + (key.ctrlKey ? "^" : "") +
                            (key.repeat ? "*" : "") + key.text);
        });
    const auto send = [&](QKeyEvent event) { QCoreApplication::sendEvent(&window, &event); };
    send({QEvent::KeyPress, Qt::Key_PageUp, Qt::NoModifier});
    send({QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r"});
    send({QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, "\r", true});
    send({QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r", true});
    send({QEvent::KeyPress, Qt::Key_Percent, Qt::ShiftModifier, "%"});
    send({QEvent::KeyPress, Qt::Key_P, Qt::ControlModifier, "p"});
    send({QEvent::KeyRelease, Qt::Key_Control, Qt::ControlModifier});
    EXPECT_THAT(heard, ElementsAre("keyDown 33", "keyDown 13", "keyDown 13*", "keyDown 0%", "keyDown 80^", "keyUp 17"));
}

} // namespace
} // namespace qb
