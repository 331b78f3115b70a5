#include "platform/display/app_window.h"

#include "base/event_loop.h"
#include "platform/display/device_geometry.h"
#include "platform/display/stage.h"
#include "platform/input/cursors.h"
#include "platform/input/stage_input.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <limits>

namespace qb {

namespace {

QCursor cursorNamed(const std::string& name) {
    static const std::map<std::string, Qt::CursorShape> SHAPES{{Cursors::BUTTON, Qt::PointingHandCursor},
                                                               {Cursors::HAND, Qt::OpenHandCursor},
                                                               {Cursors::IBEAM, Qt::IBeamCursor},
                                                               {Cursors::NONE, Qt::BlankCursor}};
    if (const Cursors::Picture* picture = Cursors::find(name)) {
        QPixmap pixmap = QPixmap::fromImage(picture->bitmap->image());
        pixmap.setDevicePixelRatio(picture->bitmap->density());
        return QCursor(pixmap, qRound(picture->hotSpot.x), qRound(picture->hotSpot.y));
    }
    const auto shape = SHAPES.find(name);
    return shape == SHAPES.end() ? Qt::ArrowCursor : shape->second;
}

} // namespace

template <class Sender, class... Args>
void AppWindow::follow(Sender* sender, void (Sender::*signal)(Args...), auto handler) {
    connect(sender, signal, this, [handler](Args... args) { EventLoop::turn([&] { handler(args...); }); });
}

AppWindow::AppWindow(Stage& stage) : _stage(stage), _input(stage) {
    _time.start();
    _renderTimer.setSingleShot(true);
    _renderTimer.setTimerType(Qt::PreciseTimer);
    _renderTimer.callOnTimeout(this, [this] { EventLoop::turn([this] { renderFrame(); }); });

    follow<QWindow>(this, &QWindow::screenChanged, [this](QScreen* shownOn) {
        adoptGeometry();
        followScreen(shownOn);
        // Once the move that brought the window there is over, since that still sets the size that it had.
        QMetaObject::invokeMethod(
            this, [this] { EventLoop::turn([this] { fitScreen(); }); }, Qt::QueuedConnection);
    });
    follow<QWindow>(this, &QWindow::windowStateChanged, [this](Qt::WindowState) {
        const bool fullScreen = windowStates().testFlag(Qt::WindowFullScreen);
        _stage.setDisplayState(fullScreen ? DisplayState::FULL_SCREEN : DisplayState::NORMAL);
    });
    follow(qGuiApp, &QGuiApplication::applicationStateChanged,
           [this](Qt::ApplicationState state) { _stage.setActive(state == Qt::ApplicationActive); });
    followScreen(screen());

    // Opened larger than its screen, the window would run off it; the stage follows the size that it takes.
    resizeTo(stage.stageRect().size().boundedTo(roomOnScreen()));
    stage.setPixelRatio(devicePixelRatio());
    stage.setHost(this);
}

AppWindow::~AppWindow() {
    _stage.setHost(nullptr);
    QObject::disconnect(this, nullptr, this, nullptr);
}

Size AppWindow::roomOnScreen() const {
    const QScreen* shownOn = screen();
    if (!shownOn)
        return {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()};
    // The frame is known once the window is shown, and is nothing before.
    const QSize room = shownOn->availableGeometry().size().shrunkBy(frameMargins());
    return {double(room.width()), double(room.height())};
}

void AppWindow::setLeastSize(Size size) {
    _leastSize = size;
    const Size least = size.boundedTo(roomOnScreen());
    setMinimumSize(QSizeF(least.width, least.height).toSize());
    adoptGeometry();
}

double AppWindow::stageScale() const {
    if (width() <= 0 || height() <= 0)
        return 1;
    const double across = _leastSize.width > 0 ? width() / _leastSize.width : 1;
    const double down = _leastSize.height > 0 ? height() / _leastSize.height : 1;
    return std::min({1.0, across, down});
}

Size AppWindow::stageSizeShown() const {
    // Whole stage pixels that cover the window, so that its picture leaves no edge of the window unpainted.
    constexpr double SLACK = 1e-6;
    const double scale = stageScale();
    return {std::ceil(width() / scale - SLACK), std::ceil(height() / scale - SLACK)};
}

// Placed there, moved there, or left there by a screen that went, the window would run off a smaller screen; on a
// larger one, or on its own grown, one that its old screen kept below the least size takes that size again.
void AppWindow::fitScreen() {
    setLeastSize(_leastSize);
    const Size room = roomOnScreen();
    const Size now{double(width()), double(height())};
    const Size fitted = now.expandedTo(_leastSize.boundedTo(room)).boundedTo(room);
    if (!windowStates().testFlag(Qt::WindowFullScreen) && fitted != now)
        resize(QSizeF(fitted.width, fitted.height).toSize());
}

// The free area changes with the screen's resolution and with its panels.
void AppWindow::followScreen(QScreen* shownOn) {
    QObject::disconnect(std::exchange(_screenWatch, {}));
    QObject::disconnect(std::exchange(_orientationWatch, {}));
    if (!shownOn)
        return;
    _screenWatch = connect(shownOn, &QScreen::availableGeometryChanged, this,
                           [this] { EventLoop::turn([this] { fitScreen(); }); });
    _orientationWatch = connect(shownOn, &QScreen::orientationChanged, this, [this](Qt::ScreenOrientation turned) {
        EventLoop::turn([&] { adoptOrientation(turned); });
    });
}

bool AppWindow::event(QEvent* event) {
    bool handled = true;
    EventLoop::turn([&] { handled = handle(*event); });
    return handled || QRasterWindow::event(event);
}

bool AppWindow::handle(QEvent& event) {
    if (event.type() == QEvent::Resize || event.type() == QEvent::Expose)
        adoptGeometry();
    if (event.type() == QEvent::Close && !_stage.dispatchEvent(Stage::CLOSING)) {
        event.ignore();
        return true;
    }
    return _input.handle(event);
}

void AppWindow::adoptGeometry() {
    // A screen without room for the least size gets the layout of that size, drawn smaller, in place of a layout
    // squeezed below what it was made for.
    const double scale = stageScale();
    _input.setStagePixelsPerPixel(1 / scale);
    _stage.setPixelRatio(devicePixelRatio(), scale);
    const Size shown = stageSizeShown();
    _stage.setStageSize(shown.width, shown.height);
    // The window is about to be painted, and would show a picture of the old size.
    if (isExposed())
        _stage.render();
}

void AppWindow::adoptOrientation(Qt::ScreenOrientation orientation) {
    static const std::map<Qt::ScreenOrientation, Orientation> ORIENTATIONS{
        {Qt::LandscapeOrientation, Orientation::LANDSCAPE},
        {Qt::PortraitOrientation, Orientation::PORTRAIT},
        {Qt::InvertedLandscapeOrientation, Orientation::INVERTED_LANDSCAPE},
        {Qt::InvertedPortraitOrientation, Orientation::INVERTED_PORTRAIT}};
    if (const auto found = ORIENTATIONS.find(orientation); found != ORIENTATIONS.end())
        _stage.setOrientation(found->second);
}

void AppWindow::scheduleRender() {
    if (_renderTimer.isActive())
        return;
    const double now = _time.elapsed();
    _renderDueAt = std::max(now, _renderDueAt + 1000 / Stage::FRAME_RATE);
    _renderTimer.start(qRound(_renderDueAt - now));
}

void AppWindow::renderFrame() {
    // Changes pile up behind a minimised window, and are painted when it is exposed again; its layouts still run, as
    // what they settle is more than a picture.
    if (!isExposed())
        return _stage.updateLayout();
    _stage.input().refreshHover();
    _renderTimer.stop();
    _stage.render();
}

void AppWindow::present(const std::vector<Rect>& areas) {
    const double toLogical = 1 / devicePixelRatio();
    for (const Rect& area : areas)
        update(coveringPixels(Matrix::scaling(toLogical, toLogical).mapBounds(area)));
}

void AppWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.scale(1 / devicePixelRatio(), 1 / devicePixelRatio());
    painter.drawImage(0, 0, _stage.picture());
}

