#pragma once

#include "base/geometry.h"

#include <string>
#include <vector>

namespace qb {

/// What the stage asks of the window that shows it.
class StageHost {
public:
    virtual void scheduleRender() = 0;
    /// These areas of the stage's picture, in device pixels, have been painted anew.
    virtual void present(const std::vector<Rect>& areas) = 0;
    virtual void resizeTo(Size size) = 0;
    /// The largest size that the window can take and still lie whole inside the free area of its screen.
    virtual Size roomOnScreen() const = 0;
    virtual void setFullScreen(bool fullScreen) = 0;
    /// One of the names of `Cursors`.
    virtual void showCursor(const std::string& name) = 0;
    /// The focus moved, or the focused text or its caret changed.
    virtual void textInputChanged() = 0;
    virtual void showSoftKeyboard() = 0;

protected:
    ~StageHost() = default;
};

} // namespace qb
