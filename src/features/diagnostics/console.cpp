/*
 * Messages go into one shared, bounded list whether or not a window is open, and `open` fills a
 * new window from that list. While the window is there, `print` also appends to it directly.
 * `init` has to come before `open`, which needs the container, but printing works without it.
 */
#include "features/diagnostics/console.h"

#include "features/diagnostics/diagnostic_window_drag.h"
#include "platform/display/filters.h"
#include "platform/display/stage.h"
#include "platform/input/mouse_event.h"
#include "platform/text/plain_text_field.h"
#include "ui/assets/window_border.h"
#include "ui/core/app_colors.h"
#include "ui/core/app_font_names.h"
#include "ui/core/container.h"

#include <stdexcept>

namespace qb {
namespace {

constexpr double WIDTH = 260;
constexpr double HEIGHT = 200;
constexpr double TOP = 300;
constexpr double INSET = 20;
constexpr double TEXT_SIZE = 10;

struct State {
    bool initialized = false;
    // Held weakly, so the console does not keep the container alive; `open` has to lock it first.
    Weak<Sprite> container;
    std::deque<Console::Entry> messages;
    Ref<Container> window;
    Ref<PlainTextField> text;
};

State& state() {
    static State kept;
    return kept;
}

void show(const Console::Entry& entry) {
    PlainTextField& text = *state().text;
    // The length before appending marks where the new message starts, so its format leaves the
    // earlier text as it was.
    const int begin = text.length();
    text.appendText(entry.message + "\n");
    if (entry.format)
        text.setTextFormat(*entry.format, begin, text.length());
    text.setScrollV(text.maxScrollV());
}

} // namespace

void Console::init(const Ref<Sprite>& container) {
    if (state().initialized)
        throw std::logic_error("Console already initialized.");
    state().initialized = true;
    state().container = container;
}

void Console::print(const Value& message, std::optional<TextFormat> format) {
    std::deque<Entry>& messages = state().messages;
    messages.push_back({message.toString(), std::move(format)});
    // The 101st message pushes out the oldest one. The open window is not trimmed along with the
    // list, so it can show more than 100 until it is opened again.
    if (messages.size() > MAX_MESSAGES)
        messages.pop_front();
    if (state().window)
        show(messages.back());
}

void Console::print(const Value& message, std::string_view) {
    print(message, TextFormat{.color = NOTE_COLOR});
}

const std::deque<Console::Entry>& Console::messages() {
    return state().messages;
}

// Does nothing before `init`, after the container has gone, or while a window is already open.
void Console::open() {
    State& kept = state();
    const Ref<Sprite> container = kept.container.lock();
    if (!container || kept.window)
        return;
    kept.window = make<Container>();
    kept.window->setSize(WIDTH, HEIGHT);
    kept.window->setPosition(0, TOP);
    const auto border = kept.window->add<WindowBorder>();
    border->setSize(WIDTH, HEIGHT);
    border->setFilters({GlowFilter{.color = 0, .alpha = 0.7, .blurX = 20, .blurY = 20}});
    Container& window = *kept.window;
    // Captures a plain reference: a counted one, held by the listener of the window's own child,
    // would keep the window alive.
    border->on(MouseEvent::MOUSE_DOWN, &window, [&window] { dragKeepingOnStage(window, WIDTH, HEIGHT); });
    // The button may be released away from the border, so the stage listens for it.
    Stage::instance().on(MouseEvent::MOUSE_UP, &window, [&window] { window.stopDrag(); });
    kept.text = kept.window->add<PlainTextField>(
        TextFormat{.font = AppFontNames::TAHOMA_BITMAP, .size = TEXT_SIZE, .color = AppColors::TEXT});
    kept.text->setMultiline(true);
    kept.text->setWordWrap(true);
    kept.text->setSelectable(true);
    kept.text->setPosition(INSET, INSET);
    kept.text->setWidth(WIDTH - 2 * INSET);
    kept.text->setHeight(HEIGHT - 2 * INSET);
    for (const Entry& entry : kept.messages)
        show(entry);
    container->addChild(kept.window);
}

void Console::close() {
    State& kept = state();
    if (!kept.window)
        return;
    // The stage outlives the window, so the listener that `open` put on it has to be taken off
    // before the window is let go.
    Stage::instance().off(kept.window.get());
    kept.window->removeFromParent();
    kept.window = nullptr;
    kept.text = nullptr;
}

bool Console::isOpen() {
    return bool(state().window);
}

std::string Console::shownText() {
    return state().text ? state().text->text() : std::string();
}

void Console::reset() {
    // Closing comes first: replacing the state alone would leave the window in its container and
    // its listener on the stage.
    close();
    state() = State();
}

} // namespace qb
