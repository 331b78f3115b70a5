/*
 * Draws a faint circle with an arc going round on it, again at each frame while it shows. Frames
 * are followed only while the ring is both playing and on the stage: play and stop change the
 * first, the stage events react to the second, so a ring taken off while playing resumes when it
 * returns.
 */
#include "ui/assets/busy_ring_mc.h"

#include "base/clock.h"
#include "ui/core/app_colors.h"

#include <numbers>

namespace qb {

namespace {

constexpr double FULL_TURN = 2 * std::numbers::pi;
constexpr double TURN_MILLISECONDS = 900;
constexpr double ARC = FULL_TURN / 3;
constexpr int ARC_SEGMENTS = 12;
constexpr double THICKNESS_SHARE = 0.14;

} // namespace

BusyRingMc::BusyRingMc(double diameter) : _diameter(diameter) {
    setName("BusyRingMc");
    on(DisplayEvent::ADDED_TO_STAGE, this, &BusyRingMc::followFrames);
    on(DisplayEvent::REMOVED_FROM_STAGE, this, &BusyRingMc::ignoreFrames);
    draw();
}

void BusyRingMc::play() {
    _playing = true;
    followFrames();
}

void BusyRingMc::stop() {
    _playing = false;
    ignoreFrames();
}

void BusyRingMc::showIn(Sprite& host, bool shown) {
    // A ring held by another parent counts as not shown here, so hiding it from this host leaves
    // it alone.
    if (shown == (parent() == &host))
        return;
    if (!shown) {
        stop();
        host.removeChild(this);
        return;
    }
    host.addChild(this);
    play();
}

void BusyRingMc::followFrames() {
    if (_playing && stage())
        on(DisplayEvent::ENTER_FRAME, this, &BusyRingMc::onFrame);
}

void BusyRingMc::ignoreFrames() {
    off(DisplayEvent::ENTER_FRAME, this, &BusyRingMc::onFrame);
}

void BusyRingMc::onFrame() {
    if (isShowing())
        draw();
}

void BusyRingMc::draw() {
    const double centre = _diameter / 2;
    const double thickness = _diameter * THICKNESS_SHARE;
    // Keeps the stroke inside the square: a diameter of 20 gives thickness 2.8 and radius 7.9, so
    // the outer edge lies 9.3 from the centre, within 10.
    const double radius = centre - thickness * 0.75;
    // Taken from the clock, not a frame count, so lost frames do not slow the turning; 450 ms make
    // half a turn.
    const double start = FULL_TURN * Clock::elapsed() / TURN_MILLISECONDS;

    std::vector<Point> arc;
    for (int i = 0; i <= ARC_SEGMENTS; ++i) {
        const double angle = start + ARC * i / ARC_SEGMENTS;
        arc.push_back({centre + radius * std::cos(angle), centre + radius * std::sin(angle)});
    }
    // The invisible square keeps the size steady while the arc goes round.
    graphics().clear().beginFill(AppColors::BLACK, 0).drawRect(0, 0, _diameter, _diameter).endFill();
    graphics().lineStyle(thickness, AppColors::GRAY_7, 0.6).drawCircle(centre, centre, radius);
    graphics().lineStyle(thickness, AppColors::ACCENT).drawPolyline(arc);
}

} // namespace qb
