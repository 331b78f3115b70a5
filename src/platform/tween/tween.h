#pragma once

#include "platform/display/display_object.h"
#include "platform/tween/ease.h"

namespace qb {

template <class T> class TweenOf;
struct Animation;

/// Animates properties of an object, frame by frame. This is a handle: the animation runs whether or not it is kept.
///
///     Tween::to(_panel, 0.3).x(10).alpha(0).ease(Ease::SINE_OUT).onComplete({this, &Menu::onClosed});
///     Tween::to(this, 0.4).property(&Scroller::scrollPosition, &Scroller::setScrollPosition, 120);
///
/// A tween starts at the next frame, or after its delay, from the values that it finds then, and takes those
/// properties away from older tweens of its target. One that loses them all ends without its `onComplete`.
/// The target and the handlers' owners stay alive until the end.
class Tween {
public:
    /// A handle on nothing.
    Tween() = default;

    template <class T> static TweenOf<T> to(T* target, double seconds) { return {target, seconds}; }
    template <class T> static TweenOf<T> to(const Ref<T>& target, double seconds) { return {&*target, seconds}; }

    /// Stops them where they are, without `onComplete`.
    static void killTweensOf(const Ref<Object>& target);
    static void killAll();
    static int runningCount();

    /// True from its making, delay included, to its end.
    bool running() const;
    void kill();
    /// Jumps to the end values and calls the handlers.
    void complete();

protected:
    /// Sets a property for a part, from 0 to 1, of its way.
    using Step = std::function<void(double)>;

    Tween(const Ref<Object>& target, double seconds);

    /// `begin` runs when the tween starts; `key` and `variant` tell which property this is.
    void addTrack(HandlerKey key, std::size_t variant, std::function<Step()> begin);
    void addNumber(HandlerKey key, std::function<double()> get, Step set, double end);
    void addColorTransform(DisplayObject& target, const ColorTransform& end);
    void addFilter(DisplayObject& target, const Filter& end, bool removeAtEnd);
    void setEase(Ease ease);
    void setDelay(double seconds);
    void setOnUpdate(const Callback<>& handler);
    void setOnComplete(const Callback<>& handler);
    void killOthers();

private:
    std::weak_ptr<Animation> _animation;
};

/// A tween that is being described. Each call names an end value or an option.
template <class T> class TweenOf : public Tween {
public:
    TweenOf(T* target, double seconds) : Tween(target, seconds), _target(target) {}

    TweenOf& x(double end) { return property(&DisplayObject::x, &DisplayObject::setX, end); }
    TweenOf& y(double end) { return property(&DisplayObject::y, &DisplayObject::setY, end); }
    TweenOf& width(double end) { return property(&DisplayObject::width, &DisplayObject::setWidth, end); }
    TweenOf& height(double end) { return property(&DisplayObject::height, &DisplayObject::setHeight, end); }
    TweenOf& scaleX(double end) { return property(&DisplayObject::scaleX, &DisplayObject::setScaleX, end); }
    TweenOf& scaleY(double end) { return property(&DisplayObject::scaleY, &DisplayObject::setScaleY, end); }
    TweenOf& scale(double end) { return scaleX(end).scaleY(end); }
    TweenOf& rotation(double end) { return property(&DisplayObject::rotation, &DisplayObject::setRotation, end); }
    TweenOf& alpha(double end) { return property(&DisplayObject::alpha, &DisplayObject::setAlpha, end); }

    /// Any number that the target has a reader and a writer for.
    template <class Getter, class Setter> TweenOf& property(Getter get, Setter set, double end) {
        addNumber(
            HandlerKey(set), [target = _target, get] { return (target->*get)(); },
            [target = _target, set](double value) { (target->*set)(value); }, end);
        return *this;
    }
    /// A number that belongs to no property: `step` is handed each value.
    TweenOf& value(double start, double end, const Callback<double>& step) {
        addNumber(
            {}, [start] { return start; }, step.retained(), end);
        return *this;
    }

    TweenOf& colorTransform(const ColorTransform& end) {
        addColorTransform(*_target, end);
        return *this;
    }
    TweenOf& tint(Color color, double amount = 1) { return colorTransform(ColorTransform::tint(color, amount)); }
    TweenOf& removeTint() { return colorTransform({}); }

    /// Changes the target's filter of that kind into `end`; where it has none, one grows from nothing.
    TweenOf& filter(const Filter& end) {
        addFilter(*_target, end, false);
        return *this;
    }
    /// The same, and takes the filter off at the end.
    TweenOf& filterThenRemove(const Filter& end) {
        addFilter(*_target, end, true);
        return *this;
    }

    /// `Ease::QUAD_OUT` unless set.
    TweenOf& ease(Ease ease) {
        setEase(ease);
        return *this;
    }
    TweenOf& delay(double seconds) {
        setDelay(seconds);
        return *this;
    }
    /// Kills all other tweens of the target now, whatever they animate.
    TweenOf& overwrite() {
        killOthers();
        return *this;
    }
    /// After every step, the last included.
    TweenOf& onUpdate(const Callback<>& handler) {
        setOnUpdate(handler);
        return *this;
    }
    TweenOf& onComplete(const Callback<>& handler) {
        setOnComplete(handler);
        return *this;
    }

private:
    T* _target;
};

} // namespace qb
