/*
 * Opens the loss alert unless the last one is still there; a call made meanwhile is dropped along
 * with its onOk handler.
 */
#include "connections/connection_loss_alert.h"

#include "ui/windows/window.h"

namespace qb {

namespace {
Weak<Window> openAlert;
} // namespace

Ref<Window> ConnectionLossAlert::show(const RichText& message, const Alert::Handler& onOk) {
    if (openAlert && !openAlert->removed())
        return nullptr;
    const Ref<Window> window = Alert::show(message, onOk);
    openAlert = window;
    return window;
}

} // namespace qb
