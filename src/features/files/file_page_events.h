#pragma once

#include "base/event.h"
#include "model/fwd.h"

namespace qb {

class DisplayObject;

/// The requests that reach the file page from its tool bar and from its viewers.
struct FilePageEvents {
    FilePageEvents() = delete;

    /// On the bus: remove the open file.
    static constexpr EventName<Ref<Task>> DELETE_ITEM{"deleteItem"};
    /// Bubbling up to the page: go back to the file's project.
    static constexpr EventName<Ref<Task>> MOVE_UP{"moveUp", Bubbles::YES};
    /// From a part of the page to its owner, whose height then changed: the payload is a new part to bring into
    /// view, or empty.
    static constexpr EventName<Ref<DisplayObject>> CHANGE_FILLED_HEIGHT{"changeFilledHeight"};
    /// From a version's block, whose viewer the user pressed.
    static constexpr EventName<> VIEWER_PRESSED{"viewerPressed"};
    /// From the page's content to the page, which then shows the new version's tool bar.
    static constexpr EventName<> SHOWN_VERSION_CHANGE{"shownVersionChange"};
};

} // namespace qb
