#pragma once

#include "ui/controls/i_selectable.h"
#include "ui/core/container.h"

namespace qb {

/// A row of a `List`, which gives it its width and place. After the user has changed `selected` it announces
/// `Event::SELECT`; in a `ComplexList` it announces `Event::RESIZE` when its height has changed.
class IListRenderer : public Container, public ISelectable {
public:
    /// Called once, when the list drops the row for good.
    virtual void remove() {}
};

} // namespace qb
