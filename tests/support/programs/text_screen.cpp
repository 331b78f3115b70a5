// A still screen full of small text, for tests that share a display and compare what arrives with what was shown.
// It covers the display from the top left corner, paints once, says "shown" and stays until it is ended.
#include <QFont>
#include <QGuiApplication>
#include <QPainter>
#include <QRasterWindow>
#include <QScreen>

#include <cstdio>
#include <utility>

namespace {

constexpr QRgb GROUND = 0x202328;
constexpr QRgb PANEL = 0x2E3238;
constexpr QRgb INKS[] = {0xE0E0E0, 0x4FB3F0, 0xF0A040, 0x90D070};
constexpr int TEXT_PIXELS = 15;
constexpr int LINE_SPACING = 30;
constexpr int COLUMN_WIDTH = 345;
constexpr int MARGIN = 12;

class TextScreen : public QRasterWindow {
public:
    TextScreen() { setFlag(Qt::FramelessWindowHint); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(QRect(QPoint(), size()), QColor(GROUND));
        QFont font("Liberation Sans");
        font.setPixelSize(TEXT_PIXELS);
        painter.setFont(font);
        int line = 0;
        for (int left = MARGIN; left + COLUMN_WIDTH <= width(); left += COLUMN_WIDTH) {
            painter.fillRect(left - MARGIN / 2, MARGIN, COLUMN_WIDTH - MARGIN, height() - 2 * MARGIN, QColor(PANEL));
            for (int y = MARGIN + LINE_SPACING; y < height() - MARGIN; y += LINE_SPACING, ++line) {
                painter.setPen(QColor(INKS[line % std::size(INKS)]));
                painter.drawText(left, y,
                                 QString("Review %1, cut %2 at 3:%3 pm")
                                     .arg(line)
                                     .arg(line * 7 % 100)
                                     .arg(line % 60, 2, 10, QChar('0')));
            }
        }
        if (!std::exchange(_shown, true)) {
            std::puts("shown");
            std::fflush(stdout);
        }
    }

private:
    bool _shown = false;
};

} // namespace

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    TextScreen screen;
    screen.setGeometry(QGuiApplication::primaryScreen()->geometry());
    screen.show();
    return application.exec();
}
