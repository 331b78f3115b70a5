// The least that a Qt program does to show something: a window that paints itself once, and then quits. Start-up
// times of the client are measured against it.
#include <QGuiApplication>
#include <QPainter>
#include <QRasterWindow>
#include <QTimer>

namespace {

class BareWindow : public QRasterWindow {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(QRect(QPoint(), size()), QColor(0x24, 0x25, 0x27));
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }
};

} // namespace

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    BareWindow window;
    window.resize(1280, 800);
    window.show();
    return application.exec();
}
