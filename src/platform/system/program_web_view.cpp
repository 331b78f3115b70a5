/*
 * Shows web pages in a separate process and talks to it in lines of text: commands go to its
 * standard input, and lines with the redirect prefix come back as REDIRECTED events. Loading
 * replaces any earlier process, so a view holds at most one. If the process ends before a redirect
 * has arrived, the view reports CLOSE instead.
 */
#include "platform/system/program_web_view.h"

#include "base/numbers.h"
#include "base/text.h"
#include "platform/system/folders.h"
#include "platform/system/native_process.h"
#include "platform/system/platform.h"

namespace qb {
namespace {

constexpr std::string_view REDIRECTED_LINE = "redirected ";

std::string viewPortLine(const Rect& viewPort) {
    return concat("viewport ", numberText(viewPort.x), " ", numberText(viewPort.y), " ", numberText(viewPort.width),
                  " ", numberText(viewPort.height), "\n");
}

} // namespace

ProgramWebView::~ProgramWebView() {
    dispose();
}

void ProgramWebView::load(const std::string& address, const std::string& redirect) {
    dispose();
    _arrived = false;
    _process = make<NativeProcess>(Folders::application().child(PROGRAM), std::vector<std::string>{});
    _process->on(NativeProcess::OUTPUT_LINE, this, &ProgramWebView::onLine);
    _process->on(NativeProcess::EXIT, this, &ProgramWebView::onExit);
    _process->write(concat("redirect ", redirect, "\n", "load ", address, "\n"));
    // A view port set before loading was only stored, so it is sent now that there is a process;
    // an empty one is held back.
    if (_viewPort.width > 0 && _viewPort.height > 0)
        _process->write(viewPortLine(_viewPort));
}

void ProgramWebView::setViewPort(const Rect& viewPort) {
    _viewPort = viewPort;
    if (_process)
        _process->write(viewPortLine(viewPort));
}

void ProgramWebView::dispose() {
    if (const Ref<NativeProcess> process = std::exchange(_process, nullptr)) {
        // The listeners go before the process is told to close, so its ending no longer reaches
        // onExit and raises no CLOSE.
        process->off(this);
        process->write("close\n");
        process->terminate();
    }
}

void ProgramWebView::onLine(const std::string& line) {
    if (!line.starts_with(REDIRECTED_LINE))
        return;
    _arrived = true;
    dispatchEvent(REDIRECTED, line.substr(REDIRECTED_LINE.size()));
}

void ProgramWebView::onExit() {
    _process = nullptr;
    if (!_arrived)
        dispatchEvent(Event::CLOSE);
}

Ref<WebView> ProgramWebViews::createWebView() {
    return make<ProgramWebView>();
}

WebViewProvider* ProgramWebViews::current() {
    static ProgramWebViews desktop;
    if (WebViewProvider* installed = WebViewProvider::installed())
        return installed;
    return Platform::canStartPrograms() ? &desktop : nullptr;
}

} // namespace qb
