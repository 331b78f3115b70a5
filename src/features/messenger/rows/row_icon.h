#pragma once

#include "base/ref.h"
#include "platform/display/icon.h"

namespace qb {

class IconImage;
class Sprite;

/// The icon at a row's left end, in one of two looks that stand in the same place; the row's caption begins after it.
class RowIcon {
public:
    static constexpr double LEFT = 10;

    RowIcon(const Icon& normal, const Icon& lit);

    /// Adds both looks to the row, the normal one showing.
    void addTo(Sprite& row, double scale = 1);
    /// Shows the lit look in place of the normal one, or the normal one again.
    void setLit(bool lit);
    void hide();
    /// Stands at the left, centred in `height`.
    void place(double height);
    /// Where the row's caption begins.
    double captionX() const;
    /// Whichever of the two lies lower among the row's children.
    const Ref<IconImage>& lowest() const { return _normal; }

private:
    Ref<IconImage> _normal;
    Ref<IconImage> _lit;
};

} // namespace qb
