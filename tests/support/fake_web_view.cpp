/*
 * Records what a view is asked to load and turns an arrival or a closing into the events that a
 * real view would dispatch, unless the view was disposed.
 */
#include "support/fake_web_view.h"

namespace qb::test {

void FakeWebView::load(const std::string& opened, const std::string& redirectTo) {
    address = opened;
    redirect = redirectTo;
    if (!answer)
        return;
    // Posted so that load returns before any event arrives; the reference keeps the view alive
    // until then.
    EventLoop::post([view = Ref<FakeWebView>(this), opened] {
        if (const std::string landing = view->answer(opened); !landing.empty())
            view->arriveAt(landing);
    });
}

void FakeWebView::arriveAt(const std::string& landing) {
    if (!disposed)
        dispatchEvent(REDIRECTED, landing);
}

void FakeWebView::close() {
    if (!disposed)
        dispatchEvent(Event::CLOSE);
}

Ref<WebView> FakeWebViews::createWebView() {
    const auto view = make<FakeWebView>();
    view->answer = answer;
    made.push_back(view);
    return view;
}

} // namespace qb::test