void AppWindow::resizeTo(Size wanted) {
    if (wanted == stageSizeShown())
        return;
    wanted = wanted.boundedTo(roomOnScreen());
    // No resize follows a size that the window has already, nor one below its least size, nor any while the window
    // fills the screen: the stage goes back to what the window shows.
    const QSize whole = QSize(qRound(wanted.width), qRound(wanted.height)).expandedTo(minimumSize());
    if (whole == size() || windowStates().testFlag(Qt::WindowFullScreen))
        return adoptGeometry();
    resize(whole);
}

void AppWindow::setFullScreen(bool fullScreen) {
    if (Qt::WindowStates states = windowStates(); states.testFlag(Qt::WindowFullScreen) != fullScreen)
        setWindowStates(states.setFlag(Qt::WindowFullScreen, fullScreen));
}

void AppWindow::showCursor(const std::string& name) {
    if (std::exchange(_cursorName, name) != name)
        setCursor(cursorNamed(name));
}

void AppWindow::textInputChanged() {
    QInputMethod& inputMethod = *QGuiApplication::inputMethod();
    const bool acceptsText = _input.acceptsText();
    if (std::exchange(_acceptedText, acceptsText) && !acceptsText) {
        inputMethod.reset();
        inputMethod.hide();
    }
    inputMethod.update(Qt::ImEnabled | Qt::ImHints | Qt::ImCursorRectangle);
}

void AppWindow::showSoftKeyboard() {
    QGuiApplication::inputMethod()->show();
}

} // namespace qb
