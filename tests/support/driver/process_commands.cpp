// The commands that change what the client runs on, and take stock of it.
#include "base/clock.h"
#include "base/event_loop.h"
#include "base/text.h"
#include "model/time/date_utils.h"
#include "platform/display/stage.h"
#include "platform/input/clipboard.h"
#include "platform/net/http.h"
#include "platform/system/platform.h"
#include "support/driver/command.h"

namespace qb::driver {
namespace {

// A size larger than the free area of the screen leaves the window at that area, as a window manager would, and a
// full-screen window keeps the screen's size. Answers the size that the window takes.
void resize(Request& request) {
    // Braces fix the order of evaluation, so the first number read is the width and the second the
    // height. In plain parentheses the two reads could come in either order.
    const Size asked{request.number(), request.number()};
    Size taken;
    EventLoop::turn([&] {
        Stage& stage = Stage::instance();
        taken = stage.displayState() == DisplayState::FULL_SCREEN ? stage.stageRect().size()
                                                                  : asked.boundedTo(stage.roomOnScreen());
        // The stage gets the size as it was asked for. `taken` is only the expectation for the
        // wait below, and it is worked out beforehand, while the stage is still in the state that
        // the request met.
        stage.setStageSize(asked.width, asked.height);
    });
    // Answering only once the stage has the size lets the next command count on it.
    waitOut([&] { return Stage::instance().stageRect().size() == taken ? "" : "the window does not take that size"; });
    request.answer(concat(taken.width, " ", taken.height));
}

void activate(Request& request) {
    // The text is read when the capture is built, ahead of the turn. Whatever is not `yes` counts
    // as no.
    EventLoop::turn([active = request.text() == "yes"] { Stage::instance().setActive(active); });
}

void clipboard(Request& request) {
    if (request.atEnd())
        request.answer(test::quote(Clipboard::text()));
    else
        Clipboard::setText(request.text());
}

void census(Request& request) {
    EventLoop::turn([] {});
    // Seeded so that these two lines appear even at zero. The map also sorts the answer by name,
    // capitals first: two dispatchers of class `Sprite` with three listeners each and one alarm
    // give 2 Sprite, 6 listeners, 2 objects, 1 timers.
    std::map<std::string, std::size_t> counts{{"listeners", 0}, {"timers", Clock::alarmCount()}};
    for (const Object* object : Object::all()) {
        ++counts["objects"];
        // Counts under the one name that className() gives, not under base classes as well, so the
        // class lines add up to `objects`.
        ++counts[object->className()];
        if (const auto* dispatcher = dynamic_cast<const EventDispatcher*>(object))
            counts["listeners"] += dispatcher->listenerCount();
    }
    for (const auto& [name, count] : counts)
        request.answer(concat(count, " ", name));
}

const Commands PROCESS{
    {"resize", "WIDTH HEIGHT", "resizes the window, no larger than its screen has room for", resize},
    {"active", "yes|no", "brings the application to the front, or sends it back", activate},
    {"advance", "MILLISECONDS", "moves the clock on, ringing the timers on the way",
     [](Request& request) { Clock::advance(request.number()); }},
    {"now", "MILLISECONDS", "sets the device's time, counted from 1970",
     [](Request& request) { Clock::setNow(request.number()); }},
    {"servicetime", "MILLISECONDS", "sets the service's time as the client keeps it, counted from 1970",
     [](Request& request) { DateUtils::setUtcTime(request.number()); }},
    {"system", "WORD", "reports LNX, WIN, MAC, IOS or AND from now on",
     [](Request& request) { Platform::set(request.text()); }},
    {"clipboard", "[TEXT]", "sets the clipboard, or tells it", clipboard},
    {"census", "", "counts live objects, in all and by class, listeners and timers", census},
    {"frames", "", "tells how many frames were painted",
     [](Request& request) { request.answer(concat(Stage::instance().framesPainted())); }},
    {"transfers", "", "tells each HTTP transfer under way, how far it got and how long ago",
     [](Request& request) {
         for (const std::string& line : Http::runningTransfers())
             request.answer(line);
     }},
};

} // namespace
} // namespace qb::driver
