#pragma once

#include "model/fwd.h"

namespace qb {

class DisplayObject;
class Window;

/// The two windows that the contact list's dialogs share: the choice window, modal, that asks what to do, and the
/// selection window beside the contact list, of which there is at most one. Every flow asks here before it opens.
class PickWindows {
public:
    PickWindows() = delete;

    static Ref<Window> openChoice(const Ref<DisplayObject>& dialog);
    /// Not modal, so that the contact list beside it can be used; an invitation form is.
    static Ref<Window> openSelection(const Ref<DisplayObject>& dialog, bool modal = false);
    static bool choiceOpen();
    static bool selectionOpen();
    /// Removes whichever choice window is open.
    static void closeChoice();
};

} // namespace qb
