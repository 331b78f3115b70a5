#pragma once

#include "ui/core/container.h"

namespace qb {

/// Base of `HBox` and `VBox`. A box lays its children out when it is sized or given its elements, and at no other time.
class Box : public Container {
public:
    /// Replaces all children.
    void setElements(std::vector<Ref<DisplayObject>> elements);

    Color backgroundColor() const { return _backgroundColor; }
    void setBackgroundColor(Color color);
    double backgroundAlpha() const { return _backgroundAlpha; }
    void setBackgroundAlpha(double alpha);

    // These take effect at the next layout.
    int paddingX = 0;
    int paddingY = 0;
    int gap = 0;
    /// Even an invisible background catches the pointer.
    bool showBackground = false;

protected:
    enum class Direction { HORIZONTAL, VERTICAL };

    void draw() override;
    void layOut(Direction direction);

private:
    Color _backgroundColor = AppColors::RED;
    double _backgroundAlpha = 0;
};

} // namespace qb
