/*
 * Moves the animations on at every frame: those whose delay is over are started, then their tracks
 * are set to the eased part of the way. Starting takes tracks for the same property from
 * animations already running on that target, so the latest to start wins. An animation counts as
 * over once `ended` is set, though it may stay in the list until the frame's end.
 */
#include "platform/tween/animator.h"

#include "base/clock.h"
#include "base/event_loop.h"
#include "platform/display/frame_clock.h"

namespace qb {

/// Frames are sums of a fraction, so one that falls on an animation's end may miss it by a rounding error.
constexpr double SLACK_MS = 0.01;

Animator& Animator::instance() {
    static const Ref<Animator> animator = make<Animator>();
    return *animator;
}

std::shared_ptr<Animation> Animator::add(const Ref<Object>& target, double milliseconds) {
    // Nothing starts yet; that waits for a frame, which leaves the caller time to add tracks, a
    // delay and handlers.
    FrameClock::subscribe(*this, [this] { return runFrame(); });
    return _animations.emplace_back(std::make_shared<Animation>(Animation{target, Clock::elapsed(), 0, milliseconds}));
}

void Animator::killIf(const std::function<bool(const Animation&)>& test) {
    // `ended` is set as well as erasing, because a running frame holds its own copy of the list.
    // `onComplete` is not called.
    std::erase_if(_animations,
                  [&](const auto& animation) { return animation->ended = animation->ended || test(*animation); });
}

int Animator::countIf(const std::function<bool(const Animation&)>& test) const {
    return std::ranges::count_if(_animations,
                                 [&](const auto& animation) { return !animation->ended && test(*animation); });
}

void Animator::complete(Animation& animation) {
    // The steps exist only once it has started, so one still waiting for its delay is started
    // first.
    if (!animation.started)
        start(animation);
    advance(animation, 1);
}

bool Animator::runFrame() {
    // An animation of 100 ms seen at 99.995 ms counts as 100.005 and ends in this frame.
    const double now = Clock::elapsed() + SLACK_MS;
    // Steps and handlers may add or kill animations, so the loops run over a copy; added ones wait
    // for the next frame.
    const auto animations = _animations;
    // An animation whose step throws ends there, rather than failing again at every frame.
    const auto forEachDue = [&](const std::function<void(Animation&, double runTime)>& step) {
        for (const auto& animation : animations) {
            const double runTime = now - animation->madeAt - animation->delay;
            if (animation->ended || runTime < 0)
                continue;
            bool failed = true;
            EventLoop::turn([&] {
                step(*animation, runTime);
                failed = false;
            });
            animation->ended = animation->ended || failed;
        }
    };
    // All start before any moves, so that one that is being replaced takes no further step.
    forEachDue([this](Animation& animation, double) {
        if (!animation.started)
            start(animation);
    });
    forEachDue([this](Animation& animation, double runTime) {
        // A duration of 0 goes straight to 1 and is not divided by.
        advance(animation, runTime < animation.duration ? runTime / animation.duration : 1);
    });
    std::erase_if(_animations, [](const auto& animation) { return animation->ended; });
    return !_animations.empty();
}

void Animator::start(Animation& animation) {
    const auto isTaken = [&](const Animation::Track& track) {
        return std::ranges::any_of(animation.tracks, [&](const Animation::Track& own) {
            return own.key.matches(track.key) && own.variant == track.variant;
        });
    };
    // This animation is not yet marked as started, which keeps it from taking its own tracks. One
    // that loses its last track ends without `onComplete`; one that had none from the beginning
    // runs on.
    for (const auto& other : _animations)
        if (other->started && other->target == animation.target && std::erase_if(other->tracks, isTaken) > 0)
            other->ended = other->ended || other->tracks.empty();
    animation.started = true;
    for (Animation::Track& track : animation.tracks)
        track.step = track.begin();
}

void Animator::advance(Animation& animation, double progress) {
    const double part = eased(animation.ease, progress);
    // A writer may kill this animation, or take tracks from it.
    for (std::size_t i = 0; i < animation.tracks.size() && !animation.ended; ++i)
        std::function(animation.tracks[i].step)(part);
    if (!animation.ended)
        animation.onUpdate();
    // Marked as ended before the handler runs, so that the handler sees it as over and cannot
    // complete it twice.
    if (progress >= 1 && !std::exchange(animation.ended, true))
        animation.onComplete();
}

} // namespace qb
