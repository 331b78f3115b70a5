/*
 * Measures frame rate and memory use, and shows both as graphs with readouts in a draggable
 * window. A frame listener counts frames over spans of at least SAMPLE_MS, and a timer calls
 * sample, which adds to the statistics and updates the window. All of this shares one State: init
 * must supply the container before open can do anything, and close undoes the listeners that open
 * and buildWindow put on the stage. The statistics lie outside the window, so they carry on when
 * it is closed and opened again, until reset.
 */
#include "features/diagnostics/perfomance_monitor.h"

#include "base/clock.h"
#include "base/date.h"
#include "base/numbers.h"
#include "base/text.h"
#include "base/timer.h"
#include "features/diagnostics/diagnostic_window_drag.h"
#include "features/diagnostics/graph.h"
#include "platform/display/display_event.h"
#include "platform/display/filters.h"
#include "platform/display/stage.h"
#include "platform/input/mouse_event.h"
#include "platform/system/process_memory.h"
#include "ui/assets/window_border.h"
#include "ui/core/app_colors.h"
#include "ui/core/container.h"
#include "ui/core/text_field.h"
#include "ui/core/v_box.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace qb {
namespace {

constexpr int INSET = 20;
// 510 plus an INSET of 20 on either side makes the window's WIDTH of 550, so these values have to
// change together.
constexpr double GRAPH_WIDTH = 510;
constexpr double GRAPH_HEIGHT = 50;
constexpr double HEADING_SIZE = 13;
constexpr double READOUT_SIZE = 10;
constexpr double HEADING_HEIGHT = 20;
constexpr double READOUT_HEIGHT = 18;
constexpr int SECTION_GAP = 12;
constexpr std::string_view SEPARATOR = "   |   ";

/// Current, average, smallest and largest of the samples so far.
struct Statistics {
    double current = 0;
    double sum = 0;
    int count = 0;
    // The infinite start values make the first sample both minimum and maximum.
    double minimum = std::numeric_limits<double>::infinity();
    double maximum = -std::numeric_limits<double>::infinity();

    void add(double value) {
        current = value;
        sum += value;
        ++count;
        minimum = std::min(minimum, value);
        maximum = std::max(maximum, value);
    }
    // Samples of 50 and 60 give 110 / 2 = 55. Without samples the result is 0, not a division by
    // zero.
    double average() const { return count ? sum / count : 0; }
};

struct Window {
    Ref<Container> frame;
    Ref<Graph> fpsGraph;
    Ref<Graph> memoryGraph;
    Ref<TextField> fpsText;
    Ref<TextField> memoryText;
    Ref<Timer> timer;
};

struct State {
    bool initialized = false;
    // Weak, so the monitor does not keep the container alive; once it is gone, open does nothing.
    Weak<Sprite> container;
    std::optional<Window> window;
    Statistics fps;
    Statistics memory;
    // The frame count of the running span, and the rate of the last completed one.
    double spanStart = 0;
    int spanFrames = 0;
    std::optional<double> completedRate;
};

State& state() {
    static State kept;
    return kept;
}

// Runs on each frame while the window is open. The frame that brings the span to SAMPLE_MS or more
// completes it and starts the next.
void countFrame() {
    State& kept = state();
    ++kept.spanFrames;
    const double now = Clock::elapsed();
    if (now - kept.spanStart < PerfomanceMonitor::SAMPLE_MS)
        return;
    // Divides by the time that really passed, since a span ends on a frame and can overrun: 30
    // frames in 1200 ms give 30 * 1000 / 1200 = 25.
    kept.completedRate = kept.spanFrames * MS_PER_SECOND / (now - kept.spanStart);
    kept.spanFrames = 0;
    kept.spanStart = now;
}

double frameRate() {
    State& kept = state();
    // The exchange hands out a completed rate once. If no further span completes before the next
    // sample, the rate comes from the running span, so it sinks during a stall instead of
    // repeating the old figure.
    if (const auto completed = std::exchange(kept.completedRate, std::nullopt))
        return *completed;
    const double running = Clock::elapsed() - kept.spanStart;
    // 10 frames in the first 500 ms of a span give 20. The check avoids dividing by zero when no
    // time has passed.
    return running > 0 ? kept.spanFrames * MS_PER_SECOND / running : 0;
}

/// A line of text as wide as the graphs, in a slot of the given height.
Ref<TextField> makeText(double size, bool bold, double slot) {
    const auto text = make<TextField>(bold ? AppFontNames::FREESET : AppFontNames::ARIAL, size, AppColors::TEXT, bold,
                                      AutoSize::NONE);
    text->setWidth(GRAPH_WIDTH);
    text->setFixedHeight(slot);
    return text;
}

Window buildWindow() {
    Window window;
    window.frame = make<Container>();
    Container& frame = *window.frame;
    const auto border = frame.add<WindowBorder>();
    border->setSize(PerfomanceMonitor::WIDTH, PerfomanceMonitor::HEIGHT);
    border->setFilters({GlowFilter{.color = 0, .alpha = 0.7, .blurX = 20, .blurY = 20, .strength = 1, .quality = 3}});
    // The handlers refer to the container itself, not to the local Window, so they remain usable
    // after this function returns, for as long as the frame lives.
    border->on(MouseEvent::MOUSE_DOWN, window.frame.get(),
               [&frame] { dragKeepingOnStage(frame, frame.width(), frame.height()); });
    // Listens on the stage so that a release beyond the border also ends the drag. The frame
    // pointer is the owner by which close removes this listener.
    Stage::instance().on(MouseEvent::MOUSE_UP, window.frame.get(), [&frame] { frame.stopDrag(); });

    // A column of sections, each a heading over its graph over the readout of its figures.
    std::vector<Ref<DisplayObject>> sections;
    // The tuples carry pointers to the fields of the local Window, so the loop body fills in the
    // graph and readout of each section.
    for (const auto& [heading, graph, readout] :
         {std::tuple{"FPS", &window.fpsGraph, &window.fpsText}, {"MEMORY", &window.memoryGraph, &window.memoryText}}) {
        const auto title = makeText(HEADING_SIZE, true, HEADING_HEIGHT);
        title->setText(heading);
        *graph = make<Graph>(GRAPH_WIDTH, GRAPH_HEIGHT);
        *readout = makeText(READOUT_SIZE, false, READOUT_HEIGHT);
        const auto section = make<VBox>();
        section->setElements({title, *graph, *readout});
        sections.push_back(section);
    }
    const auto column = frame.add<VBox>();
    column->setPadding(INSET, INSET / 2);
    column->setGap(SECTION_GAP);
    column->setElements(sections);
    frame.setSize(PerfomanceMonitor::WIDTH, PerfomanceMonitor::HEIGHT);
    const Stage& stage = Stage::instance();
    // Rounding gives whole coordinates: a stage 1001 wide puts the frame at 226, not 225.5.
    frame.setPosition(std::round((stage.stageWidth() - PerfomanceMonitor::WIDTH) / 2),
                      std::round((stage.stageHeight() - PerfomanceMonitor::HEIGHT) / 2));
    return window;
}

// Minimum and maximum are infinite before the first sample; such values are shown as zero.
std::string fixed(double value) {
    return toFixed(std::isfinite(value) ? value : 0, 3);
}

} // namespace

