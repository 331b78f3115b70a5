#pragma once

#include "base/clock.h"
#include "platform/display/sprite.h"

namespace qb {

/// A sprite whose size and scale are only numbers: it redraws itself to them, and never stretches what it draws.
/// Every write that changes something ends in `update()` and `Event::RESIZE`.
class NoScaleSprite : public Sprite {
public:
    explicit NoScaleSprite(double basicWidth = 1, double basicHeight = 1);

    double width() const override { return _width; }
    void setWidth(double width) override;
    double height() const override { return _height; }
    void setHeight(double height) override;
    double scaleX() const override { return _scaleX; }
    void setScaleX(double scale) override;
    double scaleY() const override { return _scaleY; }
    void setScaleY(double scale) override;
    /// The size at scale 1.
    double basicWidth() const { return _basicWidth; }
    void setBasicWidth(double width);
    double basicHeight() const { return _basicHeight; }
    void setBasicHeight(double height);

    /// Redraws and lays out for the logical size.
    virtual void update() {}

protected:
    void sizeChanged();

    /// When false, the writes of one millisecond share one redraw.
    bool useFastUpdate = true;
    double _width;
    double _height;

private:
    void redraw();

    double _basicWidth;
    double _basicHeight;
    double _scaleX = 1;
    double _scaleY = 1;
    Clock::AlarmId _deferredRedraw = 0;
};

} // namespace qb
