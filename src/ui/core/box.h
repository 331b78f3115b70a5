#pragma once

#include "ui/core/container.h"

namespace qb {

/// Base of `HBox` and `VBox`: a row or a column that lays its children out from their preferred sizes.
///
/// Along the box each showing child takes its fixed size, else its preferred one, and those that stretch (`JUSTIFY`
/// along) share what is left; across, a child that stretches fills the room inside the padding and the others keep
/// their measure and stand by their alignment, or by the box's. Hidden children take no room and no gap, unless the
/// box keeps their room (`setKeepsHiddenRoom`). The box lays
/// out when it is sized or given its elements, and before the next frame when a child comes or goes or its measure
/// changes. Its own preferred size is that of its children with the gaps and the padding; what stretches counts with
/// its fixed size alone.
class Box : public Container {
public:
    /// Replaces all children.
    void setElements(std::vector<Ref<DisplayObject>> elements);

    Color backgroundColor() const { return _backgroundColor; }
    void setBackgroundColor(Color color);
    double backgroundAlpha() const { return _backgroundAlpha; }
    void setBackgroundAlpha(double alpha);

    int paddingX() const { return _paddingX; }
    int paddingY() const { return _paddingY; }
    void setPadding(int x, int y);
    void setPadding(int all) { setPadding(all, all); }
    int gap() const { return _gap; }
    void setGap(int gap);
    /// Where a child that asks for nothing in particular (`AUTO`) stands across the box.
    LayoutTypes align() const { return _align; }
    void setAlign(LayoutTypes align);
    /// Whether the offsets the box gives are whole pixels, rounded to the nearest with halves away from zero, as
    /// `std::round((W - w) / 2)` centres: across, a centred child stands at the rounded half of the room it leaves and
    /// one at the far end at the rounded remainder; along, each child starts at the rounded end of the one before and
    /// its gap, and children that stretch share what is left in whole pixels, each ending at a rounded fraction of it,
    /// so that what follows them ends at the far end. Otherwise a centred child stands at the exact half, and offsets
    /// along are cut to whole pixels.
    bool wholePixels() const { return _wholePixels; }
    void setWholePixels(bool whole);
    /// Whether a hidden child keeps its room and its gap, so that its neighbours stand where they stand while it shows.
    bool keepsHiddenRoom() const { return _keepsHiddenRoom; }
    void setKeepsHiddenRoom(bool keeps);

    /// Even an invisible background catches the pointer.
    bool showBackground = false;

    Size preferredSize() const override;

protected:
    enum class Direction { HORIZONTAL, VERTICAL };

    explicit Box(Direction direction);

    void draw() override;
    void layOutChildren() override;

private:
    Direction _direction;
    Color _backgroundColor = AppColors::RED;
    double _backgroundAlpha = 0;
    int _paddingX = 0;
    int _paddingY = 0;
    int _gap = 0;
    LayoutTypes _align = LayoutTypes::AUTO;
    bool _wholePixels = false;
    bool _keepsHiddenRoom = false;
};

} // namespace qb
