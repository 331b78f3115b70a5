#pragma once

#include "base/ref.h"

#include <vector>

namespace qb {

class DisplayObject;
class Sprite;

/// The group whose stops Tab visits: the innermost group around `focus`, or with no focus, or one under a barrier
/// (`Sprite::tabBarrier`), the topmost group that shows, or else `root` itself. A group that hid around the focus is
/// passed over. A showing group that names in its declared order something outside itself, such as a list beside its
/// window, is around what that entry holds.
Sprite& tabGroupOf(Sprite& root, const DisplayObject* focus);

/// The stops of a group in the order Tab visits them: its declared order, or else reading order, row by row from the
/// top and each row from the left. Stops inside a group within it belong to that inner group, and what lies inside a
/// stop, such as the entry of a text control, belongs to the stop, unless the stop lets its own follow it
/// (`Sprite::tabChildren`). What another showing group declares belongs to that group's chain and to no other.
std::vector<Ref<DisplayObject>> focusChain(Sprite& group);

/// Where Tab leads from `focus`, or Shift+Tab with `back`: the stop after the one that holds the focus in its group,
/// from the last one back to the first. A focus that is no stop now, disabled or hidden while it held it, leads on
/// from the place it has in that order. With no focus in the group, the first stop, or the last one going back. Null
/// when the group has none but the focus.
Ref<DisplayObject> nextStop(Sprite& root, const Ref<DisplayObject>& focus, bool back);

} // namespace qb
