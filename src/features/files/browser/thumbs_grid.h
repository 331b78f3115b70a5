#pragma once

#include "ui/core/container.h"

#include <vector>

namespace qb {

class Scroller;
class ThumbButton;

/// The scrolling grid of a thumbnail browser: thumbnails in rows by name, spread so that a full row spans the width.
class ThumbsGrid : public Container {
public:
    static constexpr double MARGIN = 5;

    using Thumbs = std::vector<Ref<ThumbButton>>;

    /// In display order, after the last layout.
    const Thumbs& thumbs() const { return _thumbs; }
    void add(const Ref<ThumbButton>& thumb);
    /// Lets go of every thumbnail.
    void clear();
    /// Moves the thumbnails up by this much, as the scroller does.
    void scrollToY(double y);

protected:
    void build() override;
    void draw() override;

private:
    void placeThumbs();

    Ref<Sprite> _content;
    Ref<Scroller> _scroller;
    Thumbs _thumbs;
    double _gridHeight = 0;
};

} // namespace qb
