#pragma once

#include "base/callback.h"
#include "platform/tween/ease.h"

#include <vector>

namespace qb {

/// What a `Tween` is a handle on.
struct Animation {
    /// One property. `begin` reads its start value, and gives the `step` that sets it for a part of the way.
    struct Track {
        HandlerKey key;
        /// Tells apart the tracks that share a writer, as filters of different kinds do.
        std::size_t variant = 0;
        std::function<std::function<void(double)>()> begin;
        std::function<void(double)> step;
    };

    Ref<Object> target;
    /// Milliseconds, on `Clock::elapsed()`.
    double madeAt = 0;
    double delay = 0;
    double duration = 0;
    Ease ease = Ease::QUAD_OUT;
    std::vector<Track> tracks;
    Callback<> onUpdate;
    Callback<> onComplete;
    bool started = false;
    bool ended = false;
};

/// Holds the running animations and moves them on at every frame.
class Animator : public Object {
public:
    static Animator& instance();

    std::shared_ptr<Animation> add(const Ref<Object>& target, double milliseconds);
    void killIf(const std::function<bool(const Animation&)>& test);
    int countIf(const std::function<bool(const Animation&)>& test) const;
    void complete(Animation& animation);

private:
    bool runFrame();
    void start(Animation& animation);
    void advance(Animation& animation, double progress);

    std::vector<std::shared_ptr<Animation>> _animations;
};

} // namespace qb
