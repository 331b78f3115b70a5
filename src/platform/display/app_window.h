#pragma once

#include "platform/display/stage_host.h"
#include "platform/input/window_input.h"

#include <QElapsedTimer>
#include <QRasterWindow>
#include <QTimer>

namespace qb {

/// The window that shows the stage and feeds it with input. It must not outlive the stage.
class AppWindow : public QRasterWindow, private StageHost {
public:
    explicit AppWindow(Stage& stage);
    ~AppWindow() override;

    Size roomOnScreen() const override;
    /// Keeps the window at least this large, or as large as its screen allows. A window that its screen keeps smaller
    /// still shows a stage of this size at least, drawn smaller.
    void setLeastSize(Size size);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void scheduleRender() override;
    void present(const std::vector<Rect>& areas) override;
    void resizeTo(Size size) override;
    void setFullScreen(bool fullScreen) override;
    void showCursor(const std::string& name) override;
    void textInputChanged() override;
    void showSoftKeyboard() override;

    template <class Sender, class... Args> void follow(Sender* sender, void (Sender::*signal)(Args...), auto handler);
    bool handle(QEvent& event);
    void renderFrame();
    void adoptGeometry();
    void fitScreen();
    void followScreen(QScreen* shownOn);
    void adoptOrientation(Qt::ScreenOrientation orientation);
    /// Window pixels to one stage pixel: 1, or less where the window is smaller than the least size.
    double stageScale() const;
    Size stageSizeShown() const;

    Stage& _stage;
    WindowInput _input;
    QTimer _renderTimer;
    /// Real time, because frames are still to be shown while a test holds `Clock`.
    QElapsedTimer _time;
    double _renderDueAt = 0;
    std::string _cursorName;
    bool _acceptedText = false;
    /// What `setLeastSize` asked for, before the screen had its say.
    Size _leastSize;
    QMetaObject::Connection _screenWatch;
    QMetaObject::Connection _orientationWatch;
};

} // namespace qb
