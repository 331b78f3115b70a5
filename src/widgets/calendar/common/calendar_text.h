#pragma once

#include "base/date.h"
#include "platform/text/plain_text_field.h"

/// The labels of the calendar widget, and the times that they show.
namespace qb {

struct StyleItemVO;

/// A label as large as its text, which takes no pointer input: white and of size 12, but for what its owner's `look`
/// and then the style's `format` name.
Ref<PlainTextField> makeCalendarLabel(const std::string& text, const TextFormat& format, const TextFormat& look = {});

/// "01:05pm".
std::string getUSClockTime(int hours, int minutes);
/// "1pm".
std::string getUSClockHour(int hours);
/// The local time, on the style's clock: "13:05" or "01:05pm".
std::string getTimeStringFromDate(Date date, const StyleItemVO& style);
/// "13:05 - 14:00".
std::string getTimeStringFromDoubleDate(Date start, Date end, const StyleItemVO& style);

} // namespace qb
