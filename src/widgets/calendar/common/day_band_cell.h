#pragma once

#include "platform/text/text_format.h"
#include "widgets/calendar/common/basic_cell.h"

namespace qb {

class PlainTextField;

/// A day whose number and weekday stand in a shaded band along its top. The week's heading is a row of bare bands.
class DayBandCell : public BasicCell {
public:
    static constexpr double BAND_HEIGHT = 20;

    DayBandCell(Date date, const TextFormat& format);

    void setTextShadow(bool shadow);
    void draw() override;

protected:
    void build() override;
    void drawBand(Color line);

private:
    bool fitsFullNames() const;

    Ref<PlainTextField> _dayNumberLable;
    Ref<PlainTextField> _dayOfWeekLable;
    /// Off the display: they measure the widest day number and name in the band's type.
    Ref<PlainTextField> _widestNumber;
    Ref<PlainTextField> _widestName;
};

} // namespace qb