void PerfomanceMonitor::init(const Ref<Sprite>& container) {
    State& kept = state();
    if (kept.initialized)
        throw std::logic_error("PerfomanceMonitor already initialized.");
    kept.initialized = true;
    kept.container = container;
}

void PerfomanceMonitor::open() {
    State& kept = state();
    const Ref<Sprite> container = kept.container.lock();
    // Opening is a no-op before init, after the container is gone, or while a window is already
    // open.
    if (!container || kept.window)
        return;
    kept.window = buildWindow();
    // Starts a new span, so that the time spent closed does not lower the first rate.
    kept.spanStart = Clock::elapsed();
    kept.spanFrames = 0;
    Stage::instance().on(DisplayEvent::ENTER_FRAME, &countFrame);
    kept.window->timer = Timer::every(SAMPLE_MS, &PerfomanceMonitor::sample);
    container->addChild(kept.window->frame);
}

void PerfomanceMonitor::close() {
    State& kept = state();
    if (!kept.window)
        return;
    // Two removals are needed: countFrame was added without an owner, the mouse listener under the
    // frame's pointer. Both come before the window is released, while that pointer is still at
    // hand.
    Stage::instance().off(DisplayEvent::ENTER_FRAME, &countFrame);
    Stage::instance().off(kept.window->frame.get());
    kept.window->frame->removeFromParent();
    kept.window.reset();
}

bool PerfomanceMonitor::isOpen() {
    return state().window.has_value();
}

// The statistics grow even without a window; only the graphs and texts need one. The readouts are
// built from the shared state, so they must follow the two add calls.
void PerfomanceMonitor::sample() {
    State& kept = state();
    kept.fps.add(frameRate());
    // 102,400,000 bytes give a reading of 100.
    kept.memory.add(static_cast<double>(ProcessMemory::residentBytes()) / MEMORY_UNIT);
    if (!kept.window)
        return;
    kept.window->fpsGraph->add(kept.fps.current);
    kept.window->memoryGraph->add(kept.memory.current);
    kept.window->fpsText->setText(fpsReadout());
    kept.window->memoryText->setText(memoryReadout());
}

std::string PerfomanceMonitor::fpsReadout() {
    const Statistics& fps = state().fps;
    return concat("Current: ", fixed(fps.current), SEPARATOR, "Average: ", fixed(fps.average()), SEPARATOR,
                  "Minimum: ", fixed(fps.minimum), SEPARATOR, "Maximum: ", fixed(fps.maximum));
}

std::string PerfomanceMonitor::memoryReadout() {
    const Statistics& memory = state().memory;
    return concat("Current: ", fixed(memory.current), SEPARATOR, "Minimum: ", fixed(memory.minimum), SEPARATOR,
                  "Maximum: ", fixed(memory.maximum));
}

void PerfomanceMonitor::reset() {
    // Closing comes first, because replacing the state alone would drop the window but leave its
    // listeners on the stage.
    close();
    state() = State();
}

} // namespace qb
