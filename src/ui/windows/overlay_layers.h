#pragma once

namespace qb {

class Sprite;

/// Puts the window layer, with its tool tips, the pop-up layer and the busy cursor above what `root` holds so far, and
/// keeps their managers in service for as long as it lives. `root` lies at the stage's origin.
class OverlayLayers {
public:
    explicit OverlayLayers(Sprite& root);
    OverlayLayers(const OverlayLayers&) = delete;
    OverlayLayers& operator=(const OverlayLayers&) = delete;
    ~OverlayLayers();
};

} // namespace qb
