// Web views that show nothing: each remembers what it was asked to load, and the test, or a function that it gives,
// says where the pages went.
#pragma once

#include "base/event_loop.h"
#include "platform/system/device/web_view.h"

#include <functional>

namespace qb::test {

class FakeWebView : public WebView {
public:
    void load(const std::string& address, const std::string& redirect) override;
    void setViewPort(const Rect& viewPort) override { this->viewPort = viewPort; }
    void dispose() override { disposed = true; }

    /// As if the pages had gone to `address`; nothing happens once disposed.
    void arriveAt(const std::string& address);
    /// As if the user had closed the pages.
    void close();

    std::string address;
    std::string redirect;
    Rect viewPort;
    bool disposed = false;
    /// Gives the address at which the pages end for the address that they opened with; empty leaves them open.
    std::function<std::string(const std::string& address)> answer;
};

class FakeWebViews : public WebViewProvider {
public:
    Ref<WebView> createWebView() override;

    /// Every view made so far, first first.
    std::vector<Ref<FakeWebView>> made;
    /// Handed to each new view.
    std::function<std::string(const std::string& address)> answer;

private:
    Scope _installed{*this};
};

} // namespace qb::test
