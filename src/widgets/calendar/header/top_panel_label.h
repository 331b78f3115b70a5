#pragma once

#include "base/date.h"
#include "ui/kit/calendar_no_scale_sprite.h"
#include "widgets/calendar/calendar_type.h"
#include "widgets/calendar/style_item_vo.h"

namespace qb {

class PlainTextField;

/// Names the shown period, in a shorter form where a day or a week is too long for its width.
class TopPanelLabel : public CalendarNoScaleSprite {
public:
    TopPanelLabel(Date date, CalendarType type, Ref<StyleItemVO> style);

    void setPeriod(Date date, CalendarType type);
    void setStyle(Ref<StyleItemVO> style);
    const Ref<PlainTextField>& lable() const { return _lable; }

    void draw() override;

protected:
    void build() override;

private:
    std::string longText() const;
    std::string shortText() const;
    /// The shown day, or the first and the last day of the shown week.
    std::string dayNumbers() const;
    std::string inOrder(const std::string& days, const std::string& month) const;

    Date _date;
    CalendarType _type;
    Ref<StyleItemVO> _style;
    Ref<PlainTextField> _lable;
};

} // namespace qb
