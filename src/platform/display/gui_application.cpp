/*
 * Owns the Qt application and the window that shows the stage, from start to shutdown. The
 * constructor brings up Qt, `openWindow` puts the stage in a window, and `run` queues the first
 * task before it enters Qt's loop, which `quit` ends. Destruction takes things down in a fixed
 * order: workers, window, stage, and Qt last.
 */
#include "platform/display/gui_application.h"

#include "base/event_loop.h"
#include "platform/display/app_window.h"
#include "platform/display/stage.h"
#include "platform/net/tls_library.h"
#include "platform/system/worker.h"

#include <QApplication>
#include <QMessageBox>

namespace qb {

struct GuiApplication::Parts {
    Parts(int& argc, char** argv) : application(argc, argv) {}

    QApplication application;
    // Declared after `application`, so that a window still open is destroyed before Qt.
    std::optional<AppWindow> window;
};

// The comma operator makes the TLS call finish before Qt is constructed.
GuiApplication::GuiApplication(int& argc, char** argv, const std::string& name)
    : _parts((leaveTlsToTheSystemAtExit(), std::make_unique<Parts>(argc, argv))) {
    QApplication::setApplicationName(QString::fromStdString(name));
}

GuiApplication::~GuiApplication() {
    Worker::finishAll();
    _parts->window.reset();
    // Cameras, sockets and fonts that hang on the tree have to go while Qt is still there.
    EventLoop::turn(&Stage::reset);
}

void GuiApplication::openWindow(const std::string& title, Size minimumSize) {
    AppWindow& window = _parts->window.emplace(Stage::instance());
    window.setTitle(QString::fromStdString(title));
    window.setLeastSize(minimumSize);
    window.show();
}

int GuiApplication::run(const std::function<void()>& start) {
    if (start)
        EventLoop::post(start);
    return QApplication::exec();
}

void GuiApplication::quit(int exitCode) {
    QApplication::exit(exitCode);
}

void GuiApplication::tellWhyNotStarted(int& argc, char** argv, const std::string& name, const std::string& reason) {
    // Without a display the QApplication below could not start and would abort the process.
    if (!qEnvironmentVariableIsSet("DISPLAY") && !qEnvironmentVariableIsSet("WAYLAND_DISPLAY"))
        return;
    const QApplication application(argc, argv);
    QMessageBox::critical(nullptr, QString::fromStdString(name), QString::fromStdString(reason).trimmed());
}

} // namespace qb
