#pragma once

#include "ui/kit/calendar_no_scale_sprite.h"

namespace qb {

class PlainTextField;

/// A line of the agenda with an arrow that opens and closes it. Either is announced with `Event::CHANGE`.
class AgendaLine : public CalendarNoScaleSprite {
public:
    static constexpr double ROW_HEIGHT = 40;

    bool opened() const { return _opened; }
    void setOpened(bool opened);

    void draw() override;

protected:
    static constexpr double LEFT_COLUMN_WIDTH = 160;

    explicit AgendaLine(double arrowX) : CalendarNoScaleSprite(1, ROW_HEIGHT), _arrowX(arrowX) {}

    void build() override;
    /// Shows or hides what lies under the line, and takes the height for it.
    virtual void showDetails() = 0;

    /// Adds a label in the middle of the line's height.
    void addLabel(const Ref<PlainTextField>& label, double x);
    void addLeftColumnLabel(const Ref<PlainTextField>& label);

private:
    double _arrowX;
    bool _opened = false;
    Ref<Sprite> _arrow;
    Ref<PlainTextField> _leftColumnLabel;
};

} // namespace qb
