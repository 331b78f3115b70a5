#include "base/event_loop.h"
#include "base/text.h"
#include "bench/figure.h"
#include "features/viewers/drawing_board.h"
#include "model/media/drawing_utils.h"
#include "platform/display/bitmap.h"
#include "platform/display/stage.h"
#include "platform/input/stage_input.h"

#include <cmath>

namespace qb::bench {
namespace {

constexpr double SHOWN_WIDTH = 1200;
constexpr double SHOWN_HEIGHT = 800;
constexpr int STROKES = 1000;
constexpr int POINTS = 30;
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

/// One pointer move while the tool is pressed, and the frame that shows it, over a picture of that size.
double moveSeconds(DrawTool tool, const char* type, double width, double height, bool crowded) {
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

    StageInput& input = stage.input();
    const Point start{board->width() / 2, board->height() / 2};
    input.mouseDown(start);
    stage.render();
    int step = 0;
    const double seconds = medianSeconds(MOVES, [&] {
        ++step;
        input.mouseMove({start.x + 3 * std::sin(step), start.y + step * 0.05});
        stage.render();
    });
    input.mouseUp(start);
    EventLoop::turn(&Stage::reset);
    return seconds;
}

double latencyRatio(DrawTool tool, const char* type) {
    return moveSeconds(tool, type, 6000, 4000, true) / moveSeconds(tool, type, 1200, 833, false);
}

const Figure PEN("pen_latency", 2, [] { return latencyRatio(DrawTool::DRAW, "curve"); });
const Figure HIGHLIGHTER("pen_latency_highlighter", 2,
                         [] { return latencyRatio(DrawTool::HIGHLIGHTER, "highlighter"); });

} // namespace
} // namespace qb::bench
