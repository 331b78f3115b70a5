// The commands that move the pointer and press keys.
#include "base/clock.h"
#include "base/text.h"
#include "platform/display/stage.h"
#include "platform/input/stage_input.h"
#include "support/driver/query.h"
#include "support/driver/sight.h"

namespace qb::driver {
namespace {

constexpr double FRAME_MILLISECONDS = 20;
/// Between the presses of a double click.
constexpr double QUICK_PRESS_MS = 100;
constexpr int GLIDE_STEPS = 8;
const std::map<std::string, int> KEY_CODES{
    {"backspace", Keyboard::BACKSPACE}, {"tab", Keyboard::TAB},       {"enter", Keyboard::ENTER},
    {"shift", Keyboard::SHIFT},         {"ctrl", Keyboard::CONTROL},  {"alt", Keyboard::ALTERNATE},
    {"escape", Keyboard::ESCAPE},       {"space", Keyboard::SPACE},   {"pageup", Keyboard::PAGE_UP},
    {"pagedown", Keyboard::PAGE_DOWN},  {"end", Keyboard::END},       {"home", Keyboard::HOME},
    {"left", Keyboard::LEFT},           {"up", Keyboard::UP},         {"right", Keyboard::RIGHT},
    {"down", Keyboard::DOWN},           {"insert", Keyboard::INSERT}, {"delete", Keyboard::DELETE},
    {"back", Keyboard::BACK},
};

StageInput& input() {
    return Stage::instance().input();
}

/// Holds modifier keys down for its life, since some screens watch the keys themselves.
class HeldKeys {
public:
    explicit HeldKeys(Modifiers modifiers) : _modifiers(modifiers) {
        for (const int code : codes())
            input().keyDown(code, {}, modifiers);
    }
    ~HeldKeys() {
        for (const int code : codes())
            input().keyUp(code);
    }

private:
    std::vector<int> codes() const {
        std::vector codes{_modifiers.ctrlKey * Keyboard::CONTROL, _modifiers.shiftKey * Keyboard::SHIFT,
                          _modifiers.altKey * Keyboard::ALTERNATE};
        std::erase(codes, 0);
        return codes;
    }

