/*
 * Builds animations and steers them through handles. A tween registers its animation with the
 * `Animator`, which owns it; the handle locks a weak reference for each call and does nothing once
 * the animation is gone. Each `add` function stores a `begin` that reads the start value only when
 * the animation starts, after any delay, and returns the step that writes the values in between.
 */
#include "platform/tween/tween.h"

#include "platform/tween/animator.h"
#include "platform/tween/blend.h"

namespace qb {

namespace {

constexpr double MS_PER_SECOND = 1000;

Filters::iterator findKind(Filters& filters, const Filter& kind) {
    return std::ranges::find(filters, kind.index(), &Filter::index);
}

/// Puts the filter in the place of the first of its kind, or takes that one off.
void putFilter(DisplayObject& target, const Filter& filter, bool present) {
    Filters filters = target.filters();
    auto place = findKind(filters, filter);
    // Erasing gives the place of the next filter, so inserting there keeps the order. If none of
    // the kind was found, the place is the end and the filter is appended.
    if (place != filters.end())
        place = filters.erase(place);
    if (present)
        filters.insert(place, filter);
    target.setFilters(std::move(filters));
}

} // namespace

Tween::Tween(const Ref<Object>& target, double seconds)
    : _animation(Animator::instance().add(&*target, seconds * MS_PER_SECOND)) {}

void Tween::killTweensOf(const Ref<Object>& target) {
    Animator::instance().killIf([&](const Animation& animation) { return animation.target == target; });
}

void Tween::killAll() {
    Animator::instance().killIf([](const Animation&) { return true; });
}

int Tween::runningCount() {
    // Includes animations that still wait for their delay.
    return Animator::instance().countIf([](const Animation&) { return true; });
}

bool Tween::running() const {
    const auto animation = _animation.lock();
    return animation && !animation->ended;
}

void Tween::kill() {
    // If the animation is gone, `own` is null and matches nothing.
    Animator::instance().killIf([own = _animation.lock()](const Animation& other) { return &other == own.get(); });
}

void Tween::complete() {
    if (running())
        Animator::instance().complete(*_animation.lock());
}

void Tween::killOthers() {
    if (const auto own = _animation.lock())
        Animator::instance().killIf(
            [&](const Animation& other) { return other.target == own->target && &other != own.get(); });
}

void Tween::addTrack(HandlerKey key, std::size_t variant, std::function<Step()> begin) {
    // Once started, no `begin` is called any more, so a late track would have no step; it is
    // ignored.
    if (const auto animation = _animation.lock(); animation && !animation->started)
        animation->tracks.push_back({key, variant, std::move(begin)});
}

void Tween::addNumber(HandlerKey key, std::function<double()> get, Step set, double end) {
    addTrack(key, 0,
             [=] { return [=, start = get()](double part) { set(part == 1 ? end : std::lerp(start, end, part)); }; });
}

void Tween::addColorTransform(DisplayObject& target, const ColorTransform& end) {
    // The setter serves as the key, so a later colour tween on the same target takes over from
    // this one. The target is captured by reference and must live as long as the track.
    addTrack(HandlerKey(&DisplayObject::setColorTransform), 0, [&target, end] {
        return [&target, end, start = target.colorTransform()](double part) {
            target.setColorTransform(blend(start, end, part));
        };
    });
}

void Tween::addFilter(DisplayObject& target, const Filter& end, bool removeAtEnd) {
    // The kind is the variant: a blur and a glow can run side by side, while a second blur
    // replaces the first. `putFilter` reads the current filters at each step, so the two do not
    // undo each other.
    addTrack(HandlerKey(&DisplayObject::setFilters), end.index(), [&target, end, removeAtEnd] {
        Filters filters = target.filters();
        const auto present = findKind(filters, end);
        // A filter that the target lacks grows from its neutral look instead of appearing at once.
        const Filter start = present == filters.end() ? neutral(end) : *present;
        return [&target, start, end, removeAtEnd](double part) {
            // Only the last step, at part 1, takes the filter off, and only if that was asked for.
            putFilter(target, blend(start, end, part), part < 1 || !removeAtEnd);
        };
    });
}

void Tween::setEase(Ease ease) {
    if (const auto animation = _animation.lock())
        animation->ease = ease;
}

void Tween::setDelay(double seconds) {
    if (const auto animation = _animation.lock())
        animation->delay = seconds * MS_PER_SECOND;
}

void Tween::setOnUpdate(const Callback<>& handler) {
    if (const auto animation = _animation.lock())
        animation->onUpdate = handler.retained();
}

void Tween::setOnComplete(const Callback<>& handler) {
    if (const auto animation = _animation.lock())
        animation->onComplete = handler.retained();
}

} // namespace qb
