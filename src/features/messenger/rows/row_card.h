#pragma once

#include "base/ref.h"

namespace qb {

class DisplayObject;
class Window;

/// Opens a card beside a contact-list row: a framed window without a close button that is not modal, its right edge
/// 10 pixels left of the row, its middle at the row's (`rowHeight` high) and kept 6 pixels above the stage's bottom.
Ref<Window> openRowCard(const Ref<DisplayObject>& content, const DisplayObject& row, double rowHeight);

} // namespace qb