    Modifiers _modifiers;
};

// Brings the pointer onto the target and makes sure that it stays there: things slide in, and hovering changes them.
Match approach(const Query& query) {
    Match match = query.await();
    waitOut([&] {
        // A point names nothing that could be missing or covered, but a busy client takes no pointer input at all,
        // and a hand waits for its ring to go.
        if (!match.node && !Stage::instance().mouseChildren())
            return "the client is busy";
        const Rect before = match.bounds;
        input().mouseMove(match.point, query.modifiers());
        idle(FRAME_MILLISECONDS);
        // Under the pointer an icon may give way to its highlighted twin.
        const std::vector<Match> now = query.matches(1);
        if (now.empty() && !iconNameOf(match.node).empty())
            return "";
        match = now.empty() ? query.await() : now.front();
        return !now.empty() && match.bounds == before ? "" : "it does not stand still";
    });
    return match;
}

void clickAt(Point point, Modifiers modifiers = {}, std::optional<double> pressedAt = {}) {
    input().mouseDown(point, modifiers, pressedAt);
    input().mouseUp(point, modifiers);
}

void click(Request& request, int times) {
    const Query query(request, Purpose::POINT);
    const Point point = approach(query).point;
    const HeldKeys held(query.modifiers());
    input().forgetClicks();
    // The presses come as quickly as a hand gives them, however long the client takes over each.
    const double pressedAt = Clock::elapsed();
    for (int count = 0; count < times; ++count)
        clickAt(point, query.modifiers(), pressedAt + count * QUICK_PRESS_MS);
    // Inputs take the focus a moment after a press.
    idle(FRAME_MILLISECONDS);
}

/// A click where the target is now, with no wait for it to come or to stand still: for what may go by itself, such as
/// an upload's "Cancel" once the upload has ended.
void tap(Request& request) {
    const Query query(request, Purpose::POINT);
    const std::vector<Match> found = query.matches(1);
    if (found.empty())
        return request.answer("missed");
    input().mouseMove(found.front().point, query.modifiers());
    input().forgetClicks();
    clickAt(found.front().point, query.modifiers());
    idle(FRAME_MILLISECONDS);
}

void press(Request& request) {
    const Query query(request, Purpose::POINT);
    const Point point = approach(query).point;
    input().forgetClicks();
    input().mouseDown(point, query.modifiers());
}

void glideTo(Point end) {
    const Point start = input().pointer();
    for (int step = 1; step <= GLIDE_STEPS; ++step) {
        input().mouseMove(start + (end - start) * (double(step) / GLIDE_STEPS));
        idle(FRAME_MILLISECONDS);
    }
}

void drag(Request& request) {
    const Query from(request, Purpose::POINT);
    const Query to(request, Purpose::LOOK);
    const Point start = approach(from).point;
    const Point end = to.await().point;
    input().forgetClicks();
    input().mouseDown(start, from.modifiers());
    glideTo(end);
    input().mouseUp(end, from.modifiers());
}

void wheel(Request& request) {
    const Query query(request, Purpose::LOOK);
    const double notches = request.number();
    const Point point = approach(query).point;
    input().wheel(point, -notches, query.modifiers());
}

void swipe(Request& request) {
    const Point point = Query(request, Purpose::LOOK).await().point;
    input().swipe(point, pointFrom(request.text()));
}

void pinch(Request& request) {
    const Point point = Query(request, Purpose::LOOK).await().point;
    input().zoom(point, request.number());
}

int codeOfCharacter(const std::string& character) {
    const unsigned char first = character.front();
    return first == '\n' ? Keyboard::ENTER : std::isalnum(first) || first == ' ' ? std::toupper(first) : 0;
}

void strike(int code, const std::string& text = {}, Modifiers modifiers = {}) {
    input().keyDown(code, text, modifiers);
    input().keyUp(code, modifiers);
}

void type(const std::string& text) {
    for (std::size_t index = 0; index < characterCount(text); ++index) {
        const std::string character = characters(text, index, 1);
        strike(codeOfCharacter(character), character == "\n" ? "" : character);
    }
}

void key(Request& request) {
    const std::string keys = request.text();
    const std::string name = split(keys, "+").back();
    if (!KEY_CODES.contains(name) && name.size() != 1)
        throw std::runtime_error("there is no key " + test::quote(name));
    const Modifiers modifiers = modifiersIn(keys);
    const std::string text = name == "space" ? " " : name.size() == 1 && !modifiers.ctrlKey ? name : "";
    const HeldKeys held(modifiers);
    strike(name.size() == 1 ? codeOfCharacter(name) : KEY_CODES.at(name), text, modifiers);
}

// The input under a prompt, which may be hidden while the prompt shows, or the one that follows a caption.
std::optional<Match> inputFor(const Match& label) {
    constexpr double BACKWARD_PENALTY = 1000;
    std::map<double, Match> inputs;
    for (const auto& node : showingNodes()) {
        const auto sprite = node.as<Sprite>();
        for (const auto& child : sprite ? sprite->children() : std::vector<Ref<DisplayObject>>()) {
            const Rect bounds = isInput(child) ? child->getBounds(nullptr) : Rect();
            const auto point = bounds.isEmpty() ? std::nullopt : pointReaching(*child, bounds);
            const bool liesBefore = bounds.right() < label.point.x || bounds.bottom() < label.point.y;
            if (point)
                inputs.insert(
                    {distance(bounds, label.bounds) + liesBefore * BACKWARD_PENALTY, {child, bounds, *point}});
        }
    }
    return inputs.empty() ? std::nullopt : std::optional(inputs.begin()->second);
}

void fill(Request& request) {
    const Query query(request, Purpose::POINT);
    const std::string text = request.text();
    const auto field = inputFor(approach(query));
    if (!field)
        throw std::runtime_error("there is no input there");
    input().mouseMove(field->point);
    input().forgetClicks();
    clickAt(field->point);
    idle(FRAME_MILLISECONDS);
    waitOut([&] { return Stage::instance().focus() == field->node ? "" : "the input does not take the focus"; });
    strike('A', {}, WITH_CTRL);
    text.empty() ? strike(Keyboard::BACKSPACE) : type(text);
}

const Commands INPUT{
    {"click", "TARGET", "clicks it", [](Request& request) { click(request, 1); }},
    {"doubleclick", "TARGET", "clicks it twice", [](Request& request) { click(request, 2); }},
    {"tap", "TARGET", "clicks it where it is now, or answers \"missed\" when it is not there", tap},
    {"hover", "TARGET", "puts the pointer on it",
     [](Request& request) {
         approach({request, Purpose::POINT});
     }},
    {"press", "TARGET", "presses the button on it", press},
    {"move", "TARGET", "moves the pointer there in steps",
     [](Request& request) { glideTo(Query(request, Purpose::LOOK).await().point); }},
    {"release", "", "lets the button go", [](Request&) { input().mouseUp(input().pointer()); }},
    {"drag", "TARGET TARGET", "drags from one to the other", drag},
    {"wheel", "TARGET NOTCHES", "turns the wheel over it; positive is down", wheel},
    {"swipe", "TARGET DX,DY", "swipes over it; 1,0 is to the right", swipe},
    {"pinch", "TARGET FACTOR", "pinches over it", pinch},
    {"leave", "", "takes the pointer out of the window", [](Request&) { input().mouseLeave(); }},
    {"type", "TEXT", "types, key by key", [](Request& request) { type(request.text()); }},
    {"key", "[ctrl+][shift+]KEY", "presses a letter, enter, tab, escape, left, home, delete, ...", key},
    {"fill", "TARGET TEXT", "replaces the text of the input at or after it", fill},
};

} // namespace
} // namespace qb::driver
