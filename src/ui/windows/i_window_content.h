#pragma once

#include "base/ref.h"

namespace qb {

class Window;

/// A content that knows its window. The window introduces itself when it is made.
class IWindowContent {
public:
    Ref<Window> window() const { return _window.lock(); }
    virtual void setWindow(const Ref<Window>& window) { _window = window; }
    /// Escape, in a window that has no close button: true when the content took it as its answer.
    virtual bool dismiss() { return false; }

protected:
    ~IWindowContent() = default;

    Weak<Window> _window;
};

} // namespace qb
