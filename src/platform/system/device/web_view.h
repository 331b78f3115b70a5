#pragma once

#include "base/event_dispatcher.h"
#include "base/geometry.h"
#include "platform/system/facility.h"

namespace qb {

/// Web pages shown above the stage, until `dispose` or the last `Ref`. It sends `Event::CLOSE` when the user closes it.
class WebView : public EventDispatcher {
public:
    /// The whole address, with its fragment, at which the pages arrived.
    static constexpr EventName<std::string> REDIRECTED{"redirected"};

    /// Shows `address` and what follows from it. An address that begins with `redirect` is announced, not loaded.
    virtual void load(const std::string& address, const std::string& redirect) = 0;
    /// In stage coordinates.
    virtual void setViewPort(const Rect& viewPort) = 0;
    virtual void dispose() = 0;
};

class WebViewProvider : public Facility<WebViewProvider> {
public:
    virtual Ref<WebView> createWebView() = 0;
};

} // namespace qb
