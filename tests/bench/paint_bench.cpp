/*
 * Measures what painting costs on a stage of 5,000 shapes. One figure sets the change of a single
 * shape against a change of the whole stage; the other counts the frames painted while nothing
 * visible changes. Both build the same stage and reset it at the end, as there is one shared
 * instance.
 */
#include "base/event_loop.h"
#include "bench/figure.h"
#include "platform/display/app_window.h"
#include "platform/display/stage.h"

namespace qb::bench {
namespace {

constexpr int NODES = 5000;
constexpr int COLUMNS = 100;
constexpr double IDLE_MS = 2000;

/// A new stage with all nodes under one parent, the hardest case for skipping.
Stage& crowdedStage() {
    EventLoop::turn(&Stage::reset);
    Stage& stage = Stage::instance();
    for (int i = 0; i < NODES; ++i) {
        const auto node = stage.add<Shape>();
        node->graphics().beginFill(i * 997).drawRoundRect(0, 0, 20, 20, 6);
        // The steps of 12 and 15 are smaller than a shape's 20, so neighbours overlap: shape 137
        // lies at x 444, y 15.
        node->setPosition(i % COLUMNS * 12, i / COLUMNS * 15);
    }
    stage.render();
    return stage;
}

const Figure SMALL_CHANGE("paint_small_change", 0.05, [] {
    Stage& stage = crowdedStage();
    // Index 2550 is row 25, column 50, the middle of the grid.
    const auto node = stage.getChildAt(NODES / 2 + COLUMNS / 2);
    // The two take turns on the one stage.
    const Side small = [&] {
        return [&] {
            // From 1 the alpha goes to 0.5 and back, so each call is a real change.
            node->setAlpha(1.5 - node->alpha());
            stage.render();
        };
    };
    const Side all = [&] {
        return [&] {
            stage.setColor(stage.color() ^ 1);
            stage.render();
        };
    };
    const double ratio = cpuRatio(11, 11, small, all);
    EventLoop::turn(&Stage::reset);
    return ratio;
});

const Figure IDLE_FRAMES("paint_idle_frames", 0, [] {
    Stage& stage = crowdedStage();
    // Shape 0 already lies at x 0, so every frame writes an unchanged value.
    stage.on(DisplayEvent::ENTER_FRAME, &stage, [&] { stage.getChildAt(0)->setX(0); });
    int frames = 0;
    {
        AppWindow window(stage);
        window.show();
        // The window's first paints have to be over before the count starts.
        EventLoop::runUntil([&] { return window.isExposed() && !stage.needsRender(); });
        const int before = stage.framesPainted();
        EventLoop::runUntil([] { return false; }, IDLE_MS);
        frames = stage.framesPainted() - before;
    }
    EventLoop::turn(&Stage::reset);
    return frames;
});

} // namespace
} // namespace qb::bench
