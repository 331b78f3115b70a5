#include "features/messenger/dialogs/pick_windows.h"

#include "base/lists.h"
#include "platform/display/stage.h"
#include "platform/input/stage_input.h"
#include "ui/windows/window.h"
#include "ui/windows/window_manager.h"

namespace qb {
namespace {

Weak<Window>& choice() {
    static Weak<Window> window;
    return window;
}

Weak<Window>& selection() {
    static Weak<Window> window;
    return window;
}

/// A pick window takes the place of what was clicked, often the choice before it: the rest of a double click must not
/// reach a button or a row of it that the user has not seen yet.
Ref<Window> open(const Ref<DisplayObject>& dialog, bool modal) {
    Stage::instance().input().absorbDoubleClick();
    return WindowManager::createWindow(dialog, {.showBorder = true, .showCloseButton = true, .modal = modal});
}

bool isOpen(const Weak<Window>& kept) {
    const Ref<Window> window = kept.lock();
    return window && qb::contains(WindowManager::windows(), window);
}

} // namespace

Ref<Window> PickWindows::openChoice(const Ref<DisplayObject>& dialog) {
    const Ref<Window> window = open(dialog, true);
    choice() = window;
    return window;
}

Ref<Window> PickWindows::openSelection(const Ref<DisplayObject>& dialog, bool modal) {
    const Ref<Window> window = open(dialog, modal);
    selection() = window;
    return window;
}

bool PickWindows::choiceOpen() {
    return isOpen(choice());
}

bool PickWindows::selectionOpen() {
    return isOpen(selection());
}

void PickWindows::closeChoice() {
    if (choiceOpen())
        WindowManager::removeWindow(choice());
}

} // namespace qb
