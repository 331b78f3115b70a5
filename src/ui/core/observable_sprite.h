#pragma once

#include "base/observable.h"
#include "platform/display/sprite.h"

namespace qb {

/// A sprite that tells the observers of "x" and "y" of every write, also of an unchanged value.
class ObservableSprite : public Sprite, public IObservable {
public:
    void setX(double x) override {
        Sprite::setX(x);
        dispatch("x");
    }
    void setY(double y) override {
        Sprite::setY(y);
        dispatch("y");
    }
};

} // namespace qb
