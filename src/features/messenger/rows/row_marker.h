#pragma once

#include "base/ref.h"
#include "platform/display/icon.h"

#include <optional>

namespace qb {

class Container;
class DisplayObject;

/// The marker that a row shows in a selection mode of the contact list: a two-state picture, or a check box. It
/// follows the row's selection and pulses once it appears.
class RowMarker {
public:
    struct Pictures {
        const Icon* up;
        const Icon* down;
    };
    /// No pictures give a check box.
    using Kind = std::optional<Pictures>;

    /// Replaces the present marker, if any.
    void show(Container& row, const Kind& kind, bool selected);
    void remove();
    void setSelected(bool selected);
    bool shown() const { return _marker != nullptr; }
    /// Stands at the row's right end, centred in `height`; gives where the row's caption must end.
    double place(double rowWidth, double height) const;

private:
    Ref<DisplayObject> _marker;
    bool _checkBox = false;
};

} // namespace qb
