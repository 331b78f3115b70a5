#pragma once

#include "ui/windows/window.h"

namespace qb {

struct WindowOptions {
    /// These two are for a window that the manager makes.
    bool showBorder = true;
    bool showCloseButton = true;
    bool lockPosition = false;
    bool lockX = true;
    bool lockY = true;
    bool modal = true;
};

/// Owns the open windows, keeps them centred, and blocks what lies under a modal one.
class WindowManager {
public:
    WindowManager() = delete;

    static void init(const Ref<Sprite>& layer);
    /// Removes all windows and forgets the layer.
    static void dispose();
    /// Also holds the tool tips and the busy overlays.
    static Ref<Sprite> layer();

    static Ref<Window> createWindow(const Ref<DisplayObject>& content, const WindowOptions& options = {});
    /// Stands at `position` until the windows are next placed.
    static Ref<Window> createWindowXY(const Ref<DisplayObject>& content, Point position,
                                      const WindowOptions& options = {});
    static Ref<Window> showWindow(const Ref<Window>& window, const WindowOptions& options = {});

    /// Does nothing for an empty reference.
    static void removeWindow(Ref<Window> window);
    static void removeWindow(const Weak<Window>& window) { removeWindow(window.lock()); }
    static void removeWindow(Window* window) { removeWindow(Ref<Window>(window)); }
    static void removeAllWindows();

    /// Oldest first.
    static const std::vector<Ref<Window>>& windows();
    static Ref<Window> getWindowByContent(const Ref<DisplayObject>& content);

    /// Raises an open window, and blocks everything else.
    static void setTopWindow(const Ref<Window>& window);
    /// Fits and centres every window again.
    static void updateDisplay();
    /// Takes the blocker away, and leaves the windows.
    static void clearModality();
};

} // namespace qb
