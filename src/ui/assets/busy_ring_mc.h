#pragma once

#include "platform/display/sprite.h"

namespace qb {

/// A ring that turns while something is going on. It runs from the start, and costs nothing while off the stage.
class BusyRingMc : public Sprite {
public:
    explicit BusyRingMc(double diameter = 15);

    bool playing() const { return _playing; }
    void play();
    void stop();
    /// Turns inside `host` while `shown`, and leaves it otherwise.
    void showIn(Sprite& host, bool shown);

private:
    void followFrames();
    void ignoreFrames();
    void onFrame();
    void draw();

    double _diameter;
    bool _playing = true;
};

} // namespace qb
