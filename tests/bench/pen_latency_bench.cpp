#include "base/event_loop.h"
#include "base/text.h"
#include "bench/figure.h"
#include "features/viewers/drawing_board.h"
#include "model/media/drawing_utils.h"
#include "platform/display/bitmap.h"
#include "platform/display/stage.h"
#include "platform/input/stage_input.h"

#include <cmath>
#include <memory>

namespace qb::bench {
namespace {

constexpr double SHOWN_WIDTH = 1200;
constexpr double SHOWN_HEIGHT = 800;
constexpr int STROKES = 1000;
constexpr int POINTS = 30;
constexpr int TURNS = 15;
constexpr int MOVES = 101;

/// Wavy strokes spread over the whole picture, of one tool and in a few colours.
Strokes manyStrokes(const char* type, double width, double height) {
    const std::string look = std::string(type) == "curve" ? "|2|" : "|5|";
    Strokes strokes;
    for (int i = 0; i < STROKES; ++i) {
        std::vector<std::string> points;
        const double x = std::fmod(i * 617.0, width - 400) + 100;
        const double y = std::fmod(i * 389.0, height - 200) + 100;
        for (int p = 0; p < POINTS; ++p)
            points.push_back(concat(x + p * 10, ":", y + 40 * std::sin(p / 3.0)));
        strokes.push_back(DrawingUtils::decode(
            concat("0.4|", (i % 4) * 0x3F3F00 + 0xFF, look, 7, "|", type, "|0|", join(points, "/"))));
    }
    return strokes;
}

/// A picture of that size on a new stage, the tool pressed on it; `move` is one pointer move and the frame that shows
/// it. The stage goes with it.
class Drawing {
public:
    Drawing(DrawTool tool, const char* type, double width, double height, bool crowded) {
        EventLoop::turn(&Stage::reset);
        Stage& stage = Stage::instance();
        const double scale = std::min(SHOWN_WIDTH / width, SHOWN_HEIGHT / height);
        const auto picture = stage.add<Bitmap>(make<BitmapData>(width, height, 0xFF808080));
        picture->setScaleX(scale);
        picture->setScaleY(scale);
        const auto board = stage.add<DrawingBoard>(width, height, 0, 0);
        board->setSize(width * scale, height * scale);
        board->setInputType(tool);
        if (crowded)
            board->drawCurves(manyStrokes(type, width, height));
        stage.render();
        _start = {board->width() / 2, board->height() / 2};
        stage.input().mouseDown(_start);
        stage.render();
    }
    Drawing(const Drawing&) = delete;
    Drawing& operator=(const Drawing&) = delete;
    ~Drawing() {
        Stage::instance().input().mouseUp(_start);
        EventLoop::turn(&Stage::reset);
    }

    void move() {
        ++_step;
        Stage::instance().input().mouseMove({_start.x + 3 * std::sin(_step), _start.y + _step * 0.05});
        Stage::instance().render();
    }

private:
    Point _start;
    int _step = 0;
};

Side drawing(DrawTool tool, const char* type, double width, double height, bool crowded) {
    return [=] {
        const auto shown = std::make_shared<Drawing>(tool, type, width, height, crowded);
        return [shown] { shown->move(); };
    };
}

// A crowded picture five times as wide against a bare one of the shown size, in turns on a new stage each.
double latencyRatio(DrawTool tool, const char* type) {
    return cpuRatio(TURNS, MOVES, drawing(tool, type, 6000, 4000, true), drawing(tool, type, 1200, 833, false));
}

const Figure PEN("pen_latency", 2, [] { return latencyRatio(DrawTool::DRAW, "curve"); });
const Figure HIGHLIGHTER("pen_latency_highlighter", 2,
                         [] { return latencyRatio(DrawTool::HIGHLIGHTER, "highlighter"); });

} // namespace
} // namespace qb::bench
