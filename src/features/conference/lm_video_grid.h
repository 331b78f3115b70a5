#pragma once

#include "features/conference/video_grid.h"

namespace qb {

/// The video grid of the messenger column's Video tab: no camera button, and the tiles start at the top.
class LMVideoGrid : public VideoGrid {
public:
    explicit LMVideoGrid(const Ref<AbstractConference>& conference) : VideoGrid(conference) {}

    bool opened() const { return true; }

protected:
    void build() override;
    void draw() override;
    double roomAbove() const override { return 0; }
};

} // namespace qb
