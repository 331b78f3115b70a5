// Shows Google's consent pages for the client, which never loads a browser engine itself. It reads its orders from
// standard input, one a line: "redirect PREFIX", "load ADDRESS", "viewport X Y WIDTH HEIGHT" and "close". When the
// pages go to an address that begins with the prefix, it prints "redirected ADDRESS", loads nothing more and ends.
// Closing its window ends it without a word.

#include <QApplication>
#include <QSocketNotifier>
#include <QTextStream>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>

#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

constexpr int DEFAULT_WIDTH = 900;
constexpr int DEFAULT_HEIGHT = 700;

/// Where the pages are to end, and the one report of arriving there.
struct Redirect {
    QString prefix;
    bool reported = false;

    /// The prefix alone, or followed by a query or a fragment: not an address that merely begins like it.
    bool matches(const QUrl& url) const {
        const QString address = url.toString(QUrl::FullyEncoded);
        if (prefix.isEmpty() || !address.startsWith(prefix))
            return false;
        const QString rest = address.mid(prefix.size());
        return rest.isEmpty() || rest.startsWith('?') || rest.startsWith('#');
    }

    void report(const QUrl& url) {
        if (reported)
            return;
        reported = true;
        std::printf("redirected %s\n", url.toString(QUrl::FullyEncoded).toStdString().c_str());
        std::fflush(stdout);
        QApplication::quit();
    }
};

Redirect redirect;

class ConsentPage : public QWebEnginePage {
public:
    using QWebEnginePage::QWebEnginePage;

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) override {
        if (!isMainFrame || !redirect.matches(url))
            return true;
        redirect.report(url);
        return false;
    }
};

/// A server's redirection to the prefix may not pass the page's own check; this stops it on its way out.
class RedirectInterceptor : public QWebEngineUrlRequestInterceptor {
public:
    void interceptRequest(QWebEngineUrlRequestInfo& info) override {
        if (!redirect.matches(info.requestUrl()))
            return;
        info.block(true);
        const QUrl url = info.requestUrl();
        QMetaObject::invokeMethod(
            qApp, [url] { redirect.report(url); }, Qt::QueuedConnection);
    }
};

void obey(QWebEngineView& view, const QString& line) {
    const QString verb = line.section(' ', 0, 0);
    const QString rest = line.section(' ', 1);
    if (verb == "redirect") {
        redirect.prefix = rest;
    } else if (verb == "load") {
        view.load(QUrl(rest, QUrl::StrictMode));
        view.show();
    } else if (verb == "viewport") {
        const QStringList numbers = rest.split(' ', Qt::SkipEmptyParts);
        if (numbers.size() == 4)
            view.setGeometry(numbers[0].toInt(), numbers[1].toInt(), std::max(1, numbers[2].toInt()),
                             std::max(1, numbers[3].toInt()));
    } else if (verb == "close") {
        QApplication::quit();
    }
}

} // namespace

int main(int argc, char** argv) {
    // The engine's sandbox refuses to start for root, who needs no protection from his own pages.
    if (::geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QApplication application(argc, argv);
    QApplication::setApplicationName("Quillbrook");
    QApplication::setQuitOnLastWindowClosed(true);

    QWebEngineProfile profile;
    RedirectInterceptor interceptor;
    profile.setUrlRequestInterceptor(&interceptor);
    ConsentPage page(&profile);
    QWebEngineView view;
    view.setPage(&page);
    view.setWindowTitle("Sign in with Google");
    view.resize(DEFAULT_WIDTH, DEFAULT_HEIGHT);

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    std::string pending;
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char buffer[4096];
        const ssize_t count = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (count <= 0) {
            input.setEnabled(false);
            return;
        }
        pending.append(buffer, static_cast<std::size_t>(count));
        for (std::size_t end = pending.find('\n'); end != std::string::npos; end = pending.find('\n')) {
            obey(view, QString::fromStdString(pending.substr(0, end)).trimmed());
            pending.erase(0, end + 1);
        }
    });
    const int code = application.exec();
    view.setPage(nullptr);
    return code;
}
