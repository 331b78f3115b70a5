/*
 * Serves the requests through Qt's windows and the session's message bus, wherever no other
 * implementation is installed.
 */
#include "platform/system/native_application.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QGuiApplication>
#include <QWindow>

namespace qb {
namespace {

// Qt takes a duration of 0 as lasting until the window becomes active.
constexpr int UNTIL_ACTIVATED = 0;
constexpr const char* SCREEN_SAVER = "org.freedesktop.ScreenSaver";

class DesktopApplication : public NativeApplication {
public:
    void requestAttention() override {
        for (QWindow* window : QGuiApplication::topLevelWindows())
            if (window->isVisible() && !window->isActive())
                window->alert(UNTIL_ACTIVATED);
    }

    void keepAwake() override {
        // Without an address, connecting would start a message bus of its own.
        if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS") || QGuiApplication::platformName() == "offscreen")
            return;
        QDBusMessage request =
            QDBusMessage::createMethodCall(SCREEN_SAVER, "/org/freedesktop/ScreenSaver", SCREEN_SAVER, "Inhibit");
        request << QStringLiteral("Quillbrook") << QStringLiteral("Reviewing media");
        // `send` does not wait for the reply, so a desktop without this service goes unnoticed.
        // The cookie in the reply, which could lift the request, is dropped: it holds until the
        // connection ends.
        QDBusConnection::sessionBus().send(request);
    }
};

} // namespace

NativeApplication& NativeApplication::current() {
    static DesktopApplication desktop;
    // Decided at each call, so callers should not keep the reference beyond a `Scope`.
    return installed() ? *installed() : desktop;
}

} // namespace qb
