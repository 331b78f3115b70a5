#pragma once

#include "platform/system/device/web_view.h"

namespace qb {

class NativeProcess;

/// Web pages shown by the program `quillbrook-webview` beside the client, so that the client itself never loads a
/// browser engine. Addresses reach it on its standard input, never on its command line.
class ProgramWebView : public WebView {
public:
    static constexpr const char* PROGRAM = "quillbrook-webview";

    ~ProgramWebView() override;

    void load(const std::string& address, const std::string& redirect) override;
    void setViewPort(const Rect& viewPort) override;
    void dispose() override;

private:
    void onLine(const std::string& line);
    void onExit();

    Ref<NativeProcess> _process;
    Rect _viewPort;
    bool _arrived = false;
};

/// What a desktop uses when nobody has installed other web views.
class ProgramWebViews : public WebViewProvider {
public:
    Ref<WebView> createWebView() override;

    /// The installed provider, or else this one where programs can be started; null elsewhere.
    static WebViewProvider* current();
};

} // namespace qb
