#pragma once

#include "base/ref.h"

namespace qb {

class DisplayObject;
class Sprite;

/// The layer above the windows, for drop-down lists, menus and balloons. Closing a pop-up is its owner's business.
class PopUpManager {
public:
    PopUpManager() = delete;

    /// Adds the layer on top of `parent`, which lies at the stage's origin.
    static void initialize(Sprite& parent);
    static void dispose();
    static Ref<Sprite> layer();

    /// Puts it on top. With a parent, it takes that one's width and stands directly under it.
    static void showPopUp(const Ref<DisplayObject>& popUp, const Ref<DisplayObject>& parent = {});
    /// Does nothing for what is not on the layer.
    static void removePopUp(const Ref<DisplayObject>& popUp);
};

} // namespace qb
